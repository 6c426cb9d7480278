#pragma once

#include <QtGlobal>
#include <chrono>
#include <mutex>

// The media position that video frames are shown by. It runs on the wall
// clock; when audio is heard, the audio output pulls it towards the position
// of the samples being played, so pictures follow the sound. Thread-safe.
class AvClock
{
public:
    // Position in ms of the media timeline.
    double position() const;
    void setPosition(double ms);
    void setPaused(bool paused);
    bool isPaused() const;
    // Audio output: the sample at `ms` is being heard now.
    void syncToAudio(double ms);
    // Audio output: a device is starting and takes a moment before anything
    // is heard; the clock stands still until the first sound, at most `maxWaitMs`,
    // so the pictures do not run ahead of it.
    void expectAudio(double maxWaitMs);
    // How the clock and the sound compared since the last reset, leaving out
    // the jumps that resynchronise after a stall or a seek.
    struct AudioSyncFigures
    {
        double worstMs = 0;
        double meanMs = 0;
        qint64 checks = 0;
        qint64 over40 = 0; // checks more than 40 ms apart
        // How far the device's reports of the sound moved about against the
        // wall clock between two resynchronisations (0 on a perfect device).
        double reportSpreadMs = 0;
    };
    AudioSyncFigures audioSyncFigures() const;
    void resetAudioDrift();

private:
    using Clock = std::chrono::steady_clock;
    double positionLocked(Clock::time_point now) const;

    mutable std::mutex m_mutex;
    double m_base = 0;
    Clock::time_point m_baseTime = Clock::now();
    Clock::time_point holdEnd(Clock::time_point now) const;
    Clock::time_point m_holdUntil{};
    double m_holdMs = 0;
    bool m_paused = true;
    double m_maxDrift = 0;
    double m_driftSum = 0;
    double m_offsetLow = 0;
    double m_offsetHigh = 0;
    double m_reportSpread = 0;
    bool m_audioSynced = false;
    qint64 m_syncs = 0;
    qint64 m_syncsOver40 = 0;
};
