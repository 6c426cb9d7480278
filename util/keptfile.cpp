/*
 * Renames an unreadable file to a timestamped name beside it, adding -1, -2 and so on until a free
 * name is found.
 */
#include "util/keptfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace KeptFile {

QString setAside(const QString& fileName)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = fileName + QStringLiteral(".unreadable-") + stamp;
    // A dangling link also counts as taken, because exists() follows the link and reports it
    // missing.
    for (int n = 1; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = fileName + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(fileName, kept)) {
        qDebug("file could not be set aside = [%s]", qPrintable(fileName));
        return {};
    }
    qDebug("unreadable file kept as = [%s]", qPrintable(kept));
    return kept;
}

} // namespace KeptFile
