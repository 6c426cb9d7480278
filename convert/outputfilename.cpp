/*
 * Picks a free output path: the source's base name goes into the folder, numbered by
 * FileNaming::numberedName with 0, then 1, 2 and so on, until neither FileNaming::isTaken nor the
 * caller's `taken` claims the path.
 */
#include "convert/outputfilename.h"

#include "engine/filenaming.h"

QString outputFilePathFor(const QString& sourcePath, const QString& outputFolder, const QString& extension,
                          const std::function<bool(const QString&)>& taken)
{
    // A backslash is an ordinary character in a file name here, not a separator.
    if (sourcePath.isEmpty())
        return {};
    // With no '/' the index is -1, so the whole path is kept; "a/b.c.mp4" gives "b.c.mp4", whose
    // base name is "b.c".
    const QString fileName = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return outputFilePathNamed(dot >= 0 ? fileName.left(dot) : fileName, outputFolder, extension, taken);
}

QString outputFilePathNamed(const QString& baseName, const QString& outputFolder, const QString& extension,
                            const std::function<bool(const QString&)>& taken)
{
    if (outputFolder.isEmpty())
        return {};
    QString folder = outputFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // An empty `taken` function is skipped.
    const auto inUse = [&taken](const QString& path) { return FileNaming::isTaken(path) || (taken && taken(path)); };
    QString candidate = folder + FileNaming::numberedName(baseName, 0, extension);
    // There is no upper bound; the counter rises until a free name turns up.
    for (int counter = 1; inUse(candidate); ++counter)
        candidate = folder + FileNaming::numberedName(baseName, counter, extension);
    return candidate;
}
