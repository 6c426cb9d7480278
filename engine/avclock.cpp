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
    m_driftSum = 0;
    m_reportSpread = 0;
    m_syncs = 0;
    m_syncsOver40 = 0;
}

AvClock::AudioSyncFigures AvClock::audioSyncFigures() const
{
    std::lock_guard lock(m_mutex);
    AudioSyncFigures figures;
    figures.worstMs = m_maxDrift;
    figures.meanMs = m_syncs > 0 ? m_driftSum / double(m_syncs) : 0;
    figures.checks = m_syncs;
    figures.over40 = m_syncsOver40;
    figures.reportSpreadMs = m_reportSpread;
    return figures;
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
    // The first sound after a start or a seek sets the clock outright: the
    // device takes a moment to begin playing. So does a large difference (an
    // underrun, a seek).
    const bool jump = !m_audioSynced || std::abs(drift) > 200;
    m_audioSynced = true;
    // Where the report puts the sound against the wall clock; on a steady
    // device this stays put, so its spread is the reports' own wobble.
    const double offset = ms - std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
    if (jump) {
        m_offsetLow = m_offsetHigh = offset;
    } else {
        m_offsetLow = std::min(m_offsetLow, offset);
        m_offsetHigh = std::max(m_offsetHigh, offset);
        m_reportSpread = std::max(m_reportSpread, m_offsetHigh - m_offsetLow);
        m_maxDrift = std::max(m_maxDrift, std::abs(drift));
        m_driftSum += std::abs(drift);
        ++m_syncs;
        if (std::abs(drift) > 40)
            ++m_syncsOver40;
    }
    // The sound server re-estimates its latency now and then, so the reports
    // of what was played step back and forth by tens of ms around the sound's
    // steady pace. Following each step would shake the pictures; small
    // differences are followed slowly (about a second), so the clock keeps to
    // the reports' average, larger ones halfway at each report.
    const double step = jump ? drift : drift * (std::abs(drift) < 50 ? 0.08 : 0.5);
    m_base = positionLocked(now) + step;
    m_baseTime = now;
    m_holdUntil = {};
    m_holdMs = 0;
}
