/*
 * Holds the job list as a single shared manager that owns each entry, gives it a serial and
 * announces every change through row-numbered signals and through signals numbered by video index.
 * Files come in through addFiles and addEntries, which run one loading flow at a time. A progress
 * window probes the files, and probed entries reach append() in batches. Anything added while a
 * flow runs waits in m_pending and is loaded once the flow ends. Video indices count only entries
 * that are not audio-only, and the video* accessors translate them to rows. Thumbnails are made on
 * demand and matched back to their entry by serial, because rows can change in the meantime.
 */
#include "joblist/videoinfomanager.h"

#include "config/videouserconfig.h"
#include "joblist/loadvideofilesprogressdialog.h"
#include "joblist/thumbnailmaker.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

VideoInfoManager* VideoInfoManager::instance()
{
    // Made on first call and kept for the rest of the run; the shown code never deletes it.
    static VideoInfoManager* manager = new VideoInfoManager;
    return manager;
}

void VideoInfoManager::addFiles(const QStringList& paths)
{
    QList<VideoBasicInfo> heads;
    heads.reserve(paths.size());
    for (const QString& path : paths)
        heads.append(VideoBasicInfo(path));
    addEntries(heads);
}

void VideoInfoManager::addFile(const QString& path)
{
    addFiles(QStringList{path});
}

void VideoInfoManager::addEntries(const QList<VideoBasicInfo>& heads)
{
    // The progress window lets the event loop paint between files; anything
    // that arrives then (a finished download, say) waits for the running flow.
    if (m_loading) {
        // Re-entry from inside the running flow only queues the heads; the loop below picks the
        // queue up.
        m_pending += heads;
        return;
    }
    m_loading = true;
    QList<VideoBasicInfo> batch = heads;
    // Loops until nothing is pending: each pass loads one batch, then takes whatever queued up
    // during it. An empty first batch loads nothing.
    while (!batch.isEmpty()) {
        loadEntries(batch);
        batch = std::exchange(m_pending, {});
    }
    m_loading = false;
}

void VideoInfoManager::loadPrepared(std::vector<std::unique_ptr<VideoInfo>> entries)
{
    if (m_loading) {
        // Entries passed in while a load runs are only logged, then destroyed with the vector.
        qDebug("prepared entries refused = [%lld], reason = [a load is running]", qlonglong(entries.size()));
        return;
    }
    m_loading = true;
    {
        // The dialog lives in its own scope, so it is closed and gone before m_loading is cleared.
        // Unreadable entries are kept here, whereas loadEntries passes Report.
        LoadVideoFilesProgressDialog dialog;
        dialog.probeEntries(std::move(entries), LoadVideoFilesProgressDialog::Unreadable::Keep,
                            [this](LoadVideoFilesProgressDialog::Entries batch) { append(std::move(batch)); });
    }
    m_loading = false;
    // Files that arrived meanwhile (from another start) follow through the usual flow.
    if (!m_pending.isEmpty())
        addEntries(std::exchange(m_pending, {}));
}

void VideoInfoManager::loadEntries(const QList<VideoBasicInfo>& heads)
{
    // Listed a batch at a time as they are probed, so a long list (thousands
    // of names from another start) shows as it grows; a short one comes in one piece.
    const size_t batchSize = 100;
    QStringList paths;
    LoadVideoFilesProgressDialog::Entries waiting;
    {
        LoadVideoFilesProgressDialog dialog;
        dialog.probeEntries(LoadVideoFilesProgressDialog::entriesFor(heads),
                            LoadVideoFilesProgressDialog::Unreadable::Report,
                            [&](LoadVideoFilesProgressDialog::Entries batch) {
                                for (auto& entry : batch) {
                                    // Every entry that comes back is recorded for the recent-files
                                    // list, whether or not its batch has been appended yet.
                                    paths.append(entry->filename);
                                    waiting.push_back(std::move(entry));
                                    if (waiting.size() == batchSize)
                                        append(std::exchange(waiting, {}));
                                }
                            });
    }
    // The remainder under batchSize, possibly empty, which append ignores.
    append(std::move(waiting));
    VideoUserConfig::instance()->addRecentFiles(paths);
    if (paths.isEmpty())
        return;
    // The last-open folder follows the first loaded file's folder, and only while that folder
    // exists.
    const QDir folder = QFileInfo(paths.constFirst()).absoluteDir();
    if (folder.exists())
        VideoUserConfig::instance()->setLastOpenDirectory(folder.absolutePath());
}

void VideoInfoManager::append(std::vector<std::unique_ptr<VideoInfo>> entries)
{
    if (entries.empty())
        return;
    const int oldCount = count();
    const int oldVideoCount = videoFileCount();
    int newVideos = 0;
    for (auto& entry : entries) {
        if (!entry->isAudioOnly())
            ++newVideos;
        // Serials start at 1 and only grow, so 0 never names a listed entry and a removed entry's
        // serial is never matched again.
        entry->serial = ++m_lastSerial;
        m_entries.push_back(std::move(entry));
    }
    // Rows are announced as one range from the old end: 3 entries plus 2 new gives
    // videoInserted(3, 4).
    emit videoInserted(oldCount, count() - 1);
    emit videoCountChanged(count());
    if (newVideos > 0) {
        // New video entries land after all existing ones, so their video indices also form one
        // range at the end. Example: 4 videos before and 2 new give videoFileInserted(4, 5) and a
        // count of 6.
        emit videoFileInserted(oldVideoCount, oldVideoCount + newVideos - 1);
        emit videoFileCountChanged(oldVideoCount + newVideos);
    }
}

int VideoInfoManager::rowOfSerial(quint64 serial) const
{
    // A linear scan; serials are unique, so the first match is the only one.
    for (size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row]->serial == serial)
            return int(row);
    }
    return -1;
}

void VideoInfoManager::setConvertState(int row, const ConvertState& state)
{
    if (!isRow(row))
        return;
    m_entries[size_t(row)]->convertState = state;
    emit convertStateChanged(row);
}

VideoInfo* VideoInfoManager::entryAt(int row) const
{
    return isRow(row) ? m_entries[size_t(row)].get() : nullptr;
}

bool VideoInfoManager::headAt(int row, VideoBasicInfo& out) const
{
    if (!isRow(row))
        return false;
    out = m_entries[size_t(row)]->head();
    return true;
}

QString VideoInfoManager::fileNameAt(int row) const
{
    return isRow(row) ? m_entries[size_t(row)]->filename : QString();
}

QString VideoInfoManager::nameAt(int row) const
{
    return isRow(row) ? m_entries[size_t(row)]->name() : QString();
}

const QPixmap* VideoInfoManager::thumbnailAt(int row) const
{
    if (!isRow(row))
        return nullptr;
    const VideoInfo* entry = m_entries[size_t(row)].get();
    if (entry->needsThumbnail()) {
        // Created lazily from a const accessor, hence the const_cast and the mutable pointer.
        if (!m_thumbnails) {
            auto* self = const_cast<VideoInfoManager*>(this);
            m_thumbnails = new ThumbnailMaker(self);
            connect(m_thumbnails, &ThumbnailMaker::made, self, [self](quint64 serial, const QImage& image) {
                // A finished picture is matched by serial rather than by the row it was asked for,
                // because rows may have moved or been removed. A result for an entry no longer
                // listed is dropped.
                const int made = self->rowOfSerial(serial);
                if (made < 0)
                    return;
                self->m_entries[size_t(made)]->setThumbnail(image);
                emit self->thumbnailChanged(made);
            });
        }
        // Requested again on every call while the entry still needs a picture; until the result
        // arrives, the returned pixmap is null.
        m_thumbnails->request(entry->serial, entry->filename, entry->msStart);
    }
    return &entry->thumbnail();
}

int VideoInfoManager::msStartAt(int row) const
{
    // A row that is not listed reads as 0, not -1.
    return isRow(row) ? m_entries[size_t(row)]->msStart : 0;
}

int VideoInfoManager::msEndAt(int row) const
{
    return isRow(row) ? m_entries[size_t(row)]->msEnd : 0;
}

bool VideoInfoManager::summaryAt(int row, FileSummary& out) const
{
    if (!isRow(row) || !m_entries[size_t(row)]->fileInfo())
        return false;
    out = FileSummary::fromFileInfo(*m_entries[size_t(row)]->fileInfo());
    return true;
}

int VideoInfoManager::videoFileCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const auto& entry) { return !entry->isAudioOnly(); }));
}

int VideoInfoManager::videoIndexOf(int row) const
{
    // Counts the non-audio entries above the row. With rows [video, audio, video], row 2 has video
    // index 1; an audio-only row has none and gives -1.
    if (!isRow(row) || m_entries[size_t(row)]->isAudioOnly())
        return -1;
    return int(std::count_if(m_entries.begin(), m_entries.begin() + row,
                             [](const auto& entry) { return !entry->isAudioOnly(); }));
}

int VideoInfoManager::rowOfVideo(int index) const
{
    if (index < 0)
        return -1;
    int seen = 0;
    // The inverse of videoIndexOf: index 1 in the same list returns row 2, and an index past the
    // last video gives -1.
    for (int row = 0; row < count(); ++row) {
        if (m_entries[size_t(row)]->isAudioOnly())
            continue;
        if (seen == index)
            return row;
        ++seen;
    }
    return -1;
}

VideoInfo* VideoInfoManager::videoEntryAt(int index) const
{
    // An index that maps to no row gives -1, which entryAt turns into null; the other video*
    // accessors fail the same way.
    return entryAt(rowOfVideo(index));
}

bool VideoInfoManager::videoHeadAt(int index, VideoBasicInfo& out) const
{
    return headAt(rowOfVideo(index), out);
}

const QPixmap* VideoInfoManager::videoThumbnailAt(int index) const
{
    return thumbnailAt(rowOfVideo(index));
}

bool VideoInfoManager::videoSummaryAt(int index, FileSummary& out) const
{
    return summaryAt(rowOfVideo(index), out);
}

QList<VideoInfo> VideoInfoManager::entries() const
{
    // Returns deep copies, so callers can keep them after the list changes without touching the
    // listed entries.
    QList<VideoInfo> copies;
    copies.reserve(count());
    for (const auto& entry : m_entries)
        copies.append(*entry);
    return copies;
}

void VideoInfoManager::rename(int row, const QString& name)
{
    if (!isRow(row))
        return;
    m_entries[size_t(row)]->setName(name);
    // When the entry is a video, both numberings are announced, since lists of either kind show
    // the name.
    emit videoUpdated(row);
    const int videoIndex = videoIndexOf(row);
    if (videoIndex >= 0)
        emit videoFileUpdated(videoIndex);
}

void VideoInfoManager::entryEdited(const VideoInfo* entry)
{
    // The entry is found again by serial, so a pointer to a copy still reaches its row; null or an
    // unlisted entry emits nothing.
    const int row = entry ? rowOfSerial(entry->serial) : -1;
    if (row >= 0)
        emit videoUpdated(row);
}

void VideoInfoManager::setTrackChoice(int row, const TrackChoice& choice)
{
    // An unchanged choice emits nothing.
    if (!isRow(row) || m_entries[size_t(row)]->trackChoice == choice)
        return;
    m_entries[size_t(row)]->trackChoice = choice;
    emit videoUpdated(row);
    const int videoIndex = videoIndexOf(row);
    if (videoIndex >= 0)
        emit videoFileUpdated(videoIndex);
}

void VideoInfoManager::removeAt(int row)
{
    if (!isRow(row))
        return;
    // The head and video index are read before the erase, because afterwards the row holds the
    // next entry and the signals need the removed one's values.
    VideoBasicInfo head = m_entries[size_t(row)]->head();
    const int videoIndex = videoIndexOf(row);
    m_entries.erase(m_entries.begin() + row);

    emit videoRemoved(row);
    emit videoRemoved(head);
    emit videoCountChanged(count());
    if (videoIndex >= 0) {
        emit videoFileRemoved(videoIndex);
        emit videoFileRemoved(head);
        emit videoFileCountChanged(videoFileCount());
    }
}

void VideoInfoManager::removeRows(QList<int> rows)
{
    // Bottom up, so the rows still to go keep their numbers; a row named twice
    // must not take its neighbour with it.
    std::sort(rows.begin(), rows.end());
    // Example: rows [5, 2, 5] become [2, 5]; row 5 goes first, then row 2.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    while (!rows.isEmpty())
        removeAt(rows.takeLast());
}

void VideoInfoManager::clear()
{
    // From the end, so each removal leaves the lower rows' numbers unchanged, and each removal is
    // announced on its own.
    for (int row = count() - 1; row >= 0; --row)
        removeAt(row);
}

void VideoInfoManager::moveUp(int row)
{
    if (row <= 0 || row >= count())
        return;
    // Swapping the owning pointers moves the entries without copying; only videoUpdated is emitted
    // for the two rows.
    std::swap(m_entries[size_t(row)], m_entries[size_t(row - 1)]);
    emit videoUpdated(row - 1);
    emit videoUpdated(row);
}

void VideoInfoManager::moveDown(int row)
{
    if (row < 0 || row >= count() - 1)
        return;
    std::swap(m_entries[size_t(row)], m_entries[size_t(row + 1)]);
    emit videoUpdated(row + 1);
    emit videoUpdated(row);
}

void VideoInfoManager::duplicate(int row)
{
    if (!isRow(row))
        return;
    std::vector<std::unique_ptr<VideoInfo>> copy;
    // Copied whole, including name, edits and track choice; append then gives the copy a fresh
    // serial.
    copy.push_back(std::make_unique<VideoInfo>(*m_entries[size_t(row)]));
    // A copy is a new entry with its own history.
    copy.front()->convertState = ConvertState();
    append(std::move(copy));
}
