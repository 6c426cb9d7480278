/*
 * Packs paths as zero-terminated UTF-8 and splits them back. decode accepts a last name without
 * its zero and drops empty and overlong pieces, so the bytes a, 0, 0, b, b decode to a and bb.
 */
#include "util/handoverfiles.h"

namespace HandOverFiles {

QByteArray encode(const QStringList& files)
{
    QByteArray data;
    for (const QString& file : files) {
        if (file.isEmpty())
            continue;
        data += file.toUtf8();
        data += '\0';
    }
    return data;
}

QStringList decode(const QByteArray& data)
{
    QStringList files;
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype end = data.indexOf('\0', from);
        if (end < 0)
            end = data.size();
        if (end > from && end - from <= MaxPathBytes)
            files << QString::fromUtf8(data.constData() + from, end - from);
        from = end + 1;
    }
    return files;
}

} // namespace HandOverFiles
