#pragma once

#include "engine/encodeinfo.h"
#include "engine/trackchoice.h"
#include "joblist/convertstate.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CFFmpegTranscode;
class QThread;

// One conversion of a queue run, as it is when its turn comes.
struct ConvertQueueJob
{
    QString sourcePath;         // names the output file
    QString outputBaseName;     // names it instead when set (a section's own name)
    QByteArray inputName;       // the file system's bytes, given to the engine
    EncodeInfo encode;
    bool sourceHasVideo = true;
    QSize sourceSize;           // when known; decides for a profile that keeps the source's size
    TrackChoice tracks;         // the sound and subtitle tracks kept, tags and location
    // Puts the entry's own edits (filters) on the transcoder; may be empty.
    std::function<void(CFFmpegTranscode&)> applyEdits;
};

// How a queue run is going, from the work done so far.
struct QueueFigures
{
    double progress = 0;            // 0..1 of the media of the whole run
    double speed = 0;               // seconds of media per second of wall time
    double framesPerSecond = 0;     // pictures written per second of wall time; 0 for sound
    double entrySecondsLeft = -1;   // the oldest running entry; < 0 unknown
    double queueSecondsLeft = -1;   // the whole run; < 0 unknown
};

// How far one running entry of a queue run has got.
struct EntryFigures
{
    quint64 key = 0;
    double progress = 0;            // 0..1 of the entry's media
    double framesPerSecond = 0;     // its pictures written per second of wall time; 0 for sound
    double secondsLeft = -1;        // < 0 unknown
};

// Converts a list of entries, each into its own collision-free file, in list
// order: one at a time, or side by side as the processor allows when the
// encoders keep to one thread (convert/queuepolicy). Each entry is asked for
// (`Prepare`) only when its turn comes, so it is converted as it is then.
// Runs on the thread that owns it; the workers report back through queued
// signals, and progress is read when the owner polls (tick(), figures()).
class ConvertQueue : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QString outputFolder;
        QString extension;          // with its dot: ".mp3"
        QString deviceProfile;      // the profile's catalogue id
        int threads = 0;            // engine threads of a conversion that runs alone; 0 = all cores
        int atOnce = 1;             // one-thread conversions side by side
        bool useGpu = false;        // H.264 and HEVC on the graphics hardware where it works
    };
    // A place in the queue: the owner's key and the seconds of media it holds.
    struct Entry
    {
        quint64 key = 0;
        double seconds = 0;
    };
    // Fills `job` for `key`; false when the entry is gone (it is skipped).
    using Prepare = std::function<bool(quint64 key, ConvertQueueJob* job)>;

    explicit ConvertQueue(QObject* parent = nullptr);
    // Stops a running queue and waits for its workers, without signals.
    ~ConvertQueue() override;

    // Starts the run; false when one runs or `entries` is empty.
    bool start(const QList<Entry>& entries, const Settings& settings, Prepare prepare);
    // An entry that joins the end of the running queue.
    void append(const Entry& entry);
    // Takes the waiting entries for which `gone` is true out of the run.
    void dropWaiting(const std::function<bool(quint64 key)>& gone);
    // Ends the running conversions (no half files: the engine writes under a
    // temporary name) and the rest of the queue; returns when the workers
    // have ended, with finished() emitted.
    void stop();
    // Polled by the owner: emits the running entries' changed percentages.
    void tick();
    QueueFigures figures() const;
    // The running entries, oldest first.
    QList<EntryFigures> runningEntries() const;

    bool isRunning() const { return m_running; }
    bool wasStopped() const { return m_stopping; }
    // An entry failed for a full disk, and the entries after it were not
    // started: each would have failed the same way.
    bool stoppedForFullDisk() const { return m_diskFull; }
    // Written, counting those that differ from what was asked (warned()).
    int succeeded() const { return m_succeeded; }
    int warned() const { return m_warned; }
    int failed() const { return m_failed; }
    // The most conversions that ran at the same time in the last run.
    int mostAtOnce() const { return m_mostAtOnce; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }
    // The engine of the entry that ended last, kept until the next one ends,
    // for what it says beyond the end state; null before the first end.
    const CFFmpegTranscode* lastTranscoder() const;

signals:
    // Waiting, the percentage while converting, then Done or Warned (detail:
    // the file written), Failed (detail: the engine's reason) or Stopped.
    void stateChanged(quint64 key, const ConvertState& state);
    // The whole run has ended: every entry converted, failed or stopped.
    void finished();

private:
    struct Runner;

    void launch();
    void run(const Entry& entry, const ConvertQueueJob& job, bool oneThread);
    void onRunnerFinished(quint64 id);
    // Waits for the runner's worker, reports its entry and drops the runner.
    void settle(size_t index);
    void finishIfDone();
    static EntryFigures entryFigures(const Runner& runner);
    void report(quint64 key, ConvertState::Kind kind, int percent = 0, const QString& detail = QString());

    Settings m_settings;
    Prepare m_prepare;
    std::vector<std::unique_ptr<Runner>> m_runners;
    std::unique_ptr<Runner> m_lastEnded;
    QList<Entry> m_waiting;
    QSet<QString> m_reservedOutputs;
    quint64 m_lastRunnerId = 0;
    bool m_running = false;
    bool m_stopping = false;
    bool m_diskFull = false;
    int m_succeeded = 0;
    int m_warned = 0;
    int m_failed = 0;
    int m_mostAtOnce = 0;
    double m_totalSeconds = 0;      // media of every entry of the run
    double m_endedSeconds = 0;      // media of the entries that have ended
    double m_convertedSeconds = 0;  // of those, the ones converted
    qint64 m_endedPictures = 0;
    QElapsedTimer m_clock;
};
