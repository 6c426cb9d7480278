/*
 * Keeps one instance per user over a local socket. isFirstInstance first connects to the key's
 * server; if it gets an answer, it writes the encoded file list there and returns false. With no
 * answer, it removes any stale socket name, listens, and returns true. Each incoming connection is
 * buffered until the sender disconnects, then its files are decoded and emitted, and the main
 * window is restored and raised.
 */
#include "app/envchecker.h"

#include "config/videouserconfig.h"
#include "util/handoverfiles.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {
// The probe waits half a second for an answer, and each wait for written bytes during the
// hand-over allows two seconds.
const int kProbeTimeoutMs = 500;
const int kHandOverTimeoutMs = 2000;
} // namespace

EnvChecker::~EnvChecker()
{
    delete m_socket;
    delete m_server;
}

QString EnvChecker::serverName(const QString& key)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder, the bare key is passed to Qt as the server name.
    return runtime.isEmpty() ? key : QDir(runtime).filePath(key);
}

bool EnvChecker::isFirstInstance(const QString& key, const QStringList& files)
{
    const QString name = serverName(key);
    // The socket is created once and reused by later calls.
    if (!m_socket)
        m_socket = new QLocalSocket;
    m_socket->connectToServer(name, QIODevice::ReadWrite);
    if (m_socket->waitForConnected(kProbeTimeoutMs)) {
        const QByteArray data = HandOverFiles::encode(files);
        if (!data.isEmpty()) {
            m_socket->write(data);
            // One waitForBytesWritten may flush only part of the data, so the loop waits until
            // nothing is left to write or a wait times out.
            while (m_socket->bytesToWrite() > 0) {
                if (!m_socket->waitForBytesWritten(kHandOverTimeoutMs)) {
                    qDebug("files not handed over = [%s]", qPrintable(m_socket->errorString()));
                    break;
                }
            }
        }
        // The socket disconnects whether or not every byte was sent; false tells the caller
        // another instance is running.
        m_socket->disconnectFromServer();
        return false;
    }
    // A second call after this process already listens returns true without listening again.
    if (m_server)
        return true;

    m_server = new QLocalServer;
    connect(m_server, &QLocalServer::newConnection, this, &EnvChecker::newConnection);
    // Nobody answered, so a socket file left there belongs to an instance that
    // crashed; without removing it every later start would fail to listen.
    QLocalServer::removeServer(name);
    // A failed listen is only logged. This process still runs as the first instance, but later
    // starts will not find it.
    if (!m_server->listen(name))
        qDebug("single instance listen failed = [%s]", qPrintable(m_server->errorString()));
    return true;
}

void EnvChecker::newConnection()
{
    // The connection itself asks for the window; files may follow on it.
    while (QLocalSocket* pending = m_server->nextPendingConnection())
        readFiles(pending);

    // The window is brought forward for every connection, even one that carries no files.
    QWidget* window = VideoUserConfig::instance()->mainWindow();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
}

void EnvChecker::readFiles(QLocalSocket* connection)
{
    connect(connection, &QLocalSocket::readyRead, this, [connection] {
        // Nothing is read here; data stays buffered until the end, and a buffer larger than
        // HandOverFiles::MaxBytes aborts the connection.
        if (connection->bytesAvailable() > HandOverFiles::MaxBytes) {
            qDebug("hand-over too long = [%lld]", connection->bytesAvailable());
            connection->abort();
        }
    });
    // The sender closes the connection once everything is written.
    auto finish = [this, connection] {
        const QStringList files = HandOverFiles::decode(connection->readAll());
        // Both lambdas are detached from this receiver before the socket is scheduled for
        // deletion, so neither runs on it again.
        connection->disconnect(this);
        connection->deleteLater();
        if (!files.isEmpty())
            emit filesReceived(files);
    };
    connect(connection, &QLocalSocket::disconnected, this, finish);
    // A sender that closed before the signal was connected would never emit disconnected here, so
    // its data is read at once.
    if (connection->state() == QLocalSocket::UnconnectedState)
        finish();
}
