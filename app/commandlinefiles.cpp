/*
 * Turns raw command-line arguments into cleaned absolute paths. It skips empty arguments, and it
 * skips options until a "--" marks the rest as files.
 */
#include "app/commandlinefiles.h"

#include <QDir>
#include <QUrl>

QStringList CommandLineFiles::fromArguments(const QStringList& arguments, const QString& workingFolder)
{
    const QDir base(workingFolder);
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            continue;
        // Only the first "--" ends the options; a later "--" is kept as a file name.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
            qDebug("command-line option ignored = [%s]", qPrintable(argument));
            continue;
        }
        QString path = argument;
        // A local file address becomes its path. Any other "file:" text is kept as it stands and
        // resolved like a relative path.
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (url.isLocalFile())
                path = url.toLocalFile();
        }
        // absoluteFilePath leaves absolute paths unchanged, and cleanPath folds "." and "..":
        // "../x.mp4" in "/a/b" gives "/a/x.mp4".
        files << QDir::cleanPath(base.absoluteFilePath(path));
    }
    return files;
}
