/*
 * TestHttpServer listens on a free loopback port and answers each connection once. It buffers
 * bytes until the blank line that ends the headers, then answer() looks the path up among exact
 * routes first, then among folder prefixes in the order they were added, and otherwise answers
 * 404. Every answer carries Connection: close; the body is then sent whole, trickled on a 50 ms
 * timer, or repeated as endless chunks. The path and lower-cased headers of each request are
 * appended to the public lists in arrival order, so a test can match them by index. Everything
 * runs on the event loop of the creating thread, so that loop must be running for requests to be
 * answered.
 */
#include "tests/download/testhttpserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

TestHttpServer::TestHttpServer()
{
    // Port 0 lets the system pick a free port; url() reads the chosen one back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

QUrl TestHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void TestHttpServer::page(const QString& path, const QByteArray& html)
{
    Route route;
    route.body = html;
    setRoute(path, route);
}

void TestHttpServer::serveFolder(const QString& prefix, const QString& dir, int bytesPerTick)
{
    // Appended, so when several prefixes match the one added first is tried first.
    m_folders.append({prefix, {dir, bytesPerTick}});
}

void TestHttpServer::redirect(const QString& path, const QString& target, int status)
{
    Route route;
    route.status = status;
    route.headers.append({"Location", target.toUtf8()});
    setRoute(path, route);
}

void TestHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Shared by the lambda's copies, because a request may arrive over several readyRead
        // signals.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            // The "answered" property keeps any later data on the same socket, such as a request
            // body, from producing a second reply.
            if (buffer->contains("\r\n\r\n") && !socket->property("answered").toBool()) {
                socket->setProperty("answered", true);
                answer(socket, *buffer);
            }
        });
    }
}

void TestHttpServer::answer(QTcpSocket* socket, const QByteArray& request)
{
    // Only the header block is parsed; splitting on '\n' leaves a trailing '\r' on each line,
    // which trimmed() removes.
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const bool head = first.value(0) == "HEAD";
    // QUrl::path() fully decodes, so "/dl/..%2F..%2Fescape.mp4" is looked up as
    // "/dl/../../escape.mp4".
    const QString path = QUrl(QString::fromUtf8(first.value(1))).path();
    QHash<QByteArray, QByteArray> headers;
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        // Lines with no colon, or with the colon first, are skipped; names are lower-cased, so
        // lookups use "referer", "user-agent" and so on.
        if (colon > 0)
            headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Logged before lookup, so requests answered 404 are recorded too.
    requestedPaths.append(path);
    requestHeaders.append(headers);

    Route route;
    bool found = false;
    // Exact routes win over folders, so a test can override a single file under a served prefix.
    if (m_routes.contains(path)) {
        route = m_routes.value(path);
        found = true;
    } else {
        for (const auto& folder : m_folders) {
            if (!path.startsWith(folder.first))
                continue;
            const QString name = path.mid(folder.first.size());
            const QString file = QDir(folder.second.first).filePath(name);
            // A name holding ".." or not naming a regular file moves on to the next folder rather
            // than failing.
            if (name.contains(QLatin1String("..")) || !QFileInfo(file).isFile())
                continue;
            route.file = file;
            route.bytesPerTick = folder.second.second;
            const QString suffix = QFileInfo(file).suffix().toLower();
            // The type comes from the lower-cased suffix, so "CLIP.MP4" is still served as
            // video/mp4.
            route.contentType = suffix == QLatin1String("mp4")    ? "video/mp4"
                : suffix == QLatin1String("webm")                 ? "video/webm"
                : suffix == QLatin1String("m3u8")                 ? "application/vnd.apple.mpegurl"
                : suffix == QLatin1String("ts")                   ? "video/mp2t"
                : suffix == QLatin1String("js")                   ? "application/javascript"
                                                                  : "application/octet-stream";
            found = true;
            break;
        }
    }
    // No route and no matching folder file gives a 404 with a small HTML page.
    if (!found) {
        route.status = 404;
        route.body = "<html><head><title>Not Found</title></head><body>No such page</body></html>";
    }
    // A file route replaces the body with the file's whole content, read at answer time.
    QByteArray body = route.body;
    if (!route.file.isEmpty()) {
        QFile file(route.file);
        file.open(QIODevice::ReadOnly);
        body = file.readAll();
    }
    // The reason phrase is always "X"; clients are expected to go by the status number.
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
    reply += "Content-Type: " + route.contentType + "\r\n";
    // Endless routes are chunked and announce no length; the others announce announcedLength when
    // set, so a route can claim 10 TB while sending a small body.
    if (route.endless)
        reply += "Transfer-Encoding: chunked\r\n";
    else
        reply += "Content-Length: " +
                 QByteArray::number(route.announcedLength >= 0 ? route.announcedLength : body.size()) +
                 "\r\n";
    reply += "Connection: close\r\n";
    for (const auto& header : route.headers)
        reply += header.first + ": " + header.second + "\r\n";
    reply += "\r\n";
    socket->write(reply);
    // A HEAD request gets the headers only and the connection is closed.
    if (head) {
        socket->disconnectFromHost();
        return;
    }
    if (route.endless) {
        // One chunk is the size in hex, CRLF, the body and CRLF; a 64 KiB body gives the size line
        // "10000".
        const QByteArray chunk = QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n";
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, chunk] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            // Every 5 ms the queue is refilled until it holds four chunks, so the stream never
            // runs dry and the buffer does not grow without limit.
            while (socket->bytesToWrite() < 4 * chunk.size())
                socket->write(chunk);
        });
        timer->start(5);
        return;
    }
    // Without throttling the whole body is written at once and the connection closed after it.
    if (route.bytesPerTick <= 0) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    auto* timer = new QTimer(socket);
    // The offset is shared by every tick; at 4000 bytes per tick every 50 ms the body flows at
    // 80,000 bytes a second.
    auto offset = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, offset, step = route.bytesPerTick] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(body.mid(*offset, step));
        *offset += step;
        // The last slice may be shorter than a step because mid() stops at the end; the connection
        // closes once the offset passes the size.
        if (*offset >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(50);
}
