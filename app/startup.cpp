#include "app/startup.h"

#include "app/elevation.h"
#include "app/envchecker.h"
#include "app/mainwindow.h"
#include "app/myapplication.h"
#include "config/videouserconfig.h"
#include "joblist/jobliststore.h"
#include "joblist/videoinfomanager.h"
#include "util/initfontthread.h"

#include <QDir>
#include <QIcon>
#include <QTranslator>

namespace {

const char* const kInstanceKey = "VantorelVideoConverter";

// The program's own folders come first; Qt's defaults stay so the platform
// plug-ins are still found.
void installLibraryPaths()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    QStringList paths{appDir, appDir + QLatin1String("/imageformats"), appDir + QLatin1String("/plugins"),
                      appDir + QLatin1String("/codecs")};
    for (const QString& path : QCoreApplication::libraryPaths()) {
        if (!paths.contains(path))
            paths << path;
    }
    QCoreApplication::setLibraryPaths(paths);
}

} // namespace

int runQuillbeam(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    MyApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillbeam"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantorel Software"));
    installLibraryPaths();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));

    EnvChecker checker;
    if (!checker.isFirstInstance(QLatin1String(kInstanceKey)))
        return -1;
    if (!relaunchElevated())
        return -2;

    startFontThread();

    VideoUserConfig* config = VideoUserConfig::instance();
    const QString language = config->language();

    // Lives for the whole process; a missing file leaves the program in English.
    auto* translator = new QTranslator;
    const QString translation = QCoreApplication::applicationDirPath() + QDir::separator()
                                + QLatin1String("languages/videoconverter_") + language + QLatin1String(".qm");
    if (!translator->load(translation))
        qDebug("translation not loaded = [%s]", qPrintable(translation));
    QCoreApplication::installTranslator(translator);
    config->setTranslator(translator);

    MainWindow window;
    // The list of the last run comes back, and every change is kept from now on.
    JobListStore jobList(VideoInfoManager::instance(), JobListStore::defaultFilePath());
    jobList.restore();
    app.setMainWindow(&window);
    config->setMainWindow(&window);
    window.show();
    const int result = app.exec();
    config->setMainWindow(nullptr);
    return result;
}
