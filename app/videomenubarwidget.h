/*
 * Declares the main window's menu bar, which builds the File, Edit, Tools, Actions and Help menus
 * and hands every action out through a read-only accessor so other widgets can share or check
 * them. The slots take the list view's current row and selection, the item and file counts, the
 * merge flag and the play status, and decide from them which entries are enabled. Its private
 * helpers match those declared by VideoToolBarWidget: connectCommands, and a getter and setter for
 * PlayControls next to a stored m_playStatus.
 */
#pragma once

#include "app/playcontrols.h"

#include <QList>
#include <QMenuBar>

class CEventHandler;
class CustomizedMenu;
class QAction;
class QActionGroup;
class VideoListWidget;

// The main window's menu bar. Commands go to the command handler (none when
// it is null); entries are enabled from the list view, the job list, the
// settings store and the player's status.
class VideoMenuBarWidget : public QMenuBar
{
    Q_OBJECT
public:
    // listView is kept in m_listView; handler is only passed on to connectCommands and not stored.
    VideoMenuBarWidget(CEventHandler* handler, VideoListWidget* listView, QWidget* parent = nullptr);

    // Each field defaults to nullptr, so an accessor returns null for any action that has not been
    // created yet.
    QAction* actAddFile() const { return m_actAddFile; }
    QAction* actDownload() const { return m_actDownload; }
    QAction* actAddFolder() const { return m_actAddFolder; }
    QAction* actFileInformation() const { return m_actFileInformation; }
    QAction* actExit() const { return m_actExit; }
    QAction* actDuplicate() const { return m_actDuplicate; }
    QAction* actClip() const { return m_actClip; }
    QAction* actVideoEdit() const { return m_actVideoEdit; }
    QAction* actRemove() const { return m_actRemove; }
    QAction* actClearAll() const { return m_actClearAll; }
    QAction* actRename() const { return m_actRename; }
    QAction* actMerge() const { return m_actMerge; }
    QAction* actSettings() const { return m_actSettings; }
    QAction* actCustomizeProfile() const { return m_actCustomizeProfile; }
    QAction* actOpenOutputDir() const { return m_actOpenOutputDir; }
    QAction* actPlay() const { return m_actPlay; }
    QAction* actPause() const { return m_actPause; }
    QAction* actStop() const { return m_actStop; }
    QAction* actConvertAll() const { return m_actConvertAll; }
    QAction* actDoNothing() const { return m_actDoNothing; }
    QAction* actExitApp() const { return m_actExitApp; }
    QAction* actShutdownPC() const { return m_actShutdownPC; }
    QAction* actHelpContents() const { return m_actHelpContents; }
    QAction* actOnlineHelp() const { return m_actOnlineHelp; }
    QAction* actSupport() const { return m_actSupport; }
    QAction* actAbout() const { return m_actAbout; }
    QAction* actCheckUpdate() const { return m_actCheckUpdate; }
    QAction* actProductPage() const { return m_actProductPage; }

public slots:
    // A row of -1 is the list's value for no current item.
    void onVideoListCurrentItemChanged(int row);
    void onVideoListItemCountChanged(int n);
    void onVideoFileCountChanged(int n);
    void onMergeStatusChanged(bool on);
    void onVideoListSelectionChanged(QList<int> rows);
    void onPlayStatusChanged(int status);
    void onActDoNothing();
    void onActExitApp();
    void onActShutdownPC();

private:
    // The icon argument defaults to an empty string, so plain text entries can leave it out.
    QAction* addItem(CustomizedMenu* menu, const QString& text, const QString& icon = {});
    void buildMenus();
    void connectCommands(CEventHandler* handler);
    // The getter and setter treat the play, pause and stop entries as one PlayControls value, so
    // the PlayControls helpers can work out their next state together.
    PlayControls playControls() const;
    void setPlayControls(const PlayControls& controls);

    VideoListWidget* m_listView;
    // Unlike the pointer fields below, it has no default initialiser, so the constructor must set
    // it before any slot reads it.
    int m_playStatus;

    CustomizedMenu* m_menuFile = nullptr;
    CustomizedMenu* m_menuEdit = nullptr;
    CustomizedMenu* m_menuTools = nullptr;
    CustomizedMenu* m_menuActions = nullptr;
    CustomizedMenu* m_menuHelp = nullptr;
    QActionGroup* m_postTaskGroup = nullptr;

    QAction* m_actAddFile = nullptr;
    QAction* m_actDownload = nullptr;
    QAction* m_actAddFolder = nullptr;
    QAction* m_actFileInformation = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actDuplicate = nullptr;
    QAction* m_actClip = nullptr;
    QAction* m_actVideoEdit = nullptr;
    QAction* m_actRemove = nullptr;
    QAction* m_actClearAll = nullptr;
    QAction* m_actRename = nullptr;
    QAction* m_actMerge = nullptr;
    QAction* m_actSettings = nullptr;
    QAction* m_actCustomizeProfile = nullptr;
    QAction* m_actOpenOutputDir = nullptr;
    QAction* m_actPlay = nullptr;
    QAction* m_actPause = nullptr;
    QAction* m_actStop = nullptr;
    QAction* m_actConvertAll = nullptr;
    QAction* m_actDoNothing = nullptr;
    QAction* m_actExitApp = nullptr;
    QAction* m_actShutdownPC = nullptr;
    QAction* m_actHelpContents = nullptr;
    QAction* m_actOnlineHelp = nullptr;
    QAction* m_actSupport = nullptr;
    QAction* m_actAbout = nullptr;
    QAction* m_actCheckUpdate = nullptr;
    QAction* m_actProductPage = nullptr;
};
