/*
 * Builds the main window's menu bar with its File, Edit, Tools, Actions and Help menus, and
 * connects their commands to the event handler. Afterwards it enables or disables its items as the
 * list, the video manager, the user config and the player report changes. The constructor builds
 * the actions first, then connects them, then copies the current config and list counts into the
 * items. Play, Pause and Stop follow the PlayControls rules, using the last player status kept in
 * m_playStatus.
 */
#include "app/videomenubarwidget.h"

#include "app/ceventhandler.h"
#include "app/mainwindow.h"
#include "config/videouserconfig.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "window/customizedmenu.h"
#include "window/keyboardaccess.h"
#include "window/skinpalette.h"

#include <QAction>
#include <QActionGroup>

// The status starts as stopped, so the first current-row signal finds no control offered and
// enables Play.
VideoMenuBarWidget::VideoMenuBarWidget(CEventHandler* handler, VideoListWidget* listView, QWidget* parent)
    : QMenuBar(parent)
    , m_listView(listView)
    , m_playStatus(PlayStatusStopped)
{
    setObjectName(QStringLiteral("menuBar"));
    // Part of the skinned window: never handed to a desktop's global menu.
    setNativeMenuBar(false);
    // Only a hovered or pressed title gets a background image; everything else stays transparent
    // so the window's skin shows through.
    setStyleSheet(QStringLiteral(
        "QMenuBar{ background: transparent; }"
        "QMenuBar::item{ spacing: 3px; padding: 1px 20px; border-radius: 1px; background: transparent; }"
        "QMenuBar::item:selected, QMenuBar::item:pressed{"
        " border-image: url(:/images/mainwindow/menu_bar_bkgnd.png); }"));
    // Must come before connectCommands and the checks below, because both use the action pointers
    // it creates.
    buildMenus();
    connectCommands(handler);

    VideoUserConfig* config = VideoUserConfig::instance();
    VideoInfoManager* manager = VideoInfoManager::instance();
    // Without a list view the row and selection items are never enabled by the list, and
    // onPlayStatusChanged treats the list as having no row.
    if (m_listView) {
        connect(m_listView, &VideoListWidget::currentItemChanged, this, &VideoMenuBarWidget::onVideoListCurrentItemChanged);
        connect(m_listView, &VideoListWidget::selectionChanged, this, &VideoMenuBarWidget::onVideoListSelectionChanged);
    }
    connect(manager, &VideoInfoManager::videoCountChanged, this, &VideoMenuBarWidget::onVideoListItemCountChanged);
    connect(manager, &VideoInfoManager::videoFileCountChanged, this, &VideoMenuBarWidget::onVideoFileCountChanged);
    connect(config, &VideoUserConfig::mergeStatusChanged, this, &VideoMenuBarWidget::onMergeStatusChanged);

    // Value 1 checks Exit Program and 2 checks Shutdown Computer; any other stored value, for
    // example 0 or 7, falls back to Do Nothing.
    const int action = config->postTaskAction();
    (action == 1 ? m_actExitApp : action == 2 ? m_actShutdownPC : m_actDoNothing)->setChecked(true);
    m_actMerge->setChecked(config->isMerge());
    // A list that is not empty yet (a window built late) shows its state at once.
    onVideoListItemCountChanged(manager->count());
    onVideoFileCountChanged(manager->videoFileCount());
}

// Icon names are file names under the main window's image folder; an empty name adds a text-only
// item.
QAction* VideoMenuBarWidget::addItem(CustomizedMenu* menu, const QString& text, const QString& icon)
{
    QAction* action = icon.isEmpty()
        ? menu->addAction(text)
        : menu->addAction(QIcon(QStringLiteral(":/images/mainwindow/") + icon), text);
    return action;
}

// The menus join the bar in the order they are created here. The items that depend on the list or
// the player start disabled.
void VideoMenuBarWidget::buildMenus()
{
    m_menuFile = new CustomizedMenu(tr("File"), this);
    m_actAddFile = addItem(m_menuFile, tr("Add File"));
    // Uses the platform's standard Open key instead of a fixed combination.
    m_actAddFile->setShortcut(QKeySequence::Open);
    m_actDownload = addItem(m_menuFile, tr("Download Video"), QStringLiteral("menu_file_download.png"));
    m_actAddFolder = addItem(m_menuFile, tr("Add Folder"));
    m_actFileInformation = addItem(m_menuFile, tr("File Information"));
    m_menuFile->addSeparator();
    // Ends the program (asking first while a conversion runs); Esc never does:
    // a stray key after closing a menu must not end the work.
    m_actExit = addItem(m_menuFile, tr("Exit"), QStringLiteral("menu_file_exit.png"));
    m_actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    m_menuEdit = new CustomizedMenu(tr("Edit"), this);
    m_actDuplicate = addItem(m_menuEdit, tr("Duplicate"), QStringLiteral("menu_edit_duplicate.png"));
    m_actDuplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_actClip = addItem(m_menuEdit, tr("Clip"), QStringLiteral("menu_edit_trim.png"));
    m_actVideoEdit = addItem(m_menuEdit, tr("Video Edit"), QStringLiteral("menu_edit_edit.png"));
    m_menuEdit->addSeparator();
    m_actRemove = addItem(m_menuEdit, tr("Remove"), QStringLiteral("menu_edit_delete.png"));
    m_actRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actClearAll = addItem(m_menuEdit, tr("Clear All"));
    m_actRename = addItem(m_menuEdit, tr("Rename"));
    m_actRename->setShortcut(QKeySequence(Qt::Key_F2));
    m_menuEdit->addSeparator();
    // Checkable, so a trigger passes the new checked state on to the handler.
    m_actMerge = addItem(m_menuEdit, tr("Merge Into One File"));
    m_actMerge->setCheckable(true);

    m_menuTools = new CustomizedMenu(tr("Tools"), this);
    m_actSettings = addItem(m_menuTools, tr("Settings"));
    m_menuTools->addSeparator();
    m_actCustomizeProfile = addItem(m_menuTools, tr("Customize Profile"));
    m_actOpenOutputDir = addItem(m_menuTools, tr("Open Output Directory"));

    m_menuActions = new CustomizedMenu(tr("Actions"), this);
    m_actPlay = addItem(m_menuActions, tr("Play"), QStringLiteral("menu_action_play.png"));
    m_actPause = addItem(m_menuActions, tr("Pause"), QStringLiteral("menu_action_pause.png"));
    m_actStop = addItem(m_menuActions, tr("Stop"), QStringLiteral("menu_action_stop.png"));
    m_menuActions->addSeparator();
    m_actConvertAll = addItem(m_menuActions, tr("Convert All"));
    m_actConvertAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));
    // The menu is hidden most of the time; the window holds the shortcut too.
    m_actConvertAll->setShortcutContext(Qt::WindowShortcut);
    m_menuActions->addSeparator();
    // A plain QMenu rather than a CustomizedMenu; the skin palette is applied to it here.
    auto* postTask = new QMenu(tr("Post Task Actions"), m_menuActions);
    SkinPalette::apply(postTask);
    m_menuActions->addMenu(postTask);
    // Exclusive, so checking one post-task choice unchecks the other two; their slots store 0, 1
    // or 2, the same values the constructor reads.
    m_postTaskGroup = new QActionGroup(this);
    m_postTaskGroup->setExclusive(true);
    m_actDoNothing = postTask->addAction(tr("Do Nothing"));
    m_actExitApp = postTask->addAction(tr("Exit Program"));
    m_actShutdownPC = postTask->addAction(tr("Shutdown Computer"));
    for (QAction* action : {m_actDoNothing, m_actExitApp, m_actShutdownPC}) {
        action->setCheckable(true);
        m_postTaskGroup->addAction(action);
    }

    m_menuHelp = new CustomizedMenu(tr("Help"), this);
    m_actHelpContents = addItem(m_menuHelp, tr("Help Contents"));
    m_actHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    m_actOnlineHelp = addItem(m_menuHelp, tr("Online Help"));
    m_actSupport = addItem(m_menuHelp, tr("Support"));
    m_actAbout = addItem(m_menuHelp, tr("About"));
    m_actCheckUpdate = addItem(m_menuHelp, tr("Check Update"));
    m_actProductPage = addItem(m_menuHelp, tr("Product Page"));

    for (CustomizedMenu* menu : {m_menuFile, m_menuEdit, m_menuTools, m_menuActions, m_menuHelp}) {
        addMenu(menu);
        // Runs after each menu is filled, so its mnemonics cover all of that menu's items.
        KeyboardAccess::assignMnemonics(menu);
    }

    // Clear All, Merge and Video Edit are set again at once from the counts in the constructor.
    // The row, selection and play items wait for the list and player signals.
    for (QAction* action : {m_actFileInformation, m_actDuplicate, m_actClip, m_actVideoEdit, m_actRemove,
                            m_actClearAll, m_actRename, m_actMerge, m_actPlay, m_actPause, m_actStop})
        action->setEnabled(false);
}

void VideoMenuBarWidget::connectCommands(CEventHandler* handler)
{
    // The post-task choices always go to this widget's own slots; if no handler is given, every
    // other item stays unconnected and does nothing.
    connect(m_actDoNothing, &QAction::triggered, this, &VideoMenuBarWidget::onActDoNothing);
    connect(m_actExitApp, &QAction::triggered, this, &VideoMenuBarWidget::onActExitApp);
    connect(m_actShutdownPC, &QAction::triggered, this, &VideoMenuBarWidget::onActShutdownPC);
    if (!handler)
        return;
    connect(m_actAddFile, &QAction::triggered, handler, &CEventHandler::onMenuFileAddFile);
    connect(m_actDownload, &QAction::triggered, handler, &CEventHandler::onMenuFileDownload);
    connect(m_actAddFolder, &QAction::triggered, handler, &CEventHandler::onMenuFileAddFolder);
    connect(m_actFileInformation, &QAction::triggered, handler, &CEventHandler::onMenuFileFileProperty);
    connect(m_actExit, &QAction::triggered, handler, &CEventHandler::onExitApp);
    connect(m_actDuplicate, &QAction::triggered, handler, &CEventHandler::onMenuEditDuplicate);
    connect(m_actClip, &QAction::triggered, handler, &CEventHandler::onMenuEditTrim);
    connect(m_actVideoEdit, &QAction::triggered, handler, &CEventHandler::onMenuEditVideoEdit);
    connect(m_actRemove, &QAction::triggered, handler, &CEventHandler::onMenuEditRemove);
    connect(m_actClearAll, &QAction::triggered, handler, &CEventHandler::onMenuEditClearAll);
    connect(m_actConvertAll, &QAction::triggered, handler, &CEventHandler::onMenuActionsConvertAll);
    connect(m_actRename, &QAction::triggered, handler, &CEventHandler::onMenuEditRename);
    // qOverload picks the bool overload, so the handler receives the action's checked state.
    connect(m_actMerge, &QAction::triggered, handler, qOverload<bool>(&CEventHandler::onMenuEditMerge));
    connect(m_actSettings, &QAction::triggered, handler, &CEventHandler::onMenuToolSettings);
    // Customize Profile opens the main window's dialog, reached through the handler, rather than
    // calling a handler slot.
    connect(m_actCustomizeProfile, &QAction::triggered, handler->mainWindow(), &MainWindow::showProfileCustomizeDialog);
    connect(m_actOpenOutputDir, &QAction::triggered, handler, &CEventHandler::onMenuToolOpenOutputDir);
    connect(m_actHelpContents, &QAction::triggered, handler, &CEventHandler::onMenuHelpContents);
    connect(m_actOnlineHelp, &QAction::triggered, handler, &CEventHandler::onMenuHelpOnLineHelp);
    connect(m_actSupport, &QAction::triggered, handler, &CEventHandler::onMenuHelpSupport);
    connect(m_actAbout, &QAction::triggered, handler, &CEventHandler::onMenuHelpAbout);
    connect(m_actCheckUpdate, &QAction::triggered, handler, &CEventHandler::onMenuHelpCheckUpdate);
    connect(m_actProductPage, &QAction::triggered, handler, &CEventHandler::onMenuHelpProductPage);
}

// The enabled state of the three actions is the only record of what is offered now.
PlayControls VideoMenuBarWidget::playControls() const
{
    return {m_actPlay->isEnabled(), m_actPause->isEnabled(), m_actStop->isEnabled()};
}

void VideoMenuBarWidget::setPlayControls(const PlayControls& controls)
{
    m_actPlay->setEnabled(controls.play);
    m_actPause->setEnabled(controls.pause);
    m_actStop->setEnabled(controls.stop);
}

// Example: with status stopped and nothing offered, choosing row 2 enables Play. Going back to row
// -1 while stopped disables it; going back while paused keeps it.
void VideoMenuBarWidget::onVideoListCurrentItemChanged(int row)
{
    const bool hasRow = row != -1;
    for (QAction* action : {m_actFileInformation, m_actDuplicate, m_actRemove, m_actRename})
        action->setEnabled(hasRow);
    m_actPlay->setEnabled(PlayControls::playAfterRowChange(row, playControls(), m_playStatus));
}

// One item enables Clear All and Convert All. Merge needs at least two, so n = 1 leaves it off and
// n = 2 turns it on.
void VideoMenuBarWidget::onVideoListItemCountChanged(int n)
{
    m_actClearAll->setEnabled(n > 0);
    m_actConvertAll->setEnabled(n > 0);
    m_actMerge->setEnabled(n > 1);
}

// Follows the count of video files, which the manager reports separately from the item count.
void VideoMenuBarWidget::onVideoFileCountChanged(int n)
{
    m_actVideoEdit->setEnabled(n > 0);
}

void VideoMenuBarWidget::onMergeStatusChanged(bool on)
{
    m_actMerge->setChecked(on);
}

// Clip needs exactly one selected row; zero rows, or two or more, disable it.
void VideoMenuBarWidget::onVideoListSelectionChanged(QList<int> rows)
{
    m_actClip->setEnabled(rows.size() == 1);
}

// The status is stored so later row changes can be judged. A stopped player offers Play only if
// the list has a selected row.
void VideoMenuBarWidget::onPlayStatusChanged(int status)
{
    m_playStatus = status;
    setPlayControls(PlayControls::forStatus(status, m_listView && m_listView->firstSelectedRow() != -1));
}

void VideoMenuBarWidget::onActDoNothing()
{
    // Only stores the choice; the action group has already handled the check mark.
    VideoUserConfig::instance()->setPostTaskAction(0);
}

void VideoMenuBarWidget::onActExitApp()
{
    VideoUserConfig::instance()->setPostTaskAction(1);
}

void VideoMenuBarWidget::onActShutdownPC()
{
    VideoUserConfig::instance()->setPostTaskAction(2);
}
