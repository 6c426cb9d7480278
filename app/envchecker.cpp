#include "app/envchecker.h"

#include "config/videouserconfig.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {
const int kProbeTimeoutMs = 500;
}

EnvChecker::~EnvChecker()
{
    delete m_socket;
    delete m_server;
}

QString EnvChecker::serverName(const QString& key)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? key : QDir(runtime).filePath(key);
}

bool EnvChecker::isFirstInstance(const QString& key)
{
    const QString name = serverName(key);
    if (!m_socket)
        m_socket = new QLocalSocket;
    m_socket->connectToServer(name, QIODevice::ReadWrite);
    if (m_socket->waitForConnected(kProbeTimeoutMs))
        return false;
    if (m_server)
        return true;

    m_server = new QLocalServer;
    connect(m_server, &QLocalServer::newConnection, this, &EnvChecker::newConnection);
    // Nobody answered, so a socket file left there belongs to an instance that
    // crashed; without removing it every later start would fail to listen.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name))
        qDebug("single instance listen failed = [%s]", qPrintable(m_server->errorString()));
    return true;
}

void EnvChecker::newConnection()
{
    // The connection itself is the message; drop it so descriptors don't pile up.
    while (QLocalSocket* pending = m_server->nextPendingConnection())
        pending->deleteLater();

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
