#include "util/programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Relative to the program's folder, so an installation can be moved whole.
const char kInstalledData[] = "../share/quillbeam";

// The default user profile file ships with every layout; its presence marks
// the folder that holds the data.
const char kMarkerFile[] = "upc.xml";

} // namespace

QString ProgramFolders::dataFolderFor(const QString& programFolder)
{
    const QDir beside(programFolder);
    if (QFileInfo::exists(beside.filePath(QLatin1String(kMarkerFile))))
        return beside.absolutePath();
    const QString installed = QDir::cleanPath(beside.filePath(QLatin1String(kInstalledData)));
    if (QFileInfo::exists(QDir(installed).filePath(QLatin1String(kMarkerFile))))
        return installed;
    return beside.absolutePath();
}

QString ProgramFolders::dataFolder()
{
    static const QString folder = dataFolderFor(QCoreApplication::applicationDirPath());
    return folder;
}

QString ProgramFolders::dataPath(const QString& relative)
{
    return dataFolder() + QLatin1Char('/') + relative;
}
