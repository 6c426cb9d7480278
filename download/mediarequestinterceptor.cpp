/*
 * Passes the address of each http or https request that loads media, or whose path ends in a known
 * file, playlist or manifest ending, to the listener given at construction; the listener runs on
 * whichever thread calls interceptRequest.
 */
#include "download/mediarequestinterceptor.h"

#include "download/mediaaddress.h"

MediaRequestInterceptor::MediaRequestInterceptor(Listener listener, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_listener(std::move(listener))
{
}

void MediaRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    // Segments (.ts, .m4s) come as XHR too; only whole files and playlists count.
    const bool media = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMedia
                       || MediaAddress::kindOf(url) != MediaAddress::Kind::None;
    if (media && m_listener) {
        qDebug("media request seen = [%s]", qPrintable(url.toString()));
        m_listener(url);
    }
}
