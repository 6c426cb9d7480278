/*
 * Runs a DiscBurnJob on its own thread: prepareBurn sets the job up before start, run executes it,
 * and destruction cancels it and waits.
 */
#include "burn/burnthread.h"

BurnThread::~BurnThread()
{
    if (isRunning()) {
        m_job.cancel();
        wait();
    }
}

bool BurnThread::prepareBurn(const QString& filepath, const DiscBurnJob::Target& target, const QString& label,
                             int speed)
{
    return m_job.prepare(filepath, target, label, speed);
}

void BurnThread::run()
{
    m_job.run();
}
