#include "engine/avclock.h"

#include <algorithm>
#include <cmath>

double AvClock::positionLocked(Clock::time_point now) const
{
    if (m_paused)
        return m_base;
    Clock::time_point from = m_baseTime;
    if (m_holdUntil > from) {
        if (now <= m_holdUntil)
            return m_base;
        from = m_holdUntil;
    }
    return m_base + std::chrono::duration<double, std::milli>(now - from).count();
}

double AvClock::position() const
{
    std::lock_guard lock(m_mutex);
    return positionLocked(Clock::now());
}

void AvClock::setPosition(double ms)
{
    std::lock_guard lock(m_mutex);
    m_base = ms;
    m_baseTime = Clock::now();
    m_audioSynced = false;
}

void AvClock::resetAudioDrift()
{
    std::lock_guard lock(m_mutex);
    m_maxDrift = 0;
    m_syncs = 0;
    m_syncsOver40 = 0;
}

void AvClock::audioSyncCounts(qint64* syncs, qint64* over40) const
{
    std::lock_guard lock(m_mutex);
    *syncs = m_syncs;
    *over40 = m_syncsOver40;
}

void AvClock::expectAudio(double maxWaitMs)
{
    std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    m_base = positionLocked(now);
    m_baseTime = now;
    // Counted from when the clock runs: a paused clock starts its wait when it is resumed.
    m_holdMs = maxWaitMs;
    m_holdUntil = m_paused ? Clock::time_point{} : holdEnd(now);
    m_audioSynced = false;
}

AvClock::Clock::time_point AvClock::holdEnd(Clock::time_point now) const
{
    return now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(m_holdMs));
}

void AvClock::setPaused(bool paused)
{
    std::lock_guard lock(m_mutex);
    if (paused == m_paused)
        return;
    const auto now = Clock::now();
    m_base = positionLocked(now);
    m_baseTime = now;
    m_paused = paused;
    if (!paused && m_holdMs > 0)
        m_holdUntil = holdEnd(now);
}

bool AvClock::isPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void AvClock::syncToAudio(double ms)
{
    std::lock_guard lock(m_mutex);
    if (m_paused)
        return;
    const auto now = Clock::now();
    const double drift = ms - positionLocked(now);
    // Small differences are the output's own jitter; follow them halfway at
    // each report so the picture does not stutter, jump on large ones (an
    // underrun, a seek).
    // The first sound after a start or a seek sets the clock outright: the
    // device takes a moment to begin playing.
    const bool jump = !m_audioSynced || std::abs(drift) > 200;
    m_audioSynced = true;
    if (!jump) {
        m_maxDrift = std::max(m_maxDrift, std::abs(drift));
        ++m_syncs;
        if (std::abs(drift) > 40)
            ++m_syncsOver40;
    }
    const double step = jump ? drift : drift * 0.5;
    m_base = positionLocked(now) + step;
    m_baseTime = now;
    m_holdUntil = {};
    m_holdMs = 0;
}

double AvClock::maxAudioDrift() const
{
    std::lock_guard lock(m_mutex);
    return m_maxDrift;
}
