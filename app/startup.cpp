#include "app/startup.h"

#include "app/commandlinefiles.h"
#include "app/elevation.h"
#include "app/envchecker.h"
#include "app/mainwindow.h"
#include "app/myapplication.h"
#include "config/videouserconfig.h"
#include "joblist/jobliststore.h"
#include "joblist/videoinfomanager.h"
#include "util/initfontthread.h"
#include "util/programfolders.h"
#include "util/programversion.h"

#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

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
    // Answered before the application object exists: it needs no display.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quillbeam %s\n", qPrintable(programVersion()));
            return 0;
        }
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    MyApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillbeam"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantorel Software"));
    QCoreApplication::setApplicationVersion(programVersion());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantorelsoftware.Quillbeam"));
    installLibraryPaths();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));

    // Relative paths mean the folder this start was made from, which the
    // running instance cannot know.
    const QStringList files =
        CommandLineFiles::fromArguments(QCoreApplication::arguments().mid(1), QDir::currentPath());
    EnvChecker checker;
    if (!checker.isFirstInstance(QLatin1String(kInstanceKey), files))
        return -1;
    if (!relaunchElevated())
        return -2;

    startFontThread();

    VideoUserConfig* config = VideoUserConfig::instance();
    const QString language = config->language();

    // Lives for the whole process; a missing file leaves the program in English.
    auto* translator = new QTranslator;
    const QString translation = ProgramFolders::dataPath(QLatin1String("languages/videoconverter_") +
                                                         language + QLatin1String(".qm"));
    if (!translator->load(translation))
        qDebug("translation not loaded = [%s]", qPrintable(translation));
    QCoreApplication::installTranslator(translator);
    config->setTranslator(translator);
    // Qt's own texts (message box buttons, file dialogs) follow the same language.
    auto* qtTranslator = new QTranslator;
    if (qtTranslator->load(QLatin1String("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;

    MainWindow window;
    JobListStore jobList(VideoInfoManager::instance(), JobListStore::defaultFilePath());
    app.setMainWindow(&window);
    config->setMainWindow(&window);
    window.show();
    // The list of the last run comes back once the window is painted (its
    // files are probed off the GUI thread), and every change is kept from then on.
    QTimer::singleShot(0, &window, [&jobList] { jobList.restore(); });
    QObject::connect(&checker, &EnvChecker::filesReceived, &window, [](const QStringList& received) {
        qDebug("files from another start = [%lld]", qlonglong(received.size()));
        VideoInfoManager::instance()->addFiles(received);
    });
    // Loaded once the event loop runs, so the window is painted behind the
    // loading progress and any error box.
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [files] { VideoInfoManager::instance()->addFiles(files); });
    const int result = app.exec();
    config->setMainWindow(nullptr);
    return result;
}
