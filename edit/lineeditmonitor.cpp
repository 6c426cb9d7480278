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
    if (m_lineEdit)
        m_lineEdit->removeEventFilter(this);
    m_lineEdit = lineEdit;
    if (lineEdit)
        lineEdit->installEventFilter(this);
}

void LineEditMonitor::timeout()
{
    if (!m_lineEdit || !m_lineEdit->isEnabled())
        return;
    const QString text = m_lineEdit->text();
    if (text == m_lastText)
        return;
    m_lastText = text;
    emit textChanged(text, m_lineEdit);
}

bool LineEditMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lineEdit) {
        if (event->type() == QEvent::FocusIn) {
            m_timer.start();
        } else if (event->type() == QEvent::FocusOut) {
            m_timer.stop();
            timeout();
        }
    }
    return QObject::eventFilter(watched, event);
}
