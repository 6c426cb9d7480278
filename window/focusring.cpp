/*
 * A single application-wide event filter sees every focus change and draws a transparent frame
 * around a button or slider that got focus through Tab, Backtab or a shortcut. The frame is a
 * sibling of its target: it is created in the target's parent and reparented when focus passes to
 * a widget under another parent. follow() records the target and chooses the frame's parent, and
 * place() sizes, shows and raises the frame. The filter reruns place() whenever the target moves,
 * resizes, shows or hides.
 */
#include "window/focusring.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Set once by install(); the static target() reads the frame and the target through it.
FocusRing* s_ring = nullptr;

// Drawn over the skin around the target; it never takes the mouse or the keyboard.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("focusRing"));
        // A parent's style sheet must not give the frame a background.
        setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Two colours, so the ring shows on the light and on the dark parts of the skin.
        painter.setPen(QPen(QColor(0x1C, 0x58, 0xA4), 2));
        // Inset by 1 so the 2 px pen stays inside the widget; the dotted ring sits 2.5 px in,
        // inside the solid one.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
        painter.setPen(QPen(QColor(0xFF, 0xC4, 0x2E), 1, Qt::DotLine));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    }
};

bool wantsRing(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

bool fromKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

FocusRing::FocusRing(QObject* parent) : QObject(parent) {}

void FocusRing::install()
{
    if (s_ring || !qApp)
        return;
    s_ring = new FocusRing(qApp);
    qApp->installEventFilter(s_ring);
}

QWidget* FocusRing::target()
{
    if (!s_ring || !s_ring->m_frame || s_ring->m_frame->isHidden())
        return nullptr;
    return s_ring->m_target;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus arriving at any widget moves the ring: a click, or a target that is not a
            // button or slider, passes null and hides it.
            follow(wantsRing(widget) && fromKeyboard(reason) ? widget : nullptr);
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_target)
            follow(nullptr);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_target)
            place();
        break;
    default:
        break;
    }
    // Returns false so every event still reaches its receiver.
    return false;
}

void FocusRing::follow(QWidget* widget)
{
    m_target = widget;
    if (!widget || !widget->parentWidget()) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    if (!m_frame)
        m_frame = new FocusFrame(widget->parentWidget());
    else if (m_frame->parentWidget() != widget->parentWidget())
        m_frame->setParent(widget->parentWidget());
    place();
}

void FocusRing::place()
{
    if (!m_frame)
        return;
    if (!m_target || !m_target->isVisible()) {
        m_frame->hide();
        return;
    }
    // Around the target where its parent leaves room, over its edge where it does not.
    const QRect wanted = m_target->geometry().adjusted(-2, -2, 2, 2);
    // Clipped to the parent's rectangle, so a target at its parent's edge gets the frame drawn
    // over its own border on that side.
    m_frame->setGeometry(wanted.intersected(m_target->parentWidget()->rect()));
    m_frame->show();
    m_frame->raise();
}
