/*
 * Runs one CSnifferManager capture on the thread, then leaves its result code and saved path in
 * public fields for after it ends.
 */
#include "download/snifferthread.h"

SnifferThread::SnifferThread(QObject* parent)
    : QThread(parent)
{
}

SnifferThread::~SnifferThread()
{
    m_manager.StopListen();
    wait();
}

void SnifferThread::run()
{
    QString saved;
    captureResult = m_manager.ListenCapture(downloadAddress, downloadFolder, &saved);
    downloadedPath = saved;
    qDebug("capture result = [%d] path [%s]", captureResult, qPrintable(saved));
}
