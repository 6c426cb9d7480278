/*
 * Checks one line edit every two seconds while it has focus, and once more when focus leaves. It
 * emits the text only when it differs from the last text reported. Focus events reach it through
 * the event filter that monitor() installs.
 */
#include "edit/lineeditmonitor.h"

#include <QEvent>
#include <QLineEdit>

LineEditMonitor::LineEditMonitor(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(2000);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &LineEditMonitor::timeout);
}

void LineEditMonitor::monitor(QLineEdit* lineEdit)
{
    // The previous edit's filter is removed and the timer stopped first, so one edit at most is
    // watched; passing null just stops watching.
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_timer.stop();
    m_watched = lineEdit;
    if (lineEdit)
        lineEdit->installEventFilter(this);
}

QLineEdit* LineEditMonitor::lineEdit() const
{
    return qobject_cast<QLineEdit*>(m_watched.data());
}

void LineEditMonitor::timeout()
{
    QLineEdit* edit = lineEdit();
    // A disabled edit reports nothing, and its text is not taken as reported either.
    if (!edit || !edit->isEnabled())
        return;
    const QString text = edit->text();
    if (text == m_lastText)
        return;
    m_lastText = text;
    emit textChanged(text, edit);
}

bool LineEditMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched.data() && lineEdit()) {
        if (event->type() == QEvent::FocusIn) {
            m_timer.start();
        } else if (event->type() == QEvent::FocusOut) {
            m_timer.stop();
            timeout();
        }
    }
    // No event is swallowed, so the line edit still gets its own focus handling.
    return QObject::eventFilter(watched, event);
}
