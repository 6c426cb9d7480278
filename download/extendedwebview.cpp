/*
 * Keeps the embedded browser on its page. Every request for a new window is refused, and at most
 * one per user click or key press opens the fixed home page in the desktop browser instead. User
 * input is seen through an event filter, which event() installs on each child widget the engine
 * adds; the filter sets the flag that createWindow uses up.
 */
#include "download/extendedwebview.h"

#include <QChildEvent>
#include <QDesktopServices>

ExtendedWebView::ExtendedWebView(QWidget* parent)
    : QWebEngineView(parent)
{
}

QUrl ExtendedWebView::homePage()
{
    return QUrl(QStringLiteral("http://www.vantorelsoftware.com/"));
}

QWebEngineView* ExtendedWebView::createWindow(QWebEnginePage::WebWindowType type)
{
    // Without a preceding click or key press, the request opens nothing at all.
    if (!m_userActed) {
        qDebug("new window refused without a click = [%d]", int(type));
        return nullptr;
    }
    // Clearing the flag means one input opens at most one external window.
    m_userActed = false;
    qDebug("new window refused = [%d]", int(type));
    QDesktopServices::openUrl(homePage());
    return nullptr;
}

bool ExtendedWebView::event(QEvent* event)
{
    // The page's input arrives at a child widget the engine adds.
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool ExtendedWebView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_userActed = true;
    return QWebEngineView::eventFilter(watched, event);
}
