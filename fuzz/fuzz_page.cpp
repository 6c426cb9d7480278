// libFuzzer entry point for what a web page controls: the page and script
// scanners, the Content-Disposition reader and the file-name sanitiser.
// The first byte chooses the reader, the rest is the text.

#include "download/downloadfilename.h"
#include "download/mediapagescanner.h"

#include <QByteArray>
#include <QUrl>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QUrl base(QStringLiteral("https://example.test/watch/page.html"));
    switch (data[0] % 4) {
    case 0: {
        const MediaPageScanner::PageScan scan = MediaPageScanner::scanPage(text, base);
        if (scan.title.size() > MediaPageScanner::MaxTitleLength ||
            scan.media.size() > MediaPageScanner::MaxAddresses)
            std::abort();
        DownloadFileName::sanitize(scan.title, QStringLiteral("mp4"));
        break;
    }
    case 1:
        if (MediaPageScanner::scanScript(text, base).size() > MediaPageScanner::MaxAddresses)
            std::abort();
        break;
    case 2: {
        const QString name =
            DownloadFileName::sanitize(DownloadFileName::fromContentDisposition(text), QStringLiteral("mp4"));
        // A saved name never leaves its folder.
        if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
            std::abort();
        break;
    }
    default: {
        const QString name = DownloadFileName::sanitize(QString::fromUtf8(text), QStringLiteral("webm"));
        if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
            name.toUtf8().size() > DownloadFileName::MaxBytes)
            std::abort();
        for (const QChar c : name) {
            if (c.unicode() < 0x20)
                std::abort();
        }
        break;
    }
    }
    return 0;
}
