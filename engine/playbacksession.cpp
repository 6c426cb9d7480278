/*
 * Runs one playback on two threads and answers the GUI thread's calls without blocking on
 * decoding. play() resets the shared PlaybackState under its mutex, raises its serial, starts the
 * audio output and launches a decode thread running a PlaybackDecoder and a presenter thread
 * running presentLoop(). The presenter takes pictures off the state's queue when the clock reaches
 * them and passes them to present(), which scales them into the registered window and keeps the
 * last one for snapshots, showRect() and redraws after a filter change. seek(), pause() and filter
 * changes only change the state under the mutex and signal `wake`; a new serial makes the
 * presenter discard older pictures. shutdownThreads() must run before the state is reset, since
 * both threads use this object.
 */
#include "engine/playbacksession.h"

#include "engine/playbackdecoder.h"
#include "engine/videosurfaceregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

// The session the post routine stops: set by each constructor, cleared only by the destructor of
// that same session.
PlaybackSession* g_liveSession = nullptr;

// The sound device must be gone before the application object is.
void stopBeforeApplicationEnds()
{
    // Joins the threads and stops the audio output, then waits for queued snapshot writes so none
    // is still running once the application object is gone.
    if (g_liveSession) {
        g_liveSession->stop();
        g_liveSession->waitForSnapshots();
    }
}

// The width is stretched by the sample aspect ratio and the height kept; a missing or zero ratio
// counts as square. Example: 720x576 with 16:15 gives 768x576. The width never drops below 1.
QSize displaySizeOf(const AVFrame* picture)
{
    const AVRational sar = picture->sample_aspect_ratio.num > 0 ? picture->sample_aspect_ratio : AVRational{1, 1};
    return QSize(std::max(1, int(std::lround(picture->width * av_q2d(sar)))), picture->height);
}

// The picture fitted into the window: aspect kept, centred, bars around it.
QRect fitRect(QSize picture, QSize window)
{
    // An empty picture fills the whole window, or gives an empty rect when the window is empty
    // too; an empty window leaves the picture at its own size at the origin.
    if (picture.isEmpty())
        return window.isEmpty() ? QRect() : QRect(QPoint(0, 0), window);
    if (window.isEmpty())
        return QRect(QPoint(0, 0), picture);
    // The smaller ratio keeps both sides inside the window. Example: 1920x1080 into 800x600 gives
    // scale 0.4167, a size of 800x450 and an origin of (0, 75).
    const double scale = std::min(double(window.width()) / picture.width(), double(window.height()) / picture.height());
    // Clamped so rounding can neither push a side past the window nor shrink it to zero.
    const int w = std::clamp(int(std::lround(picture.width() * scale)), 1, window.width());
    const int h = std::clamp(int(std::lround(picture.height() * scale)), 1, window.height());
    return QRect((window.width() - w) / 2, (window.height() - h) / 2, w, h);
}

} // namespace

PlaybackSession::PlaybackSession()
    : m_audioOut(&m_state.audio, &m_state.clock)
{
    // A single writer thread, so snapshots are written one after another in the order they were
    // taken.
    m_snapshotWriter.setMaxThreadCount(1);
    m_state.audio.reset(PlaybackDecoder::kOutRate * PlaybackDecoder::kOutChannels * 2, 3000);
    // Registered even without an application object; the post routine is added only when one
    // exists to run it.
    g_liveSession = this;
    if (QCoreApplication::instance())
        qAddPostRoutine(stopBeforeApplicationEnds);
}

PlaybackSession::~PlaybackSession()
{
    // Cleared before the threads are joined, so the post routine no longer reaches a session being
    // destroyed.
    if (g_liveSession == this)
        g_liveSession = nullptr;
    shutdownThreads();
    waitForSnapshots();
}

void PlaybackSession::setWindowSize(int width, int height)
{
    // Taken under the state mutex because present() on the presenter thread reads m_windowSize;
    // negative sizes become 0, which counts as no window size.
    std::lock_guard lock(m_state.mutex);
    m_windowSize = QSize(std::max(0, width), std::max(0, height));
}

void PlaybackSession::setSection(qint64 startMs, qint64 endMs)
{
    // A negative start becomes the file's start; an end at or before the start gives length 0,
    // meaning up to the file's end. Example: 5000..3000 gives start 5000 and length 0. Only the
    // next play() copies these into the state.
    m_sectionStart = std::max<qint64>(0, startMs);
    m_sectionLength = endMs > m_sectionStart ? endMs - m_sectionStart : 0;
}

void PlaybackSession::play(const QString& path, QSize pictureHint)
{
    // Read without the lock for the fast cases; the paused case is checked again under the lock
    // below.
    const int current = m_state.status.load();
    if (current == PlayStatusPlaying)
        return;
    if (current == PlayStatusPaused) {
        std::lock_guard lock(m_state.mutex);
        // Looked at again under the lock: a failed playback may have ended meanwhile.
        // A section set since the pause is a new playback, not a resume.
        const bool sameSection = m_state.sectionStart == m_sectionStart && m_state.sectionLength == m_sectionLength;
        if (m_state.status.load() == PlayStatusPaused && sameSection) {
            m_state.status = PlayStatusPlaying;
            // The clock runs again only if something was already decoded; otherwise markPrimed()
            // starts it when the first data arrives.
            if (m_state.primed)
                m_state.clock.setPaused(false);
            m_audioOut.setPaused(false);
            m_state.wake.notify_all();
            return;
        }
    }
    // Stopped, ended or paused with another section: the old threads are joined first so none
    // touches the state being reset. An empty path still ends the old playback.
    shutdownThreads();
    if (path.isEmpty())
        return;
    {
        std::lock_guard lock(m_state.mutex);
        m_state.stop = false;
        m_state.abort = false;
        // A new serial makes the presenter drop any picture still queued from the previous
        // playback.
        ++m_state.serial;
        m_state.seekTarget = 0;
        m_state.showNext = true;
        m_state.pictures.clear();
        m_state.primed = false;
        m_state.decodeDone = false;
        m_state.failed = false;
        m_state.videoEndMs = -1;
        m_state.audioEndMs = -1;
        m_state.sectionStart = m_sectionStart;
        m_state.sectionLength = m_sectionLength;
        // A set zoom is the shown size; otherwise the probed hint serves until the first picture
        // arrives.
        m_state.displaySize = m_state.zoom.isEmpty() ? pictureHint : m_state.zoom;
        // The clock stays held at 0 until the decoder primes the state.
        m_state.clock.setPaused(true);
        m_state.clock.setPosition(0);
        m_state.clock.resetAudioDrift();
        m_state.audio.clear();
        m_state.status = PlayStatusPlaying;
    }
    {
        std::lock_guard lock(m_pictureMutex);
        m_stats = PlaybackStats();
        m_lastPicture.reset();
    }
    m_stoppedPosition = 0;
    applyGain();
    m_audioOut.start(PlaybackDecoder::kOutRate, PlaybackDecoder::kOutChannels);
    // The path is captured by value; the decoder lives on the thread's stack and is destroyed when
    // run() returns.
    m_decodeThread = std::thread([this, path] {
        PlaybackDecoder decoder(m_state, path);
        decoder.run();
    });
    m_presentThread = std::thread([this] { presentLoop(); });
}

void PlaybackSession::pause()
{
    int filterVersion = 0;
    {
        std::lock_guard lock(m_state.mutex);
        if (m_state.status.load() != PlayStatusPlaying)
            return;
        // Only a playing session pauses; stopped or already paused returns at once.
        m_state.status = PlayStatusPaused;
        m_state.clock.setPaused(true);
        m_audioOut.setPaused(true);
        m_state.wake.notify_all();
        // Read under the state mutex and compared later under the picture mutex, so the two
        // mutexes are never held together here.
        filterVersion = m_state.filterVersion;
    }
    // Pictures decoded before the last change of filters are still shown while
    // playing; the one that stays on screen must have the filters in force.
    bool stale = false;
    {
        std::lock_guard lock(m_pictureMutex);
        stale = m_lastPicture && m_lastPictureFilterVersion != filterVersion;
    }
    // showFilterChange() seeks back to the last picture's time, so the decoder redraws it with the
    // filters now in force.
    if (stale)
        showFilterChange();
}

void PlaybackSession::stop()
{
    // Threads are joined first, so the presenter cannot store a new last picture after the reset
    // below.
    shutdownThreads();
    {
        // A snapshot after a stop must not write a picture of a file no longer played.
        std::lock_guard lock(m_pictureMutex);
        m_lastPicture.reset();
    }
    m_state.status = PlayStatusStopped;
    m_state.clock.setPaused(true);
    m_state.clock.setPosition(0);
    m_stoppedPosition = 0;
}

// Both flags are set under the mutex and `wake` is signalled so waiting threads notice; the audio
// output stops only after both threads are joined, and the emptied queues let a later play() start
// from nothing.
void PlaybackSession::shutdownThreads()
{
    {
        std::lock_guard lock(m_state.mutex);
        m_state.stop = true;
        m_state.abort = true;
        m_state.wake.notify_all();
    }
    // The joinable checks make repeated calls harmless, as when the destructor runs after stop().
    if (m_presentThread.joinable())
        m_presentThread.join();
    if (m_decodeThread.joinable())
        m_decodeThread.join();
    m_audioOut.stop();
    std::lock_guard lock(m_state.mutex);
    m_state.pictures.clear();
    m_state.audio.clear();
}

int PlaybackSession::status() const
{
    return m_state.status.load();
}

void PlaybackSession::seek(double ms)
{
    // NaN is rejected rather than clamped.
    if (m_state.status.load() == PlayStatusStopped || std::isnan(ms))
        return;
    // The section of the running playback; a new one set meanwhile waits for the next start.
    ms = std::max(0.0, ms);
    // Example: section length 10000 and ms 12500 give 10000.
    if (m_state.sectionLength > 0)
        ms = std::min(ms, double(m_state.sectionLength));
    std::lock_guard lock(m_state.mutex);
    // The decoder is gone when the file could not be opened: nothing to restart.
    if (m_state.failed)
        return;
    // The new serial and target tell the decoder to seek and the presenter to drop stale pictures;
    // showNext puts the first picture at the target on screen even while paused.
    ++m_state.serial;
    m_state.seekTarget = ms;
    m_state.pictures.clear();
    m_state.primed = false;
    m_state.decodeDone = false;
    m_state.videoEndMs = -1;
    m_state.audioEndMs = -1;
    m_state.showNext = true;
    // Held at the target until the decoder has something to show there.
    m_state.clock.setPaused(true);
    m_state.clock.setPosition(ms);
    m_state.audio.clear();
    // Sound already handed to the device is dropped as well, so none of the old place is heard.
    m_audioOut.flush();
    m_state.wake.notify_all();
}

double PlaybackSession::position() const
{
    // Stopped: where the presenter ended the playback, or 0 after stop(). Otherwise the clock,
    // clamped into 0..section length.
    if (m_state.status.load() == PlayStatusStopped)
        return m_stoppedPosition.load();
    double pos = std::max(0.0, m_state.clock.position());
    if (m_state.sectionLength > 0)
        pos = std::min(pos, double(m_state.sectionLength));
    return pos;
}

void PlaybackSession::setVolume(int volume)
{
    // Volume runs 0..128, with 128 as full volume.
    m_volume = std::clamp(volume, 0, 128);
    applyGain();
}

void PlaybackSession::toggleMute()
{
    m_muted = !m_muted;
    applyGain();
}

void PlaybackSession::setMuted(bool muted)
{
    m_muted = muted;
    applyGain();
}

void PlaybackSession::applyGain()
{
    // Example: volume 64 with an amplifier gain of 1 gives 0.5; muted always gives 0.
    m_audioOut.setGain(m_muted ? 0.0 : m_volume / 128.0 * FilterComposer::amplifierGain(m_amplifier));
}

bool PlaybackSession::snapshot(const QString& path, FrameImageType type)
{
    std::shared_ptr<AVFrame> picture;
    {
        std::lock_guard lock(m_pictureMutex);
        if (m_lastPicture)
            picture.reset(av_frame_clone(m_lastPicture.get()), AVFrameDeleter());
    }
    if (!picture) {
        qDebug("snapshot skipped = [%s]: no picture shown yet", qUtf8Printable(path));
        return false;
    }
    // The name is taken at once, so a caller looking for the next free name
    // skips it; encoding a large picture would hold the GUI thread too long,
    // so the image is written by the snapshot thread and replaces the empty file.
    // Never over an existing file: another program may have taken the name
    // since the caller looked.
    QFile placeholder(path);
    // NewOnly fails when the file already exists.
    if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qDebug("snapshot failed = [cannot write [%s]: %s]", qUtf8Printable(path), qUtf8Printable(placeholder.errorString()));
        return false;
    }
    placeholder.close();
    // The task owns its shared frame and path copies; a failed write removes the placeholder, so
    // the caller sees the error only in the log.
    m_snapshotWriter.start([picture, path, type] {
        QString error;
        if (!writeFrameImage(picture.get(), type, path, &error)) {
            qDebug("snapshot failed = [%s]", qUtf8Printable(error));
            QFile::remove(path);
        }
    });
    return true;
}

void PlaybackSession::waitForSnapshots()
{
    m_snapshotWriter.waitForDone();
}

QRect PlaybackSession::showRect() const
{
    // The last shown picture's size is preferred; before any picture, displaySize, the zoom or the
    // probed hint, is used instead.
    QSize picture;
    {
        std::lock_guard lock(m_pictureMutex);
        if (m_lastPicture)
            picture = displaySizeOf(m_lastPicture.get());
    }
    // const_cast only to lock the state's mutex; the picture mutex is released before it is taken.
    auto& state = const_cast<PlaybackState&>(m_state);
    std::lock_guard lock(state.mutex);
    if (picture.isEmpty())
        picture = state.displaySize;
    return fitRect(picture, m_windowSize);
}

void PlaybackSession::setFilters(const FilterComposer& filters)
{
    // The sound's only filter is the amplifier's gain, applied as the sound plays.
    m_amplifier = filters.amplifier;
    applyGain();
    {
        std::lock_guard lock(m_state.mutex);
        m_state.filters = filters;
        // The raised version is what pictures carry, so pause() can tell one made with older
        // filters.
        ++m_state.filterVersion;
    }
    showFilterChange();
}

void PlaybackSession::setZoom(int off, int width, int height)
{
    {
        std::lock_guard lock(m_state.mutex);
        // Only off == 0 with both sizes positive sets a zoom; anything else clears it to the
        // edited picture's own size.
        m_state.zoom = (off == 0 && width > 0 && height > 0) ? QSize(width, height) : QSize();
        ++m_state.filterVersion;
    }
    showFilterChange();
}

void PlaybackSession::showFilterChange()
{
    // A paused picture is decoded again at the same place, so the change shows at once.
    if (m_state.status.load() != PlayStatusPaused)
        return;
    double ms = 0;
    {
        std::lock_guard lock(m_pictureMutex);
        // With no picture shown yet there is nothing to redraw.
        if (!m_lastPicture)
            return;
        ms = m_lastPictureMs;
    }
    // Called after the picture mutex is released; seek() takes the state mutex itself.
    seek(ms);
}

quint64 PlaybackSession::setWindowId(quint64 id)
{
    const quint64 previous = m_windowId.load();
    if (id == previous)
        return previous;
    if (m_state.status.load() != PlayStatusStopped) {
        // Copied: an observer may remove itself while being told.
        const QList<IPlayerDestroyObserver*> observers = m_observers;
        // Observers removed by an earlier observer during the loop are skipped.
        for (IPlayerDestroyObserver* observer : observers) {
            if (m_observers.contains(observer))
                observer->onPlayerDestroyed(0);
        }
        stop();
    }
    // Stored only after the observers and stop(), so they still see the old id.
    m_windowId = id;
    return previous;
}

void PlaybackSession::addDestroyObserver(IPlayerDestroyObserver* observer)
{
    // Null and duplicate observers are ignored.
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

void PlaybackSession::removeDestroyObserver(IPlayerDestroyObserver* observer)
{
    m_observers.removeAll(observer);
}

PlaybackStats PlaybackSession::stats() const
{
    std::lock_guard lock(m_pictureMutex);
    PlaybackStats stats = m_stats;
    // The drift figures are read from the clock at the time of the call.
    const AvClock::AudioSyncFigures sync = m_state.clock.audioSyncFigures();
    stats.maxAudioDriftMs = sync.worstMs;
    stats.meanAudioDriftMs = sync.meanMs;
    stats.audioReportSpreadMs = sync.reportSpreadMs;
    stats.audioSyncs = sync.checks;
    stats.audioSyncsOver40 = sync.over40;
    return stats;
}

void PlaybackSession::presentLoop()
{
    using namespace std::chrono;
    // The state mutex is held throughout, except around present() and stats updates; each wait
    // releases it.
    std::unique_lock lock(m_state.mutex);
    while (!m_state.stop) {
        auto& queue = m_state.pictures;
        // Pictures of an earlier serial are dropped.
        while (!queue.empty() && queue.front().serial != m_state.serial)
            queue.pop_front();
        if (queue.empty()) {
            if (!m_state.decodeDone) {
                m_state.wake.wait_for(lock, milliseconds(20));
                continue;
            }
            // Everything decoded: the end comes when the clock passes the last
            // picture and the last sound.
            double end = std::max(m_state.videoEndMs, m_state.audioEndMs);
            if (end < 0)
                end = m_state.seekTarget;
            if (m_state.sectionLength > 0)
                end = std::min(end, double(m_state.sectionLength));
            // Paused after priming: the end waits until the playback resumes.
            if (!m_state.failed && m_state.primed && m_state.status.load() == PlayStatusPaused) {
                m_state.wake.wait_for(lock, milliseconds(50));
                continue;
            }
            const double left = end - m_state.clock.position();
            // A failed or never primed playback ends at once. Example: end 10000 and clock 9970
            // wait 30 ms, then check again.
            if (!m_state.failed && m_state.primed && left > 0) {
                m_state.wake.wait_for(lock, duration<double, std::milli>(std::min(left, 50.0)));
                continue;
            }
            // The clock is parked at the end and the status set to Stopped; the thread returns
            // without setting stop, and the next play() or shutdownThreads() joins it.
            m_stoppedPosition = std::max(0.0, end);
            m_state.clock.setPaused(true);
            m_state.clock.setPosition(std::max(0.0, end));
            m_state.status = PlayStatusStopped;
            m_audioOut.setPaused(true);
            return;
        }
        // The first picture after a start or seek is shown at once regardless of the clock.
        if (m_state.showNext) {
            m_state.showNext = false;
            QueuedPicture picture = std::move(queue.front());
            queue.pop_front();
            // A freed place in the queue is a change the decoder may wait for.
            m_state.wake.notify_all();
            lock.unlock();
            present(std::move(picture));
            lock.lock();
            continue;
        }
        if (m_state.clock.isPaused()) {
            m_state.wake.wait_for(lock, milliseconds(50));
            continue;
        }
        const double now = m_state.clock.position();
        const double wait = queue.front().ms - now;
        // More than 1 ms early: waits at most 50 ms at a time, so stop, seek and pause are
        // noticed. Example: picture at 1040, clock 1000: waits 40 ms.
        if (wait > 1) {
            m_state.wake.wait_for(lock, duration<double, std::milli>(std::min(wait, 50.0)));
            continue;
        }
        QueuedPicture picture = std::move(queue.front());
        queue.pop_front();
        m_state.wake.notify_all();
        // Late, and the next one is due as well: skip this one to catch up.
        if (!queue.empty() && queue.front().serial == picture.serial && queue.front().ms <= now) {
            // The state mutex is released before the picture mutex, so the presenter never holds
            // both.
            lock.unlock();
            {
                std::lock_guard statsLock(m_pictureMutex);
                ++m_stats.dropped;
            }
            lock.lock();
            continue;
        }
        lock.unlock();
        {
            std::lock_guard statsLock(m_pictureMutex);
            // -wait is the lateness; a picture up to 1 ms early gives a negative value, which
            // leaves maxLateMs unchanged.
            m_stats.maxLateMs = std::max(m_stats.maxLateMs, -wait);
            if (-wait > 40)
                ++m_stats.lateOver40;
        }
        present(std::move(picture));
        lock.lock();
    }
}

void PlaybackSession::present(QueuedPicture picture)
{
    const quint64 window = m_windowId.load();
    if (window != 0) {
        // Without a window id nothing is drawn, but the picture still becomes the last one.
        QSize windowSize;
        {
            std::lock_guard lock(m_state.mutex);
            windowSize = m_windowSize;
        }
        const QSize pictureSize = displaySizeOf(picture.frame.get());
        // Without a window size the picture is shown at its own size.
        const QRect target = fitRect(pictureSize, windowSize.isEmpty() ? pictureSize : windowSize);
        // A null conversion is not shown but still becomes the last picture.
        const VideoFrame frame = m_scaler.convert(picture.frame.get(), target, qint64(picture.ms));
        if (!frame.isNull())
            VideoSurfaceRegistry::instance().present(window, frame);
    }
    std::lock_guard lock(m_pictureMutex);
    m_lastPicture = std::move(picture.frame);
    m_lastPictureMs = picture.ms;
    m_lastPictureFilterVersion = picture.filterVersion;
    ++m_stats.shown;
}
