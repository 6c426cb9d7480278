#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class MainWindow;
class QAction;
class QMenu;
class QSystemTrayIcon;

// The one receiver of the main window's commands: menu bar, tool bar, title
// bar, list menu, welcome panel and tray menu all end in its slots.
class CEventHandler : public QObject
{
    Q_OBJECT
public:
    explicit CEventHandler(MainWindow* mainWindow);
    ~CEventHandler() override;

    MainWindow* mainWindow() const { return m_mainWindow; }
    // Null where the desktop offers no system tray.
    QSystemTrayIcon* trayIcon() const { return m_trayIcon.get(); }
    // Whether the desktop has a tray to hide into; tests replace the check.
    // Only handlers created afterwards see a new check.
    using TrayCheck = std::function<bool()>;
    static void setTrayCheck(TrayCheck check);
    QMenu* trayMenu() const { return m_trayMenu.get(); }

public slots:
    void onShowWindow();
    void onExitApp();
    void onCloseMainWindow();
    void onMenuToolSettings();
    // The tray's tool tip follows the conversion's progress (-1: none running).
    void onConvertProgress(int percent);

    // Commands of the menu bar, tool bar, list menu and welcome panel.
public slots:
    void onMenuFileAddFile();
    void onMenuFileAddFolder();
    void onMenuFileDownload();
    void onMenuFileFileProperty();
    void onMenuEditDuplicate();
    void onMenuEditTrim();
    void onMenuEditVideoEdit();
    void onMenuEditRemove();
    void onMenuEditClearAll();
    void onMenuEditRename();
    void onMenuEditMerge(bool on);
    void onMenuEditMerge();
    void onMenuToolOpenOutputDir();
    // Every entry, or the selected ones when several are, each into its own file.
    void onMenuActionsConvertAll();
    void onMenuConvertSelected();
    // The README or manual page installed with the program, in the desktop's viewer.
    void onMenuHelpContents();
    void onMenuHelpOnLineHelp();
    void onMenuHelpSupport();
    void onMenuHelpProductPage();
    void onMenuHelpAbout();
    void onMenuHelpCheckUpdate();
    void onMenuVideoMoveUp();
    void onMenuVideoMoveDown();

    // The preview's snapshot menu.
public slots:
    void onSnapshot();
    void onOpenSnapshotFolder();
    void onChangeSnapshotFolder();
    void onSnapshotFormatJpeg();
    void onSnapshotFormatBmp();

public:
    // A page of the maker's web site for the interface language ("en" -> "www").
    static QUrl makerPageUrl(const QString& language, const QString& path);
    // Updates come from the package manager or the maker's download page;
    // this opens the page in the browser.
    static void openDownloadPage();
    // The help document installed beside the program, or empty.
    static QString installedHelpFile();
    // True while the conversion panel runs work.
    bool isConverting() const;

private:
    int currentRow() const;
    void showNotAvailable(const QString& command) const;

private:
    void createTrayIcon();

    MainWindow* m_mainWindow;
    // The tray's pieces have no Qt parent; the handler still cleans them up.
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<QAction> m_actShowWindow;
    std::unique_ptr<QAction> m_actExit;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
};
