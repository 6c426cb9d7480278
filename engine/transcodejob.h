#pragma once

#include "engine/encodeinfo.h"
#include "engine/filtercomposer.h"

#include <QString>
#include <atomic>

// Everything one conversion needs, as plain values.
struct TranscodeJob
{
    QString inputPath;
    QString outputPath;
    EncodeInfo encode;
    FilterComposer filters;
    int threads = 0;    // 0 = all cores
};

// Shared between the worker running a job and the thread watching it.
struct TranscodeMonitor
{
    std::atomic<double> progress{0.0};
    std::atomic<qint64> frames{0};
    std::atomic<bool> stopRequested{false};
};

enum TranscodeStatus { TranscodeIdle = 0, TranscodeRunning = 1, TranscodeFinished = 2, TranscodeStopped = 3, TranscodeFailed = 4 };

// Runs one conversion to its end; returns TranscodeFinished, TranscodeStopped
// or TranscodeFailed (with the reason in `error`). The output appears under its
// final name only on success.
int runTranscodeJob(const TranscodeJob& job, TranscodeMonitor& monitor, QString* error);
