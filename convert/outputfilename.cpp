#include "convert/outputfilename.h"

#include <QFileInfo>

QString outputFilePathFor(const QString& sourcePath, const QString& outputFolder, const QString& extension)
{
    QString source = sourcePath;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (source.isEmpty())
        return {};
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);

    QString folder = outputFolder;
    if (folder.isEmpty())
        return {};
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot >= 0 ? fileName.left(dot) : fileName;
    QString candidate = folder + baseName + extension;
    // QFileInfo::exists also sees dangling links, which a rename would replace.
    for (int counter = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++counter)
        candidate = QStringLiteral("%1%2(%3)%4").arg(folder, baseName, QString::number(counter), extension);
    return candidate;
}
