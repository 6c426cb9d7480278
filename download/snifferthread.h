#pragma once

#include "download/csniffermanager.h"

#include <QString>
#include <QThread>

// One capture on its own thread. The address and the folder are set before
// start(); the saved path is read after finished().
class SnifferThread : public QThread
{
    Q_OBJECT
public:
    explicit SnifferThread(QObject* parent = nullptr);
    ~SnifferThread() override;

    QString downloadAddress;
    QString downloadFolder;
    QString downloadedPath;
    int captureResult = CSnifferManager::Failed;

    CSnifferManager& manager() { return m_manager; }

protected:
    // Runs on the capture thread.
    void run() override;

private:
    CSnifferManager m_manager;
};
