#pragma once

#include <QUrl>
#include <QWebEngineView>

// The download dialog's browser. A page that asks for another window (a
// pop-up, a link with a new-window target) gets the maker's home page in the
// desktop's browser instead, so the embedded view never leaves the page.
class ExtendedWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ExtendedWebView(QWidget* parent = nullptr);

    static QUrl homePage();

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
};
