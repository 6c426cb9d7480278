#pragma once

#include "burn/cdvdburner.h"
#include "burn/cdvdcreator.h"
#include "engine/partfile.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <memory>

// One disc from one converted file: the control file, authoring into a
// folder of the job's own (removed when the job ends), then burning it to a
// drive or writing an image file.
// prepare() runs on the caller's thread, run() on a worker; progress, the
// result and cancel() may be used from any thread meanwhile.
class DiscBurnJob
{
    Q_DECLARE_TR_FUNCTIONS(DiscBurnJob)

public:
    enum Result { Running = -1, Failed = 0, Succeeded = 1, Cancelled = 2 };

    struct Target
    {
        QString drive;          // a device path such as "/dev/sr0"
        QString imageFile;      // when set, an ISO image is written instead
        bool isImage() const { return !imageFile.isEmpty(); }
    };

    // Checks the source, writes the control file and sets the tools up. False with the
    // reason when the burn cannot start; the job's result is then Failed.
    bool prepare(const QString& source, const Target& target, const QString& label, int speed);
    void run();
    void cancel();

    // 0 … 1 and 0 … 100, as the tools report them.
    float authoringProgress() const { return m_creator.GetDvdCreatorPrg(); }
    float burningProgress() const { return m_burner.GetBurningProgress(); }
    // 0 until the last step has returned, then 1; the result is set first.
    int burnDone() const { return m_burnDone.load(); }
    int burnResult() const { return m_burnResult.load(); }
    // Why the job failed; read once burnResult() is Failed.
    QString failureReason() const { return m_failureReason; }
    // True while the disc (or image) is being written; a disc stopped then is lost.
    bool isWriting() const { return m_burning.load(); }
    // The image file really written (a free name when the chosen one was taken).
    QString writtenImage() const { return m_writtenImage; }

    QString source() const { return m_source; }
    QString label() const { return m_label; }
    Target target() const { return m_target; }
    float sourceSizeMB() const { return m_sourceSizeMB; }

private:
    void fail(const QString& reason);
    void finish(Result result, const QString& reason = {});
    QString xmlPath() const;

    CDVDCreator m_creator;
    CDvdBurner m_burner;
    QString m_source;
    Target m_target;
    QString m_label;
    float m_sourceSizeMB = 0;
    bool m_prepared = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_burnDone{0};
    std::atomic<int> m_burnResult{Running};
    std::atomic<bool> m_burning{false};
    QString m_failureReason;
    QString m_writtenImage;
    std::unique_ptr<PartFile::WorkFolder> m_work;
};
