#include "download/extendedwebview.h"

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
    qDebug("new window refused = [%d]", int(type));
    QDesktopServices::openUrl(homePage());
    return nullptr;
}
