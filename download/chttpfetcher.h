#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Blocking HTTP for the capture thread: each call runs its own event loop
// until the transfer ends, the stop flag is raised or the server stays silent
// longer than the timeout. Redirects are followed up to a bound and never from
// https to http. Lives and is used on one (worker) thread.
class CHttpFetcher
{
public:
    struct Response
    {
        bool ok = false;            // a 2xx answer that arrived completely (or whose headers did, for headers())
        bool stopped = false;
        int status = 0;
        QUrl finalUrl;
        QByteArray contentType;
        QByteArray contentDisposition;
        qint64 contentLength = -1;
        QByteArray body;
        QString error;
    };

    CHttpFetcher(const std::atomic<bool>& stop, const QByteArray& userAgent,
                 std::function<QList<QNetworkCookie>()> cookies);
    ~CHttpFetcher();

    static const int MaxRedirects = 8;
    static const int TimeoutMs = 20000;

    // The whole body, refused (ok false) beyond maxBytes.
    Response fetch(const QUrl& url, const QUrl& referrer, qint64 maxBytes);
    // Only the answer's headers; the transfer is dropped once they are in.
    Response headers(const QUrl& url, const QUrl& referrer);
    // Streams a media body into `path`; `progress` gets (received, total).
    // Text answers (pages, error pages) are refused before anything is kept.
    Response download(const QUrl& url, const QUrl& referrer, const QString& path,
                      const std::function<void(qint64, qint64)>& progress);

    // "Cookie" header value for another client (the stream demuxer).
    QByteArray cookieHeader(const QUrl& url);
    QByteArray userAgent() const { return m_userAgent; }

private:
    enum class Mode { Body, Headers, File };
    Response run(const QUrl& url, const QUrl& referrer, Mode mode, qint64 maxBytes, const QString& path,
                 const std::function<void(qint64, qint64)>& progress);
    QNetworkRequest makeRequest(const QUrl& url, const QUrl& referrer);
    void refreshCookies();

    const std::atomic<bool>& m_stop;
    QByteArray m_userAgent;
    std::function<QList<QNetworkCookie>()> m_cookies;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
