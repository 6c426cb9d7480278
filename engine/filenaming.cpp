/*
 * Builds and parses output names of the form base(n).ext. numberedName() adds the counter and
 * fittedName() shortens the base so the encoded name fits in MaxNameBytes. splitName() takes such
 * a name apart again, and isTaken() tells whether a name is already in use.
 */
#include "engine/filenaming.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace FileNaming {

QString fittedName(const QString& baseName, const QString& suffix)
{
    // This is the room left for the base after the suffix, counted in encoded bytes: with
    // "(2).mp4" (7 bytes) it is 248. A suffix longer than the limit empties the base.
    const int room = MaxNameBytes - int(QFile::encodeName(suffix).size());
    QString base = baseName;
    while (!base.isEmpty() && QFile::encodeName(base).size() > room) {
        base.chop(1);
        // Dropping one UTF-16 unit can leave half of a surrogate pair, so its high half goes too
        // and no character is split.
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + suffix;
}

QString numberedName(const QString& baseName, int counter, const QString& extension)
{
    const QString suffix = counter > 0 ? QStringLiteral("(%1)%2").arg(counter).arg(extension) : extension;
    return fittedName(baseName, suffix);
}

void splitName(const QString& fileName, QString* baseName, int* counter, QString* extension)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    *extension = dot > 0 ? fileName.mid(dot) : QString();
    *baseName = dot > 0 ? fileName.left(dot) : fileName;
    *counter = 0;
    // Matches up to six digits in brackets at the very end of the base. A base that is only "(3)"
    // keeps its brackets, since the part before them must not be empty.
    static const QRegularExpression numbered(QStringLiteral("^(.*)\\((\\d{1,6})\\)$"));
    const QRegularExpressionMatch match = numbered.match(*baseName);
    if (match.hasMatch() && !match.captured(1).isEmpty()) {
        *baseName = match.captured(1);
        *counter = match.captured(2).toInt();
    }
}

bool isTaken(const QString& path)
{
    // exists() follows links, so a dangling link needs the isSymLink() check to count as taken.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace FileNaming
