// libFuzzer entry point for what another process sends the running instance
// over the single-instance connection: no empty name or zero byte comes out,
// and what a start encodes reads back the same.

#include "util/handoverfiles.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray sent(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList files = HandOverFiles::decode(sent);
    for (const QString& file : files) {
        if (file.isEmpty() || file.contains(QChar(0)))
            std::abort();
    }
    // Round trip: a list a start encodes reads back the same (names that grow
    // past the bound as they are re-encoded, from invalid UTF-8, aside).
    QStringList fit;
    for (const QString& file : files) {
        if (file.toUtf8().size() <= HandOverFiles::MaxPathBytes)
            fit << file;
    }
    if (HandOverFiles::decode(HandOverFiles::encode(fit)) != fit)
        std::abort();
    return 0;
}
