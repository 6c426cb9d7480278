#pragma once

#include "burn/discburnjob.h"

#include <QThread>

// Runs one disc job: authoring, then burning or writing the image.
class BurnThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
    // Stops a running job and waits for it.
    ~BurnThread() override;

    // False with the job's failure reason when the burn cannot start.
    bool prepareBurn(const QString& filepath, const DiscBurnJob::Target& target, const QString& label, int speed);
    // Ends the running tool; the thread returns soon after.
    void stopBurn() { m_job.cancel(); }

    const DiscBurnJob& job() const { return m_job; }

protected:
    // Runs on the burn thread.
    void run() override;

private:
    DiscBurnJob m_job;
};
