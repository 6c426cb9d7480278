// libFuzzer entry point for HLS playlists as a server sends them, read before
// the stream reader gets them: the summary stays within its bounds.

#include "download/hlsplaylist.h"
#include "download/mediaaddress.h"

#include <QByteArray>
#include <QUrl>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QUrl base(QStringLiteral("https://example.test/live/master.m3u8"));
    const HlsPlaylist::Summary summary = HlsPlaylist::inspect(text, base);
    if (summary.variants.size() > HlsPlaylist::MaxUris || summary.segments < 0)
        std::abort();
    for (const QUrl& variant : summary.variants)
        MediaAddress::kindOf(variant);
    return 0;
}
