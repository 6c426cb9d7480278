#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

// Watches the requests of the download dialog's browser and reports those
// that fetch media: what a <video> element loads and the playlists or files a
// player script requests. Nothing is changed or blocked.
class MediaRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using Listener = std::function<void(const QUrl&)>;
    explicit MediaRequestInterceptor(Listener listener, QObject* parent = nullptr);

    // May run off the GUI thread, depending on the web engine.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    Listener m_listener;
};
