#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps the program to one instance per user: the first instance listens on a
// local server, a later start finds it by connecting, hands over the files of
// its command line and ends.
class EnvChecker : public QObject
{
    Q_OBJECT
public:
    EnvChecker() = default;
    ~EnvChecker() override;

    // When another instance answers, files (absolute paths) are sent to it
    // before this returns false.
    bool isFirstInstance(const QString& key, const QStringList& files = {});

    // Where the local server of a key lives: in the user's runtime folder, so
    // two users of one machine never see each other's instance.
    static QString serverName(const QString& key);

signals:
    // Files a later start was given; emitted once its connection closes.
    void filesReceived(const QStringList& files);

public slots:
    void newConnection();

private:
    void readFiles(QLocalSocket* connection);

    QLocalServer* m_server = nullptr;
    QLocalSocket* m_socket = nullptr;
};
