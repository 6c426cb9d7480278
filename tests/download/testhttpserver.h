#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for the capture tests: fixed answers
// per path, files from a folder, redirects, error statuses, extra headers and
// throttled, endless or wrongly announced bodies. Runs in the thread that creates it.
class TestHttpServer : public QObject
{
public:
    struct Route
    {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QString file;                                 // body read from this file instead
        QList<QPair<QByteArray, QByteArray>> headers; // e.g. Location, Content-Disposition
        int bytesPerTick = 0;                         // > 0: the body trickles, this much every 50 ms
        qint64 announcedLength = -1;                  // >= 0: the Content-Length sent, whatever the body
        bool endless = false;                         // a chunked body of `body` repeated without end
    };

    TestHttpServer();

    QUrl url(const QString& path) const;
    void setRoute(const QString& path, const Route& route) { m_routes.insert(path, route); }
    void page(const QString& path, const QByteArray& html);
    // Every file of `dir` under `prefix` ("/media/"), typed by its ending.
    void serveFolder(const QString& prefix, const QString& dir, int bytesPerTick = 0);
    void redirect(const QString& path, const QString& target, int status = 302);

    QStringList requestedPaths;
    QList<QHash<QByteArray, QByteArray>> requestHeaders;

private:
    void onConnection();
    void answer(QTcpSocket* socket, const QByteArray& request);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QList<QPair<QString, QPair<QString, int>>> m_folders;
};
