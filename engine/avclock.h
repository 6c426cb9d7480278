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
    // The largest gap between the clock and the sound seen since the last
    // reset, leaving out the jumps that resynchronise after a stall or a seek.
    double maxAudioDrift() const;
    // How often the sound was compared with the clock, and how often they
    // were more than 40 ms apart.
    void audioSyncCounts(qint64* syncs, qint64* over40) const;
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
    bool m_audioSynced = false;
    qint64 m_syncs = 0;
    qint64 m_syncsOver40 = 0;
};
