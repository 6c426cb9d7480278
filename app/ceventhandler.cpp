/*
 * Carries out the main window's commands. Most slots reach the conversion panel, the list widget
 * or the preview player through the main window and pass the work to the list commands, the shared
 * video info manager, the user configuration or a modal dialog. The constructor builds a tray icon
 * only when the tray check passes. A null tray icon changes what closing the window and progress
 * updates do. Web pages are built from the configured interface language by makerPageUrl, and the
 * snapshot slots act on the shared player only while it is playing.
 */
#include "app/ceventhandler.h"

#include "app/aboutdialog.h"
#include "app/mainwindow.h"
#include "config/settingsdialog.h"
#include "config/videouserconfig.h"
#include "download/downloaddlg.h"
#include "edit/editordialog.h"
#include "edit/videotrimdialog.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistcommands.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "preview/snapshotname.h"
#include "preview/videoplayerwidget.h"
#include "util/messagebox.h"
#include "util/openfolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSystemTrayIcon>

CEventHandler::CEventHandler(MainWindow* mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
    // The tray is built during construction, so it follows the tray check in force at that moment.
    createTrayIcon();
}

CEventHandler::~CEventHandler() = default;

namespace {

CEventHandler::TrayCheck& trayCheck()
{
    // This function-local static is made on first use, shared by every handler, and empty until
    // setTrayCheck fills it.
    static CEventHandler::TrayCheck check;
    return check;
}

} // namespace

void CEventHandler::setTrayCheck(TrayCheck check)
{
    trayCheck() = std::move(check);
}

void CEventHandler::createTrayIcon()
{
    // An empty check falls back to asking Qt whether the desktop has a system tray.
    const bool available = trayCheck() ? trayCheck()() : QSystemTrayIcon::isSystemTrayAvailable();
    if (!available) {
        qDebug("system tray available = [%s]", "false");
        // Every tray member stays null here, which is how later slots know there is no tray.
        return;
    }
    // The actions and the menu get no Qt parent, so the unique_ptr members alone delete them.
    m_actShowWindow = std::make_unique<QAction>(tr("Show Window"));
    m_actExit = std::make_unique<QAction>(tr("Exit"));
    connect(m_actShowWindow.get(), &QAction::triggered, this, &CEventHandler::onShowWindow);
    connect(m_actExit.get(), &QAction::triggered, this, &CEventHandler::onExitApp);

    m_trayMenu = std::make_unique<QMenu>();
    m_trayMenu->addAction(m_actShowWindow.get());
    m_trayMenu->addAction(m_actExit.get());

    m_trayIcon = std::make_unique<QSystemTrayIcon>(QIcon(QStringLiteral(":/images/tray.ico")));
    m_trayIcon->setContextMenu(m_trayMenu.get());
    m_trayIcon->setToolTip(QStringLiteral("Quillbeam"));
    // Only a single click or a double click restores the window; a context-menu request just shows
    // the menu.
    connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            onShowWindow();
    });
    m_trayIcon->show();
}

void CEventHandler::onConvertProgress(int percent)
{
    if (!m_trayIcon)
        return;
    // Any negative value restores the plain tooltip: 42 gives the converting text with "42%", and
    // -1 gives the name alone.
    m_trayIcon->setToolTip(percent < 0 ? QStringLiteral("Quillbeam")
                                       : tr("Quillbeam - converting %1%").arg(percent));
}

void CEventHandler::onShowWindow()
{
    // A minimised window needs showNormal to come back; a hidden one only needs show.
    if (m_mainWindow->isMinimized())
        m_mainWindow->showNormal();
    else
        m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void CEventHandler::onExitApp()
{
    // A running conversion is stopped first when the user agrees, or the program stays.
    auto* panel = qobject_cast<VideoConvertWidget*>(m_mainWindow->convertWidget());
    // When there is no conversion panel, the program exits without asking.
    if (panel && !panel->confirmClose())
        return;
    // exit(0) ends the main event loop with return code 0.
    QCoreApplication::exit(0);
}

void CEventHandler::onCloseMainWindow()
{
    // With a tray the window only hides: the tray or a second start brings it
    // back. Without one a hidden window could never be reached again.
    if (!m_trayIcon) {
        onExitApp();
        return;
    }
    m_mainWindow->hide();
}

void CEventHandler::onMenuToolSettings()
{
    SettingsDialog dialog;
    dialog.exec();
}

namespace {

// The maker's web site; each interface language has its own host.
const char kMakerDomain[] = "vantorelsoftware.com";

} // namespace

QUrl CEventHandler::makerPageUrl(const QString& language, const QString& path)
{
    // "en" or an empty language gives the host "www", and any other code becomes the host itself.
    // For example, "de" with "/support.php" gives the host "de" on the maker's domain, followed by
    // that path.
    const QString host = language == QLatin1String("en") || language.isEmpty() ? QStringLiteral("www") : language;
    return QUrl(QStringLiteral("http://%1.%2%3").arg(host, QLatin1String(kMakerDomain), path));
}

void CEventHandler::openDownloadPage()
{
    const QUrl page =
        makerPageUrl(VideoUserConfig::instance()->language(), QStringLiteral("/download_converter.php"));
    // A failure is only written to the debug log; the user is not told.
    if (!QDesktopServices::openUrl(page))
        qDebug("download page not opened = [%s]", qPrintable(page.toString()));
}

bool CEventHandler::isConverting() const
{
    const auto* panel = qobject_cast<const VideoConvertWidget*>(m_mainWindow->convertWidget());
    // When there is no conversion panel, this counts as not converting.
    return panel && panel->isBusy();
}

int CEventHandler::currentRow() const
{
    // Callers treat a negative row as no selection.
    return m_mainWindow->listWidget()->firstSelectedRow();
}

void CEventHandler::showNotAvailable(const QString& command) const
{
    qDebug("command not available yet = [%s]", qPrintable(command));
    MessageBox::warning(tr("Warning"), tr("\"%1\" is not available in this version.").arg(command));
}

void CEventHandler::onMenuFileAddFile()
{
    VideoListCommands::addFiles(m_mainWindow);
}

void CEventHandler::onMenuFileAddFolder()
{
    VideoListCommands::addFolder(m_mainWindow);
}

void CEventHandler::onMenuFileDownload()
{
    DownloadDlg dialog;
    // Each downloaded file goes to the info manager while the dialog is still open, not after it
    // closes.
    connect(&dialog, &DownloadDlg::fileDownloaded, VideoInfoManager::instance(), &VideoInfoManager::addFile);
    dialog.exec();
}

void CEventHandler::onMenuFileFileProperty()
{
    VideoListCommands::showFileInformation(m_mainWindow->listWidget());
}

void CEventHandler::onMenuEditDuplicate()
{
    if (currentRow() >= 0)
        VideoListCommands::duplicate(m_mainWindow->listWidget());
}

void CEventHandler::onMenuEditTrim()
{
    VideoBasicInfo head;
    // The slot does nothing when no head entry is found for the current row.
    if (!VideoInfoManager::instance()->headAt(currentRow(), head))
        return;
    VideoTrimDialog dialog(m_mainWindow);
    dialog.setSection(head);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The sections are added as new entries only when the dialog is accepted and gives at least
    // one; the source entry is left in the list.
    const QList<VideoBasicInfo> sections = dialog.sections();
    if (!sections.isEmpty())
        VideoInfoManager::instance()->addEntries(sections);
}

void CEventHandler::onMenuEditVideoEdit()
{
    const int row = currentRow();
    // No selection, or a row that maps to a negative index, opens the editor on video 0. For
    // example, row -1 gives 0, while row 3 mapped to index 2 gives 2.
    const int index = row < 0 ? 0 : qMax(0, VideoInfoManager::instance()->videoIndexOf(row));
    qDebug("video edit index = [%d]", index);
    EditorDialog dialog(m_mainWindow);
    dialog.selectVideo(index);
    dialog.exec();
    // The preview shows what the edits make of the entry.
    m_mainWindow->playerWidget()->showSelectedEntry();
}

void CEventHandler::onMenuEditRemove()
{
    // A queue run copies each entry when its turn comes, so the list stays editable.
    const auto* panel = qobject_cast<const VideoConvertWidget*>(m_mainWindow->convertWidget());
    // The second argument is true only while a conversion runs outside a queue run.
    VideoListCommands::remove(m_mainWindow->listWidget(), isConverting() && !(panel && panel->isQueueRunning()));
}

void CEventHandler::onMenuEditClearAll()
{
    // A running conversion works on its own copy of the entry, so the list may go.
    VideoListCommands::clearAll(false);
}

void CEventHandler::onMenuEditRename()
{
    VideoListCommands::rename(m_mainWindow->listWidget());
}

void CEventHandler::onMenuEditMerge(bool on)
{
    // The merge state is stored straight into the user configuration.
    VideoUserConfig::instance()->setMerge(on);
}

void CEventHandler::onMenuEditMerge()
{
    // The overload with no argument always turns merging off.
    onMenuEditMerge(false);
}

void CEventHandler::onMenuActionsConvertAll()
{
    if (auto* panel = qobject_cast<VideoConvertWidget*>(m_mainWindow->convertWidget()))
        panel->onConvertAll();
}

void CEventHandler::onMenuConvertSelected()
{
    auto* panel = qobject_cast<VideoConvertWidget*>(m_mainWindow->convertWidget());
    if (!panel)
        return;
    QList<int> rows = m_mainWindow->listWidget()->selectedRows();
    // Only two or more selected rows convert just the selection; with one row or none, every entry
    // is converted.
    if (rows.size() > 1)
        panel->convertRows(rows);
    else
        panel->onConvertAll();
}

void CEventHandler::onMenuToolOpenOutputDir()
{
    const auto* panel = qobject_cast<const VideoConvertWidget*>(m_mainWindow->convertWidget());
    // The panel's output folder text wins over the configured directory whenever the panel exists,
    // and its separators are changed to "/".
    const QString folder = QDir::fromNativeSeparators(
        panel ? panel->outputFolderText() : VideoUserConfig::instance()->convertOutputDirectory());
    // The standard Videos folder may not be there yet on a fresh account.
    VideoUserConfig::ensureFolder(folder);
    openFolder(folder);
}

QString CEventHandler::installedHelpFile()
{
    // Installed, the program lives in <prefix>/bin and its documents in <prefix>/share.
    const QDir share(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
    // The candidates are tried in order and the first existing file wins. So a README is preferred
    // over the manual page, and the plain page over the gzipped one.
    for (const char* candidate : {"doc/quillbeam/README.md", "doc/quillbeam/README", "man/man1/quillbeam.1",
                                  "man/man1/quillbeam.1.gz"}) {
        const QString path = share.absoluteFilePath(QLatin1String(candidate));
        if (QFile::exists(path))
            return QDir::cleanPath(path);
    }
    return {};
}

void CEventHandler::onMenuHelpContents()
{
    const QString file = installedHelpFile();
    // A compressed manual page is read best by the desktop's manual viewer;
    // where there is none, the file goes to whatever opens it.
    const bool manualPage = file.endsWith(QLatin1String(".gz"));
    // An empty path never opens anything. A gzipped page first tries the man: address and falls
    // back to opening the file itself. Any other file is opened directly.
    const bool opened =
        !file.isEmpty() &&
        ((manualPage && QDesktopServices::openUrl(QUrl(QStringLiteral("man:quillbeam(1)")))) ||
         QDesktopServices::openUrl(QUrl::fromLocalFile(file)));
    // The warning tells apart a missing help file from a file that nothing on the desktop could
    // open.
    if (!opened)
        MessageBox::warning(tr("Help"), file.isEmpty()
                                            ? tr("The help was not installed with the program.")
                                            : tr("No program on this desktop can show the help file %1.")
                                                  .arg(QDir::toNativeSeparators(file)));
}

void CEventHandler::onMenuHelpOnLineHelp()
{
    // For these web pages the result of openUrl is ignored.
    QDesktopServices::openUrl(makerPageUrl(VideoUserConfig::instance()->language(), QStringLiteral("/help/videoconverter/")));
}

void CEventHandler::onMenuHelpSupport()
{
    QDesktopServices::openUrl(makerPageUrl(VideoUserConfig::instance()->language(), QStringLiteral("/support.php")));
}

void CEventHandler::onMenuHelpProductPage()
{
    QDesktopServices::openUrl(makerPageUrl(VideoUserConfig::instance()->language(), QStringLiteral("/product_converter.php")));
}

void CEventHandler::onMenuHelpAbout()
{
    AboutDialog dialog;
    dialog.exec();
}

void CEventHandler::onMenuHelpCheckUpdate()
{
    openDownloadPage();
}

void CEventHandler::onMenuVideoMoveUp()
{
    VideoListCommands::moveUp(m_mainWindow->listWidget());
}

void CEventHandler::onMenuVideoMoveDown()
{
    VideoListCommands::moveDown(m_mainWindow->listWidget());
}

void CEventHandler::onSnapshot()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // A paused or stopped player gives no snapshot.
    if (player->GetPlayStatus() != PlayStatusPlaying)
        return;
    VideoUserConfig* config = VideoUserConfig::instance();
    const QString format = config->snapshotFormat();
    const QString folder = config->snapshotDirectory();
    // A folder that could not be created is only logged, and the snapshot is still attempted.
    if (!VideoUserConfig::ensureFolder(folder))
        qDebug("snapshot folder not created = [%s]", qPrintable(folder));
    // The path is derived from the opened file's name, the snapshot folder and the format.
    const QString path = nextSnapshotPath(QFile::decodeName(player->GetOpenedFileName()), folder, format);
    // Mode 1 is passed for "bmp" and 2 for every other format, including "jpg".
    player->SnapImage(QFile::encodeName(path).constData(), format == QLatin1String("bmp") ? 1 : 2);
}

void CEventHandler::onOpenSnapshotFolder()
{
    const QString folder = VideoUserConfig::instance()->snapshotDirectory();
    qDebug("snapshot directory = [%s]", qPrintable(folder));
    // The folder is created first so the file manager has something to open.
    VideoUserConfig::ensureFolder(folder);
    openFolder(folder);
}

void CEventHandler::onChangeSnapshotFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(m_mainWindow, QString(), QString(), QFileDialog::ShowDirsOnly);
    // Cancelling the picker returns an empty string, which keeps the previous folder.
    if (!folder.isEmpty())
        VideoUserConfig::instance()->setSnapshotDirectory(folder);
}

void CEventHandler::onSnapshotFormatJpeg()
{
    // "jpg" and "bmp" are the strings that onSnapshot compares the format against.
    VideoUserConfig::instance()->setSnapshotFormat(QStringLiteral("jpg"));
}

void CEventHandler::onSnapshotFormatBmp()
{
    VideoUserConfig::instance()->setSnapshotFormat(QStringLiteral("bmp"));
}
