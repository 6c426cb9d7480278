/*
 * Runs a list of conversion entries through transcoder workers, each on its own QThread, and
 * reports every entry's state through stateChanged. start() loads the waiting list and calls
 * launch(). launch() takes entries in list order, asks the Prepare callback for each job and hands
 * it to run(), which builds a Runner, reserves its output name and starts the worker. When a
 * worker's thread finishes, onRunnerFinished() settles it, launches more and calls finishIfDone(),
 * which emits finished() once nothing runs and nothing more may start. stop() asks every
 * transcoder to stop and settles them in place, while tick() and figures() read progress only when
 * the owner polls.
 */
#include "convert/convertqueue.h"

#include "convert/outputfilename.h"
#include "convert/queuepolicy.h"
#include "engine/ffmpegtranscode.h"
#include "engine/transcodejob.h"
#include "joblist/failurereason.h"

#include <QFile>
#include <QThread>
#include <QtDebug>
#include <algorithm>

// One started conversion: the entry's key and media seconds, its transcoder, the worker thread
// that drives it, and what settle() and the progress readers need.
struct ConvertQueue::Runner
{
    // Unique per run of the queue, taken from m_lastRunnerId; the finished handler looks the
    // runner up by it because its index shifts as other runners are erased.
    quint64 id = 0;
    quint64 key = 0;
    double seconds = 0;
    // launch() reads this flag on the front runner to decide whether anything may start beside it.
    bool oneThread = false;
    // True when frames are counted: DVD output, or a non-blank video encoder with a source that
    // has video.
    bool pictures = false;
    // False when AddInputFile gave a non-zero result; settle() then reports "no such file" if the
    // engine left no reason of its own.
    bool inputFound = true;
    QString output;
    CFFmpegTranscode transcoder;
    QThread* thread = nullptr;
    QElapsedTimer clock;
    // The percent tick() last reported, so that only changes are emitted.
    int shownPercent = 0;
};

ConvertQueue::ConvertQueue(QObject* parent) : QObject(parent)
{
}

ConvertQueue::~ConvertQueue()
{
    // The owner is going away: nobody is left to hear how the run ended.
    blockSignals(true);
    stop();
}

void ConvertQueue::report(quint64 key, ConvertState::Kind kind, int percent, const QString& detail)
{
    ConvertState state;
    state.kind = kind;
    state.percent = percent;
    state.detail = detail;
    emit stateChanged(key, state);
}

bool ConvertQueue::start(const QList<Entry>& entries, const Settings& settings, Prepare prepare)
{
    if (m_running || entries.isEmpty())
        return false;
    m_settings = settings;
    // An atOnce of 0 or below becomes 1, so exactly one conversion runs at a time.
    m_settings.atOnce = std::max(1, settings.atOnce);
    m_prepare = std::move(prepare);
    m_waiting = entries;
    m_reservedOutputs.clear();
    m_stopping = false;
    m_diskFull = false;
    m_succeeded = 0;
    m_warned = 0;
    m_failed = 0;
    m_mostAtOnce = 0;
    m_totalSeconds = 0;
    m_endedSeconds = 0;
    m_convertedSeconds = 0;
    m_endedPictures = 0;
    // Every entry is reported Waiting, and its seconds are summed, before any conversion starts.
    for (const Entry& entry : entries) {
        m_totalSeconds += entry.seconds;
        report(entry.key, ConvertState::Waiting);
    }
    qDebug("queue start = [%d] entries, up to [%d] at once", int(entries.size()), m_settings.atOnce);
    m_running = true;
    m_clock.start();
    launch();
    // Covers a list whose every entry Prepare rejects: launch() empties m_waiting without starting
    // anything, and the run ends here at once.
    finishIfDone();
    return true;
}

void ConvertQueue::append(const Entry& entry)
{
    // Nothing joins a run that is not on, is stopping or has stopped for a full disk, since
    // launch() would never start it.
    if (!m_running || m_stopping || m_diskFull)
        return;
    m_waiting.append(entry);
    m_totalSeconds += entry.seconds;
    report(entry.key, ConvertState::Waiting);
    launch();
}

void ConvertQueue::dropWaiting(const std::function<bool(quint64)>& gone)
{
    // Only waiting entries are dropped; running ones go on. Their seconds leave m_totalSeconds so
    // that progress stays a share of the media that will really be run.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (gone(it->key)) {
            m_totalSeconds -= it->seconds;
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
}

void ConvertQueue::launch()
{
    // Starts entries until the list is empty or the processor is taken. For example, with atOnce 3
    // and two one-thread runners, a third one-thread job starts, and the next entry waits until
    // one of them settles.
    while (m_running && !m_stopping && !m_diskFull && !m_waiting.isEmpty()) {
        const bool busy = !m_runners.empty();
        // Side by side only among one-thread conversions, and no more than allowed.
        if (busy && (int(m_runners.size()) >= m_settings.atOnce || !m_runners.front()->oneThread))
            return;
        const Entry entry = m_waiting.first();
        ConvertQueueJob job;
        // Prepare is asked before the thread decision, so a job that needs every core and finds
        // the queue busy stays first in the list and is prepared again on the next launch().
        if (!m_prepare(entry.key, &job)) {
            // Removed from the list while it waited.
            m_waiting.removeFirst();
            m_totalSeconds -= entry.seconds;
            continue;
        }
        const bool oneThread = runsOnOneThread(job.encode, job.sourceHasVideo, job.sourceSize);
        // A conversion that uses every core waits until the processor is free;
        // the list's order is kept, so nothing overtakes it.
        if (busy && !oneThread)
            return;
        m_waiting.removeFirst();
        run(entry, job, oneThread);
    }
}

void ConvertQueue::run(const Entry& entry, const ConvertQueueJob& job, bool oneThread)
{
    auto runner = std::make_unique<Runner>();
    runner->id = ++m_lastRunnerId;
    runner->key = entry.key;
    runner->seconds = entry.seconds;
    runner->oneThread = oneThread;
    const QByteArray video = QByteArray(job.encode.videoEncoder).trimmed();
    runner->pictures = job.encode.dvd || (!video.isEmpty() && job.sourceHasVideo);
    // Lets the name picker skip any output a running conversion has reserved but not yet written.
    const auto reserved = [this](const QString& path) { return m_reservedOutputs.contains(path); };
    runner->output =
        job.outputBaseName.isEmpty()
            ? outputFilePathFor(job.sourcePath, m_settings.outputFolder, m_settings.extension, reserved)
            : outputFilePathNamed(job.outputBaseName, m_settings.outputFolder, m_settings.extension,
                                  reserved);

    CFFmpegTranscode& transcoder = runner->transcoder;
    transcoder.SetEncodeInfo(&job.encode);
    // Zero means the engine took the input.
    runner->inputFound = transcoder.AddInputFile(job.inputName.constData()) == 0;
    // Conversions side by side get one thread each: that is why they run side by side.
    transcoder.SetThreadCount(oneThread ? 1 : m_settings.threads);
    transcoder.SetUseGpu(m_settings.useGpu);
    transcoder.SetDeviceProfile(m_settings.deviceProfile.toLatin1().constData());
    transcoder.SetTrackChoice(job.tracks);
    if (job.applyEdits)
        job.applyEdits(transcoder);

    // Reserved until settle() releases it, so the next run() cannot pick the same name.
    m_reservedOutputs.insert(runner->output);
    const QByteArray outputName = QFile::encodeName(runner->output);
    // Points into the heap-held Runner, which moving the unique_ptr into m_runners does not move,
    // so the pointer stays valid for the worker.
    CFFmpegTranscode* worker = &transcoder;
    // Runs on the worker thread.
    runner->thread = QThread::create([worker, outputName] { worker->Transcode(outputName.constData()); });
    const quint64 id = runner->id;
    // The handler runs on the queue's thread, queued from the worker. It looks the runner up by id
    // because stop() may already have settled it.
    connect(runner->thread, &QThread::finished, this, [this, id] { onRunnerFinished(id); });
    qDebug("queue convert = [%s] -> [%s], one thread = [%d]", qPrintable(job.sourcePath), qPrintable(runner->output),
           int(oneThread));
    // The Converting state is reported at 0 percent with the output path before the worker starts.
    report(entry.key, ConvertState::Converting, 0, runner->output);
    runner->clock.start();
    runner->thread->start(QThread::InheritPriority);
    m_runners.push_back(std::move(runner));
    // For example, three one-thread runners alive at once raise the figure to 3.
    m_mostAtOnce = std::max(m_mostAtOnce, int(m_runners.size()));
}

void ConvertQueue::onRunnerFinished(quint64 id)
{
    const auto it = std::find_if(m_runners.begin(), m_runners.end(), [id](const auto& runner) { return runner->id == id; });
    // Already settled by stop().
    if (it == m_runners.end())
        return;
    settle(size_t(it - m_runners.begin()));
    launch();
    finishIfDone();
}

void ConvertQueue::settle(size_t index)
{
    // The runner is moved out and erased first, so m_runners never holds an empty pointer.
    std::unique_ptr<Runner> runner = std::move(m_runners[index]);
    m_runners.erase(m_runners.begin() + qsizetype(index));
    // Makes sure Transcode has returned before its results are read; in stop() this is where the
    // queue's thread blocks until each worker ends.
    runner->thread->wait();
    runner->thread->deleteLater();
    runner->thread = nullptr;
    m_reservedOutputs.remove(runner->output);

    CFFmpegTranscode& transcoder = runner->transcoder;
    const int status = transcoder.GetLastConvertStatus();
    // Ended seconds count every outcome, so progress moves past failed and stopped entries, while
    // converted seconds count only successes and feed the speed.
    m_endedSeconds += runner->seconds;
    if (runner->pictures)
        m_endedPictures += transcoder.GetFrameNumber();
    if (status == TranscodeFinished) {
        ++m_succeeded;
        m_convertedSeconds += runner->seconds;
        // The name may have been taken meanwhile; the file went to the next free one.
        const QString written = transcoder.writtenPath();
        ConvertState done;
        done.percent = 100;
        done.detail = written.isEmpty() ? runner->output : written;
        done.shortfallMs = transcoder.shortfallMs();
        done.copyLeadMs = transcoder.copyLeadMs();
        transcoder.frameRateLowered(&done.askedFps, &done.writtenFps);
        done.tracksLeft = transcoder.trackOutcome();
        // A Warned entry still counts as succeeded, and also as warned.
        done.kind = done.differsFromAsked() ? ConvertState::Warned : ConvertState::Done;
        if (done.kind == ConvertState::Warned)
            ++m_warned;
        emit stateChanged(runner->key, done);
    } else if (status == TranscodeStopped) {
        report(runner->key, ConvertState::Stopped);
    } else {
        ++m_failed;
        QString reason = transcoder.lastError();
        if (reason.isEmpty() && !runner->inputFound)
            reason = QStringLiteral("no such file");
        qDebug("queue entry failed = [%s]", qPrintable(reason));
        report(runner->key, ConvertState::Failed, 0, reason);
        // Setting m_diskFull stops launch() and append(), and finishIfDone() then reports every
        // waiting entry as Stopped.
        if (isDiskFullError(reason)) {
            qDebug("queue stops = [the output's disk is full], [%lld] entries not started",
                   qlonglong(m_waiting.size()));
            m_diskFull = true;
        }
    }
    // Keeps the ended runner alive for lastTranscoder() until the next settle replaces it.
    m_lastEnded = std::move(runner);
}

const CFFmpegTranscode* ConvertQueue::lastTranscoder() const
{
    return m_lastEnded ? &m_lastEnded->transcoder : nullptr;
}

void ConvertQueue::finishIfDone()
{
    // Ends only when nothing runs and either the waiting list is empty or a stop or a full disk
    // bars the rest.
    if (!m_running || !m_runners.empty() || (!m_stopping && !m_diskFull && !m_waiting.isEmpty()))
        return;
    for (const Entry& entry : std::as_const(m_waiting))
        report(entry.key, ConvertState::Stopped);
    m_waiting.clear();
    m_running = false;
    qDebug("queue ended = [%d] done, [%d] failed, stopped = [%d], [%lld] ms", m_succeeded, m_failed, int(m_stopping),
           elapsedMs());
    emit finished();
}

void ConvertQueue::stop()
{
    if (!m_running)
        return;
    // Set first so that launch() and append() start nothing more during the stop.
    m_stopping = true;
    // Every worker is signalled before any is waited on, so they wind down together rather than
    // one after another.
    for (const auto& runner : m_runners)
        runner->transcoder.StopTranscode();
    while (!m_runners.empty())
        settle(0);
    finishIfDone();
}

void ConvertQueue::tick()
{
    for (const auto& runner : m_runners) {
        double progress = 0;
        double other = 0;
        runner->transcoder.GetEncodePrg(progress, other);
        // 100 only once the file is really there.
        const int percent = std::clamp(int(progress * 100), 0, 99);
        if (percent != runner->shownPercent) {
            runner->shownPercent = percent;
            report(runner->key, ConvertState::Converting, percent, runner->output);
        }
    }
}

EntryFigures ConvertQueue::entryFigures(const Runner& runner)
{
    EntryFigures entry;
    entry.key = runner.key;
    double other = 0;
    runner.transcoder.GetEncodePrg(entry.progress, other);
    entry.progress = std::clamp(entry.progress, 0.0, 1.0);
    const double elapsed = runner.clock.elapsed() / 1000.0;
    // Rates are held back for the first half second, when the elapsed time is too small to divide
    // by.
    if (runner.pictures && elapsed > 0.5)
        entry.framesPerSecond = runner.transcoder.GetFrameNumber() / elapsed;
    if (entry.progress > 0.01 && elapsed > 0.5)
        entry.secondsLeft = elapsed * (1 - entry.progress) / entry.progress;
    return entry;
}

QList<EntryFigures> ConvertQueue::runningEntries() const
{
    QList<EntryFigures> entries;
    for (const auto& runner : m_runners)
        entries << entryFigures(*runner);
    return entries;
}

QueueFigures ConvertQueue::figures() const
{
    QueueFigures result;
    double runningSeconds = 0;
    qint64 pictures = m_endedPictures;
    bool anyPictures = m_endedPictures > 0;
    for (const auto& runner : m_runners) {
        const EntryFigures entry = entryFigures(*runner);
        // For example, half of a 600 s entry adds 300 s to the processed media.
        runningSeconds += entry.progress * runner->seconds;
        if (runner->pictures) {
            pictures += runner->transcoder.GetFrameNumber();
            anyPictures = true;
        }
        // The front runner is the oldest one running.
        if (runner == m_runners.front())
            result.entrySecondsLeft = entry.secondsLeft;
    }
    const double processed = m_endedSeconds + runningSeconds;
    // The progress stays 0 when the run holds no media seconds.
    result.progress = m_totalSeconds > 0 ? std::clamp(processed / m_totalSeconds, 0.0, 1.0) : 0;
    const double wall = elapsedMs() / 1000.0;
    // Early figures of a run jump about; at the end they are what they are.
    if (wall > 0.5 || (!m_running && wall > 0)) {
        // Failed entries took little time for their media: only converted media counts.
        result.speed = (m_convertedSeconds + runningSeconds) / wall;
        result.framesPerSecond = anyPictures ? pictures / wall : 0;
        // For example, 1000 s in total, 400 s processed and a speed of 2 leave 300 s.
        if (result.speed > 0)
            result.queueSecondsLeft = std::max(0.0, m_totalSeconds - processed) / result.speed;
    }
    // The two figures come from different rates (the entry's own, the run's
    // average); the run cannot end before its oldest running entry does.
    if (result.queueSecondsLeft >= 0 && result.entrySecondsLeft > result.queueSecondsLeft)
        result.queueSecondsLeft = result.entrySecondsLeft;
    return result;
}
