/*
 * Ties a ConvertQueue run to the job list by entry serial. start turns rows into queue entries and
 * remembers the state each one had before the run. The queue calls prepare when an entry's turn
 * comes, which fills the job from a copy of the entry. onStateChanged writes each new state into
 * the Status column and records warnings and the last ending, while insertions and removals in the
 * list are followed as long as the run lasts.
 */
#include "panel/videoconvertqueue.h"

#include "convert/editfilters.h"
#include "engine/ffmpegtranscode.h"
#include "engine/fileinfo.h"
#include "joblist/failurereason.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "panel/convertsource.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

VideoConvertQueue::VideoConvertQueue(QObject* parent) : QObject(parent), m_queue(new ConvertQueue(this))
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    connect(m_queue, &ConvertQueue::stateChanged, this, &VideoConvertQueue::onStateChanged);
    connect(m_queue, &ConvertQueue::finished, this, &VideoConvertQueue::finished);
    connect(manager, &VideoInfoManager::videoInserted, this, &VideoConvertQueue::onEntriesInserted);
    connect(manager, qOverload<int>(&VideoInfoManager::videoRemoved), this, &VideoConvertQueue::onEntryRemoved);
}

// Seconds come from the trim range when it is valid, else from the probed duration: msStart 2000
// and msEnd 12000 give 10 s. With no usable range and no duration, the field keeps its default.
ConvertQueue::Entry VideoConvertQueue::entryOf(const VideoInfo& entry)
{
    ConvertQueue::Entry queued;
    queued.key = entry.serial;
    if (entry.msStart >= 0 && entry.msEnd > entry.msStart)
        queued.seconds = (entry.msEnd - entry.msStart) / 1000.0;
    else if (const FileInfo* info = entry.fileInfo(); info && info->duration > 0)
        queued.seconds = info->duration / 1000.0;
    return queued;
}

bool VideoConvertQueue::start(const QList<int>& rows, const Settings& settings)
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    // Sorted and deduplicated, so each entry runs once and in list order: rows 3, 1, 3 become 1,
    // 3.
    QList<int> ordered = rows;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    // Rows outside the run keep what earlier runs left in the Status column;
    // a queued row that never starts gets its earlier state back.
    m_unstarted.clear();
    m_lastEnded = ConvertState();
    m_warned.clear();
    QList<ConvertQueue::Entry> entries;
    for (int row : std::as_const(ordered)) {
        // A row with no entry is skipped, so a row past the end adds nothing.
        if (const VideoInfo* entry = manager->entryAt(row)) {
            entries.append(entryOf(*entry));
            m_unstarted.insert(entry->serial, entry->convertState);
        }
    }
    m_settings = settings;
    ConvertQueue::Settings run;
    run.outputFolder = settings.outputFolder;
    run.extension = settings.profile.formatExtension();
    run.deviceProfile = settings.profile.id();
    run.threads = settings.threads;
    run.atOnce = settings.atOnce;
    run.useGpu = settings.useGpu;
    // The queue fetches each job's details through prepare by serial, not by row, so rows that
    // shift during the run do not matter.
    return m_queue->start(entries, run, [this](quint64 serial, ConvertQueueJob* job) { return prepare(serial, job); });
}

bool VideoConvertQueue::prepare(quint64 serial, ConvertQueueJob* job) const
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    // The row is looked up again from the serial; an entry removed after it was queued gives
    // false.
    const VideoInfo* listed = manager->entryAt(manager->rowOfSerial(serial));
    if (!listed)
        return false;
    // The running entry works on its own copy: later edits of the list never reach it.
    const VideoInfo entry = *listed;
    buildEncodeInfo(m_settings.profile, encodeSourceOf(entry), &job->encode);
    job->sourcePath = entry.filename;
    job->outputBaseName = entry.outputBaseName();
    job->inputName = QFile::encodeName(entry.filename);
    job->sourceHasVideo = !entry.isAudioOnly();
    job->sourceSize = QSize(entry.width(), entry.height());
    job->tracks = trackChoiceOf(entry);
    // The edits and the temporary folder are captured by value, so the filters applied later are
    // those of this moment.
    job->applyEdits = [edits = entry.editInfo, temp = m_settings.tempFolder](CFFmpegTranscode& transcoder) {
        applyEditFilters(transcoder, edits, temp);
    };
    return true;
}

void VideoConvertQueue::onStateChanged(quint64 serial, const ConvertState& state)
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    ConvertState shown = state;
    // The tool tip speaks to the user, not in the engine's terms.
    if (state.kind == ConvertState::Failed)
        shown.detail = conversionFailureReason(state.detail);
    // A Stopped report for an entry that never reached Converting shows its pre-run state instead,
    // so stopping a run leaves untouched rows as they were.
    if (state.kind == ConvertState::Converting)
        m_unstarted.remove(serial);
    else if (state.kind == ConvertState::Stopped && m_unstarted.contains(serial))
        shown = m_unstarted.take(serial);
    // Any state other than Waiting and Converting counts as an ending; the raw state, with the
    // engine's detail, is kept for lastEnded.
    if (state.kind != ConvertState::Waiting && state.kind != ConvertState::Converting)
        m_lastEnded = state;
    const int row = manager->rowOfSerial(serial);
    if (state.kind == ConvertState::Warned) {
        // An entry already gone from the list is named by the file name in the state's detail.
        const QString name = row >= 0 ? manager->nameAt(row) : QFileInfo(state.detail).fileName();
        m_warned.append(
            {serial, name + QStringLiteral(": ") + conversionWarnings(state).join(QLatin1Char(' '))});
    }
    manager->setConvertState(row, shown);
}

QStringList VideoConvertQueue::warnedEntries() const
{
    // Side by side, entries end in any order; entries removed since go last.
    VideoInfoManager* manager = VideoInfoManager::instance();
    const auto place = [manager](quint64 serial) {
        const int row = manager->rowOfSerial(serial);
        // Example: warnings from row 4, row 1 and a removed entry come out as row 1, row 4, then
        // the removed one; stable_sort keeps removed entries in the order they ended.
        return row < 0 ? std::numeric_limits<int>::max() : row;
    };
    QList<QPair<quint64, QString>> ordered = m_warned;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&place](const auto& a, const auto& b) { return place(a.first) < place(b.first); });
    QStringList texts;
    for (const auto& warned : std::as_const(ordered))
        texts << warned.second;
    return texts;
}

void VideoConvertQueue::onEntriesInserted(int first, int last)
{
    // New entries join only a run that was started with takeNewEntries, is still going, and was
    // not stopped.
    if (!m_settings.takeNewEntries || !m_queue->isRunning() || m_queue->wasStopped())
        return;
    VideoInfoManager* manager = VideoInfoManager::instance();
    for (int row = first; row <= last; ++row) {
        if (const VideoInfo* entry = manager->entryAt(row)) {
            m_unstarted.insert(entry->serial, entry->convertState);
            m_queue->append(entryOf(*entry));
        }
    }
}

void VideoConvertQueue::onEntryRemoved()
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    // The predicate picks out serials that no longer have a row in the list.
    m_queue->dropWaiting([manager](quint64 serial) { return manager->rowOfSerial(serial) < 0; });
}
