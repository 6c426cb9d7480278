/*
 * Builds the window's custom title bar: a logo, a title and four push buttons whose normal, hover
 * and pressed pictures come from Qt style sheets. Settings and close clicks go straight to the
 * command handler, and minimise goes to the parent widget. Maximise goes through onMaxClicked,
 * which calls MainWindow::setMaximized when the top-level window is a MainWindow and otherwise
 * uses QWidget's own show calls. The maximise button is checkable and its check mark stands for
 * the maximised state, so a click or a left double-click on the bar flips it first and the window
 * then follows.
 */
#include "app/videotitlebarwidget.h"

#include "app/ceventhandler.h"
#include "app/mainwindow.h"
#include "window/skinpicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString stateSheet(const QString& normal, const QString& hover, const QString& pressed)
{
    return QStringLiteral("QPushButton{border-image: url(%1);} QPushButton:hover{border-image: url(%2);}"
                          " QPushButton:pressed{border-image: url(%3);}")
        .arg(normal, hover, pressed);
}

} // namespace

VideoTitleBarWidget::VideoTitleBarWidget(CEventHandler* handler, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("titleBar"));

    m_lbLogo = new QLabel(this);
    m_lbLogo->setObjectName(QStringLiteral("lbLogo"));
    m_lbLogo->setFixedSize(26, 29);
    m_lbLogo->setPixmap(SkinPicture::load(QStringLiteral(":/images/logo.png")));

    m_lbTitle = new QLabel(tr("Quillbeam"), this);
    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    m_lbTitle->setStyleSheet(QStringLiteral("color: white;"));

    m_btnSettings = makeButton(QStringLiteral("btnSettings"),
                               stateSheet(QStringLiteral(":/images/mainwindow/btn_settings_normal.png"),
                                          QStringLiteral(":/images/mainwindow/btn_settings_hover.png"),
                                          QStringLiteral(":/images/mainwindow/btn_settings_pressed.png")));
    m_btnMinimize = makeButton(QStringLiteral("btnMinimize"),
                               stateSheet(QStringLiteral(":/images/mainwindow/icon_minimize.png"),
                                          QStringLiteral(":/images/mainwindow/icon_minimize_hover.png"),
                                          QStringLiteral(":/images/mainwindow/icon_minimize_on.png")));
    // The appended :checked rules give the maximised state its own three pictures. Each carries an
    // extra pseudo-state, so while checked they outrank the plain hover and pressed rules.
    m_btnMaximize = makeButton(
        QStringLiteral("btnMaximize"),
        stateSheet(QStringLiteral(":/images/mainwindow/icon_max_normal.png"), QStringLiteral(":/images/mainwindow/icon_max_hover.png"),
                   QStringLiteral(":/images/mainwindow/icon_max_pressed.png"))
            + QStringLiteral(" QPushButton:checked{border-image: url(%1);} QPushButton:checked:hover{border-image:"
                             " url(%2);} QPushButton:checked:pressed{border-image: url(%3);}")
                  .arg(QStringLiteral(":/images/mainwindow/icon_max_checked_normal.png"), QStringLiteral(":/images/mainwindow/icon_max_checked_hover.png"),
                       QStringLiteral(":/images/mainwindow/icon_max_checked_pressed.png")));
    // Being checkable makes clicked(bool) carry the new state, and onMaxClicked receives that
    // state as its argument.
    m_btnMaximize->setCheckable(true);
    m_btnClose = makeButton(QStringLiteral("btnClose"),
                            stateSheet(QStringLiteral(":/images/common/sys_quit_normal.png"), QStringLiteral(":/images/common/sys_quit_hover.png"),
                                       QStringLiteral(":/images/common/sys_quit_pressed.png")));
    // The shortcut clicks the button, so Alt+F4 takes the same path as a mouse click, to
    // onCloseMainWindow.
    m_btnClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    m_btnSettings->setToolTip(tr("Settings"));
    m_btnMinimize->setToolTip(tr("Minimize"));
    m_btnMaximize->setToolTip(tr("Maximize"));
    m_btnClose->setToolTip(tr("Close"));

    connect(m_btnSettings, &QPushButton::clicked, handler, &CEventHandler::onMenuToolSettings);
    // This minimises the parent that was passed in, not window(), so the bar must sit directly in
    // the window it controls.
    connect(m_btnMinimize, &QPushButton::clicked, parent, &QWidget::showMinimized);
    connect(m_btnMaximize, &QPushButton::clicked, this, &VideoTitleBarWidget::onMaxClicked);
    connect(m_btnClose, &QPushButton::clicked, handler, &CEventHandler::onCloseMainWindow);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    buttons->addWidget(m_btnSettings);
    buttons->addWidget(m_btnMinimize);
    buttons->addWidget(m_btnMaximize);
    buttons->addWidget(m_btnClose);
    // The trailing stretch pins the button row to the top of the bar, whatever its height.
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->addLayout(buttons);
    buttonColumn->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Both labels get stretch factor 1 and share the spare width, while the button column keeps
    // its natural size at the right.
    row->addWidget(m_lbLogo, 1, Qt::AlignBottom);
    row->addWidget(m_lbTitle, 1, Qt::AlignVCenter);
    row->addLayout(buttonColumn);
}

// NoFocus keeps a click on the bar from taking keyboard focus away from the widget that has it.
QPushButton* VideoTitleBarWidget::makeButton(const QString& objectName, const QString& styleSheet)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setFixedSize(30, 21);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(styleSheet);
    return button;
}

void VideoTitleBarWidget::setMaximizedState(bool maximized)
{
    m_btnMaximize->setChecked(maximized);
}

void VideoTitleBarWidget::onMaxClicked(bool checked)
{
    // qobject_cast returns null for any other kind of top-level window, which then falls back to
    // the plain show calls.
    if (auto* mainWindow = qobject_cast<MainWindow*>(window()))
        mainWindow->setMaximized(checked);
    else if (checked)
        window()->showMaximized();
    else
        window()->showNormal();
}

void VideoTitleBarWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button toggles maximise; other buttons get QWidget's default handling.
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // setChecked emits toggled but not clicked, so onMaxClicked is called directly to change the
    // window itself.
    const bool maximize = !m_btnMaximize->isChecked();
    m_btnMaximize->setChecked(maximize);
    onMaxClicked(maximize);
}
