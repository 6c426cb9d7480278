/*
 * Reads an HLS playlist's text once, line by line, to tell a master playlist from a media one,
 * count its segment lines, note the end marker and collect the variant and rendition playlists it
 * names. Each address is resolved against the playlist's own address, loses its fragment and is
 * kept once, up to MaxUris.
 */
#include "download/hlsplaylist.h"

namespace {

QUrl resolved(const QUrl& base, const QByteArray& reference)
{
    // Whitespace around the reference is dropped before resolving, since URI attribute values
    // arrive untrimmed.
    const QUrl url = base.resolved(QUrl::fromEncoded(reference.trimmed()));
    // Without the fragment, "v.m3u8#a" and "v.m3u8#b" count as one variant.
    return url.adjusted(QUrl::RemoveFragment);
}

// The value of URI="…" in an attribute list; empty when there is none.
QByteArray uriAttribute(const QByteArray& line)
{
    const qsizetype at = line.indexOf("URI=\"");
    if (at < 0)
        return {};
    // 5 is the length of the URI=" prefix, so start is the value's first character; a value with
    // no closing quote gives an empty result.
    const qsizetype start = at + 5;
    const qsizetype end = line.indexOf('"', start);
    return end < 0 ? QByteArray() : line.mid(start, end - start);
}

} // namespace

namespace HlsPlaylist {

Summary inspect(const QByteArray& text, const QUrl& base)
{
    Summary summary;
    // A UTF-8 byte order mark before the tag is allowed.
    summary.isPlaylist = text.startsWith("#EXTM3U") || text.startsWith("\xEF\xBB\xBF#EXTM3U");
    if (!summary.isPlaylist)
        return summary;
    const auto addVariant = [&](const QByteArray& reference) {
        // Blank references are ignored, and so is everything once MaxUris addresses are held.
        if (reference.trimmed().isEmpty() || summary.variants.size() >= MaxUris)
            return;
        const QUrl url = resolved(base, reference);
        if (url.isValid() && !summary.variants.contains(url))
            summary.variants.append(url);
    };
    // Set by #EXT-X-STREAM-INF: the next address line names a variant playlist rather than a
    // segment.
    bool variantNext = false;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(from, end - from).trimmed();
        // end + 1 steps past the newline; on the last line it passes text.size() and ends the
        // loop.
        from = end + 1;
        if (line.isEmpty())
            continue;
        if (line.startsWith('#')) {
            if (line.startsWith("#EXT-X-STREAM-INF")) {
                summary.isMaster = true;
                variantNext = true;
            } else if (line.startsWith("#EXT-X-MEDIA:") || line.startsWith("#EXT-X-I-FRAME-STREAM-INF")) {
                summary.isMaster = true;
                addVariant(uriAttribute(line));
            } else if (line.startsWith("#EXT-X-ENDLIST")) {
                summary.ended = true;
            }
            // Tags never reset variantNext, so a #EXT-X-STREAM-INF stays in effect across other
            // tags until the next address line.
            continue;
        }
        if (variantNext)
            addVariant(line);
        else
            ++summary.segments;
        // Only the first address line after the tag is a variant; later lines count as segments
        // again.
        variantNext = false;
    }
    return summary;
}

} // namespace HlsPlaylist
