#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// What an HLS playlist names, read before the stream reader is given it: a
// master that leads back to itself (or only to other masters) would keep the
// reader busy until its timeout. The text is hostile input: it is read once,
// line by line, and at most MaxUris addresses are kept.
namespace HlsPlaylist {

struct Summary
{
    bool isPlaylist = false; // starts with #EXTM3U
    bool isMaster = false;   // names variant playlists rather than segments
    QList<QUrl> variants;    // variant and rendition playlists, resolved, without repeats
    int segments = 0;
    bool ended = false; // #EXT-X-ENDLIST: a known length
};

const int MaxUris = 64;

Summary inspect(const QByteArray& text, const QUrl& base);

} // namespace HlsPlaylist
