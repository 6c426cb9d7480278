#pragma once

#include <QObject>

class QLocalServer;
class QLocalSocket;

// Keeps the program to one instance per user: the first instance listens on a
// local server, a later start finds it by connecting and ends.
class EnvChecker : public QObject
{
    Q_OBJECT
public:
    EnvChecker() = default;
    ~EnvChecker() override;

    bool isFirstInstance(const QString& key);

    // Where the local server of a key lives: in the user's runtime folder, so
    // two users of one machine never see each other's instance.
    static QString serverName(const QString& key);

public slots:
    void newConnection();

private:
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_socket = nullptr;
};
