#include "app/mainwindow.h"

#include "app/ceventhandler.h"
#include "app/videomenubarwidget.h"
#include "app/videotitlebarwidget.h"
#include "app/videotoolbarwidget.h"
#include "config/videouserconfig.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videolistpopupmenu.h"
#include "joblist/videolistwidget.h"
#include "joblist/welcomewidget.h"
#include "panel/convertsource.h"
#include "panel/videoconvertwidget.h"
#include "preview/videoplayerscreen.h"
#include "preview/videoplayerwidget.h"
#include "profiles/customizedialog.h"
#include "profiles/profileedit.h"
#include "profiles/videoprofilemenuwidget.h"
#include "window/focusring.h"
#include "window/keyboardaccess.h"
#include "window/popupplacement.h"
#include "window/skinpalette.h"
#include "window/widgetenhancer.h"
#include "window/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    // The window may hide to the tray; a message box closed meanwhile must not
    // end the program. Quitting is always explicit (tray Exit, or close without a tray).
    QApplication::setQuitOnLastWindowClosed(false);
    setCursor(Qt::ArrowCursor);

    m_customizeDialog = new CustomizeDialog(nullptr);
    m_profileMenu = new VideoProfileMenuWidget(this);
    m_profileMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    SkinPalette::apply(m_profileMenu);
    m_profileMenu->hide();

    m_eventHandler = new CEventHandler(this);

    m_enhancer = WidgetEnhancer::attach(this, true, true);
    m_enhancer->setBorderImage(QStringLiteral(":/images/mainwindow/mainbkgnd.png"), 122, 5, 130, 5);

    setObjectName(QStringLiteral("mainWindow"));
    setStyleSheet(QStringLiteral("#mainWindow { border:0px; border-radius:4px;}"));

    setWindowFlags(Qt::FramelessWindowHint);
    resize(800, 600);

    buildContent();

    connect(m_profileMenu, &VideoProfileMenuWidget::clickedCustemized, this,
            &MainWindow::showProfileCustomizeDialog);
    // Whichever way the dialog was opened (popup or Tools menu), an accepted
    // change shows in the popup's categories.
    connect(m_customizeDialog, &QDialog::accepted, m_profileMenu, &VideoProfileMenuWidget::updateList);
    setWindowTitle(tr("Quillbeam"));
    // Without the file beside the program the application-wide icon stays.
    if (!QIcon(QStringLiteral("./app.ico")).isNull())
        setWindowIcon(QIcon(QStringLiteral("./app.ico")));
    // Placed before the first show, so the window manager maps it where it
    // belongs and popups opened early know where the window is.
    restorePlacement();
}

MainWindow::~MainWindow()
{
    savePlacement();
    delete m_customizeDialog;
}

void MainWindow::buildContent()
{
    m_titleBar = new VideoTitleBarWidget(m_eventHandler, this);
    m_listWidget = new VideoListWidget(this);
    m_toolBar = new VideoToolBarWidget(m_eventHandler, m_listWidget, this);
    auto* convertWidget = new VideoConvertWidget(m_listWidget, this);
    m_convertWidget = convertWidget;
    auto* menuBar = new VideoMenuBarWidget(m_eventHandler, m_listWidget, this);
    m_menuBar = menuBar;
    // Shortcuts of a hidden menu only work when the window holds the action too.
    addAction(menuBar->actConvertAll());
    connect(convertWidget->profileEdit(), &ProfileEdit::showPopupMenu, this, &MainWindow::popupProfileMenu);
    connect(convertWidget, &VideoConvertWidget::profileCustomizeRequested, this,
            &MainWindow::showProfileCustomizeDialog);
    connect(convertWidget, &VideoConvertWidget::progressShown, m_eventHandler,
            &CEventHandler::onConvertProgress);
    connect(convertWidget, &VideoConvertWidget::convertStatusChanged, this, [this](bool converting) {
        if (converting)
            return;
        m_eventHandler->onConvertProgress(-1);
        // The keyboard goes back to the list, not to a field whose text it could erase.
        if (isVisible())
            m_listWidget->setFocus(Qt::OtherFocusReason);
    });
    connect(convertWidget->openButton(), &QPushButton::clicked, m_eventHandler,
            &CEventHandler::onMenuToolOpenOutputDir);
    m_bottomSpacer = new QWidget(this);
    m_playerWidget = new VideoPlayerWidget(this);

    // The enhancer only sets the window's own cursor, so children that cover
    // it must not inherit a resize cursor from the border.
    for (QWidget* child :
         {static_cast<QWidget*>(m_playerWidget), static_cast<QWidget*>(m_titleBar),
          static_cast<QWidget*>(m_listWidget), m_toolBar, m_convertWidget, m_menuBar, m_bottomSpacer})
        child->setCursor(Qt::ArrowCursor);

    m_bottomSpacer->setFixedHeight(10);

    auto* header = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(5);
    headerLayout->addWidget(m_titleBar);
    headerLayout->addWidget(m_menuBar);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 5, 0, 2);
    middle->setSpacing(2);
    // Both grow with the window, so a maximised window shows a larger
    // picture instead of a tall, narrow preview beside a very wide list.
    middle->addWidget(m_listWidget, 3);
    middle->addWidget(m_playerWidget, 2);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(5, 5, 5, 5);
    mainLayout->addWidget(header);
    mainLayout->addSpacing(6);
    mainLayout->addWidget(m_toolBar);
    mainLayout->addLayout(middle, 1);
    mainLayout->addWidget(m_convertWidget);
    mainLayout->addWidget(m_bottomSpacer);

    m_listPopupMenu = new VideoListPopupMenu(m_listWidget, this);
    SkinPalette::apply(m_listPopupMenu);
    m_listWidget->setPopupMenu(m_listPopupMenu);
    connectListCommands();
    connectPlayer();
    connectKeyboard();
}

void MainWindow::connectKeyboard()
{
    KeyboardAccess::prepareEveryWindow();
    FocusRing::install();
    KeyboardAccess::prepare(this);
    // Tab goes the way the eye reads the window: title bar, tool bar, list,
    // preview, then the conversion panel.
    KeyboardAccess::chainTabOrder({m_titleBar, m_toolBar, m_listWidget, m_playerWidget, m_convertWidget});

    auto* menuBar = static_cast<VideoMenuBarWidget*>(m_menuBar);
    QList<QObject*> altKeys;
    for (QAction* action : menuBar->actions())
        altKeys.append(action);
    for (QWidget* panel : {m_toolBar, m_convertWidget}) {
        for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
            altKeys.append(button);
        for (QLabel* label : panel->findChildren<QLabel*>())
            altKeys.append(label);
    }
    KeyboardAccess::assignMnemonics(altKeys);

    // The menus are closed most of the time; the window holds their shortcuts too.
    for (QAction* action : {menuBar->actAddFile(), menuBar->actExit(), menuBar->actHelpContents()})
        addAction(action);
    auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenus, &QShortcut::activated, menuBar, [menuBar] {
        const QList<QAction*> menus = menuBar->actions();
        if (!menus.isEmpty())
            menuBar->setActiveAction(menus.first());
    });
}

void MainWindow::connectListCommands()
{
    CEventHandler* handler = m_eventHandler;
    connect(m_listPopupMenu->clipAction(), &QAction::triggered, handler, &CEventHandler::onMenuEditTrim);
    connect(m_listPopupMenu->editEffectAction(), &QAction::triggered, handler,
            &CEventHandler::onMenuEditVideoEdit);
    connect(m_listPopupMenu->clearAllAction(), &QAction::triggered, handler,
            &CEventHandler::onMenuEditClearAll);
    connect(m_listPopupMenu->fileInformationAction(), &QAction::triggered, handler,
            &CEventHandler::onMenuFileFileProperty);
    connect(m_listPopupMenu->moveUpAction(), &QAction::triggered, handler, &CEventHandler::onMenuVideoMoveUp);
    connect(m_listPopupMenu->moveDownAction(), &QAction::triggered, handler,
            &CEventHandler::onMenuVideoMoveDown);
    connect(m_listPopupMenu->convertAction(), &QAction::triggered, handler,
            &CEventHandler::onMenuConvertSelected);
    connect(m_listWidget->welcomeWidget(), &WelcomeWidget::addFilesClicked, handler,
            &CEventHandler::onMenuFileAddFile);
    connect(m_listWidget->welcomeWidget(), &WelcomeWidget::addFolderClicked, handler,
            &CEventHandler::onMenuFileAddFolder);
}

void MainWindow::connectPlayer()
{
    VideoPlayerWidget* player = m_playerWidget;
    CEventHandler* handler = m_eventHandler;
    player->setCurrentRowProvider([list = m_listWidget] { return list->firstSelectedRow(); });
    connect(m_listWidget, &VideoListWidget::currentItemChanged, player,
            &VideoPlayerWidget::onVideoListCurrentItemChanged);
    connect(m_listWidget, &VideoListWidget::playRequested, player, &VideoPlayerWidget::startPlay);

    auto* menuBar = static_cast<VideoMenuBarWidget*>(m_menuBar);
    auto* toolBar = static_cast<VideoToolBarWidget*>(m_toolBar);
    connect(player, &VideoPlayerWidget::playStatusChanged, menuBar, &VideoMenuBarWidget::onPlayStatusChanged);
    connect(player, &VideoPlayerWidget::playStatusChanged, toolBar, &VideoToolBarWidget::onPlayStatusChanged);
    connect(menuBar->actPlay(), &QAction::triggered, player, &VideoPlayerWidget::onBtnStartClick);
    connect(menuBar->actPause(), &QAction::triggered, player, &VideoPlayerWidget::onBtnPauseClick);
    connect(menuBar->actStop(), &QAction::triggered, player, &VideoPlayerWidget::onBtnStopClick);
    connect(toolBar->startButton(), &QPushButton::clicked, player, &VideoPlayerWidget::onBtnStartClick);
    connect(toolBar->pauseButton(), &QPushButton::clicked, player, &VideoPlayerWidget::onBtnPauseClick);
    connect(toolBar->stopButton(), &QPushButton::clicked, player, &VideoPlayerWidget::onBtnStopClick);

    connect(player->actSnapshot(), &QAction::triggered, handler, &CEventHandler::onSnapshot);
    connect(player->actOpenSnapshotFolder(), &QAction::triggered, handler,
            &CEventHandler::onOpenSnapshotFolder);
    connect(player->actChangeSnapshotFolder(), &QAction::triggered, handler,
            &CEventHandler::onChangeSnapshotFolder);
    connect(player->actSnapshotJpeg(), &QAction::triggered, handler, &CEventHandler::onSnapshotFormatJpeg);
    connect(player->actSnapshotBmp(), &QAction::triggered, handler, &CEventHandler::onSnapshotFormatBmp);
}

void MainWindow::popupProfileMenu()
{
    // The tool tips give the rates the selected entry would get.
    const EncodeSource source = encodeSourceAt(m_listWidget ? m_listWidget->firstSelectedRow() : -1);
    m_profileMenu->setSource(source.size, source.frameRate);
    PopupPlacement::showBeside(m_profileMenu,
                               qobject_cast<VideoConvertWidget*>(m_convertWidget)->profileEdit());
}

void MainWindow::showProfileCustomizeDialog()
{
    m_customizeDialog->exec();
}

void MainWindow::restorePlacement()
{
    VideoUserConfig* config = VideoUserConfig::instance();
    const QScreen* target = WindowPlacement::screenNamed(config->mainWindowScreen());
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    const QRect saved = config->mainWindowGeometry(target->name());
    const QRect wanted =
        saved.isValid() ? saved : WindowPlacement::centred(size().expandedTo(minimumSizeHint()), area);
    setGeometry(WindowPlacement::keptInside(wanted, area, minimumSizeHint()));
    m_normalGeometry = geometry();
    m_restoreMaximized = saved.isValid() && config->mainWindowMaximized(target->name());
}

void MainWindow::savePlacement()
{
    const QScreen* shown = screen();
    if (!m_everShown || !shown)
        return;
    const bool maximized = isMaximized();
    QRect normal = geometry();
    if (maximized)
        normal = m_normalGeometry.isValid() ? m_normalGeometry : normalGeometry();
    VideoUserConfig::instance()->setMainWindowPlacement(shown->name(), normal, maximized);
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Some X11 window managers report where a reparented window is only once it
    // moves; until then, at fractional scales, menus and popups open offset by
    // the window's position. A move there and back after the first paint
    // makes them report it.
    if (event->type() == QEvent::Paint && !m_placeConfirmed && !isMaximized()
        && QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_placeConfirmed = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QPoint at = pos();
                move(at + QPoint(1, 0));
                move(at);
            },
            Qt::QueuedConnection);
    }
    // A repaint of the window shows the preview's last picture again.
    if (event->type() == QEvent::UpdateRequest && m_playerWidget && m_playerWidget->screen())
        FFP_TestAndRefresh(m_playerWidget->screen()->windowId());
    return handled;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again from the tray or from minimised, the window stays where it was.
    if (m_everShown)
        return;
    m_everShown = true;
    if (m_restoreMaximized)
        QMetaObject::invokeMethod(
            this, [this] { setMaximized(true); }, Qt::QueuedConnection);
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        savePlacement();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close (its Alt+F4 or close command) hides to the
    // tray like the title bar's close button.
    if (event->spontaneous()) {
        event->ignore();
        m_eventHandler->onCloseMainWindow();
        return;
    }
    // A running conversion is stopped first, or the close is refused.
    auto* convertWidget = qobject_cast<VideoConvertWidget*>(m_convertWidget);
    if (convertWidget && !convertWidget->confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::setMaximized(bool maximized)
{
    // The frameless window gets no help from every window manager, so the
    // work area (screen minus panels) is filled here. The normal geometry is
    // kept first: some platforms resize the window before the state change
    // reaches it, and apply a new geometry only once the state has settled.
    if (maximized && !isMaximized())
        m_normalGeometry = geometry();
    if (maximized)
        showMaximized();
    else
        showNormal();
    QMetaObject::invokeMethod(
        this,
        [this, maximized] {
            const QScreen* shown = screen();
            if (maximized && shown)
                setGeometry(shown->availableGeometry());
            else if (!maximized && m_normalGeometry.isValid())
                setGeometry(m_normalGeometry);
        },
        Qt::QueuedConnection);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The state may also change from outside (window manager, a second
    // start); the platform settles it only after this event on some systems.
    if (event->type() == QEvent::WindowStateChange) {
        QMetaObject::invokeMethod(
            this, [this] { m_titleBar->setMaximizedState(isMaximized()); }, Qt::QueuedConnection);
    }
}
