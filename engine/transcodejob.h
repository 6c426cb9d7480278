#pragma once

#include "engine/encodeinfo.h"
#include "engine/filtercomposer.h"
#include "engine/trackchoice.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <vector>

// A file that follows the job's first input into the same output (a merge):
// its own section (ms, as in EncodeInfo; msEnd <= msStart = to the end) and edits.
struct TranscodeInput
{
    QString inputPath;
    QByteArray inputName;
    qint64 msStart = 0;
    qint64 msEnd = 0;
    FilterComposer filters;
};

// Everything one conversion needs, as plain values.
struct TranscodeJob
{
    QString inputPath;      // for messages
    QByteArray inputName;   // the file system's bytes, which need not be valid UTF-8
    QString outputPath;
    EncodeInfo encode;
    FilterComposer filters;
    int threads = 0;    // 0 = all cores, at most MaxThreads
    static constexpr int MaxThreads = 64;
    bool useGpu = false;    // H.264 and HEVC on a hardware encoder that works here
    QString deviceProfile;  // catalogue id of the output profile; its device's limits apply
    QString passLog;        // statistics file shared by the two passes of a sized encode
    // Inputs after the first, in order: decoded one after the other into the
    // same encoders, at the first's picture size, frame rate and sound format.
    std::vector<TranscodeInput> appended;
    TrackChoice tracks;     // the sound and subtitle tracks kept, tags and location
};

// Shared between the worker running a job and the thread watching it.
struct TranscodeMonitor
{
    std::atomic<double> progress{0.0};
    std::atomic<qint64> frames{0};
    std::atomic<bool> stopRequested{false};
    std::atomic<int> encoderThreads{0};   // of the last encoder opened, 0 = the encoder's own choice
    std::atomic<qint64> shortfallMs{0};   // a finished output shorter than its source: by this much
    std::atomic<bool> copied{false};      // the streams were copied, not converted
    std::atomic<qint64> copyLeadMs{0};    // the copy begins this much before the asked section
    // A format or device limit brought the frame rate down from askedRateMilli
    // to rateMilli (frames per second x 1000); both 0 when the rate is as asked.
    std::atomic<int> askedRateMilli{0};
    std::atomic<int> rateMilli{0};

    // What a finished run could not keep of the source's tracks.
    void setOutcome(const TrackOutcome& outcome)
    {
        std::lock_guard<std::mutex> lock(m_outcomeMutex);
        m_outcome = outcome;
    }
    TrackOutcome outcome() const
    {
        std::lock_guard<std::mutex> lock(m_outcomeMutex);
        return m_outcome;
    }

    // Sets shortfallMs when a finished output of `writtenSec` is clearly
    // shorter than the `expectedSec` the source promised.
    void noteLength(double expectedSec, double writtenSec, const QString& inputPath);

private:
    mutable std::mutex m_outcomeMutex;
    TrackOutcome m_outcome;
};

enum TranscodeStatus { TranscodeIdle = 0, TranscodeRunning = 1, TranscodeFinished = 2, TranscodeStopped = 3, TranscodeFailed = 4 };

// Runs one conversion to its end; returns TranscodeFinished, TranscodeStopped
// or TranscodeFailed (with the reason in `error`). The output appears under its
// final name only on success, and never replaces a file: when the name was
// taken meanwhile, the next free "name(n).ext" is used. `writtenPath` receives
// the path really written.
int runTranscodeJob(const TranscodeJob& job, TranscodeMonitor& monitor, QString* error, QString* writtenPath);
