#pragma once

#include <QUrl>
#include <QWebEngineView>

// The download dialog's browser. A page that asks for another window (a
// pop-up, a link with a new-window target) gets the maker's home page in the
// desktop's browser instead, so the embedded view never leaves the page; and
// only once per click or key press of the user, so a page cannot flood the
// desktop with windows.
class ExtendedWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ExtendedWebView(QWidget* parent = nullptr);

    static QUrl homePage();

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_userActed = false;
};
