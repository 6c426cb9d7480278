#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the capture engine knows about an address before fetching it.
namespace MediaAddress {

enum class Kind { None, Progressive, Hls, Dash };

// The address the user typed as a web address: "http" and "https" are kept,
// no scheme means "https"; anything else (ftp:, file:, javascript:) gives an
// invalid address.
QUrl normalize(const QString& typed);

// By the path's ending: .mp4, .webm, .mov, .flv, .m4v, .mkv are files,
// .m3u8 a playlist, .mpd a manifest.
Kind kindOf(const QUrl& url);
// By the response's content type; None for anything that is not media.
Kind kindOfContentType(const QByteArray& contentType);
// Text the server sends for pages, scripts and errors, never a video.
bool isTextContentType(const QByteArray& contentType);

} // namespace MediaAddress
