#pragma once

#include "joblist/filesummary.h"
#include "joblist/videobasicinfo.h"
#include "joblist/videoinfo.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QPixmap;
class ThumbnailMaker;

// The job list: every entry the user added, in job order. Changes are
// announced for all entries ("video" signals, numbered by row) and for the
// entries that are not audio-only ("videoFile" signals, numbered by video index).
class VideoInfoManager : public QObject
{
    Q_OBJECT
public:
    static VideoInfoManager* instance();

    // The loading flow: probe under a progress window, report what fails,
    // append what loads.
    void addFiles(const QStringList& paths);
    void addFile(const QString& path);
    void addEntries(const QList<VideoBasicInfo>& heads);
    // Entries made ready elsewhere (a restored list: names and edits set),
    // probed under the same loading window and listed as they come; an entry
    // whose file cannot be read stays, shown as missing.
    void loadPrepared(std::vector<std::unique_ptr<VideoInfo>> entries);
    bool isLoading() const { return m_loading; }

    int count() const { return int(m_entries.size()); }
    VideoInfo* entryAt(int row) const;
    // The row of the entry with this serial; -1 when it is no longer listed.
    int rowOfSerial(quint64 serial) const;
    // Shows where the entry stands in a queue run (the list's Status column).
    void setConvertState(int row, const ConvertState& state);
    bool headAt(int row, VideoBasicInfo& out) const;
    QString fileNameAt(int row) const;
    QString nameAt(int row) const;
    // Null at first: asking for it has it made off the GUI thread, and
    // thumbnailChanged tells when it is there.
    const QPixmap* thumbnailAt(int row) const;
    int msStartAt(int row) const;
    int msEndAt(int row) const;
    bool summaryAt(int row, FileSummary& out) const;

    int videoFileCount() const;
    int videoIndexOf(int row) const;
    int rowOfVideo(int index) const;
    VideoInfo* videoEntryAt(int index) const;
    bool videoHeadAt(int index, VideoBasicInfo& out) const;
    const QPixmap* videoThumbnailAt(int index) const;
    bool videoSummaryAt(int index, FileSummary& out) const;

    QList<VideoInfo> entries() const;

    void rename(int row, const QString& name);
    // The entry's edits were changed in place: its row and the saved list follow.
    void entryEdited(const VideoInfo* entry);
    // The sound and subtitle tracks the entry's conversion keeps.
    void setTrackChoice(int row, const TrackChoice& choice);
    void removeAt(int row);
    void removeRows(QList<int> rows);
    void clear();
    void moveUp(int row);
    void moveDown(int row);
    void duplicate(int row);

    // Appends probed entries at the end and announces them.
    void append(std::vector<std::unique_ptr<VideoInfo>> entries);

signals:
    void videoInserted(int startRow, int endRow);
    void videoRemoved(int index);
    void videoRemoved(VideoBasicInfo& info);
    void videoUpdated(int index);
    // Only the entry's queue state changed; of that only "converted" is kept.
    void convertStateChanged(int row);
    // Only the entry's thumbnail changed; nothing that is kept.
    void thumbnailChanged(int row);
    void videoCountChanged(int);
    void videoFileInserted(int start, int end);
    void videoFileRemoved(int index);
    void videoFileRemoved(VideoBasicInfo& info);
    void videoFileUpdated(int index);
    void videoFileCountChanged(int);

private:
    VideoInfoManager() = default;
    bool isRow(int row) const { return row >= 0 && row < count(); }
    void loadEntries(const QList<VideoBasicInfo>& heads);

    // Each entry is allocated on its own so its address stays put while listed.
    std::vector<std::unique_ptr<VideoInfo>> m_entries;
    bool m_loading = false;
    quint64 m_lastSerial = 0;
    QList<VideoBasicInfo> m_pending;
    mutable ThumbnailMaker* m_thumbnails = nullptr; // made on first use
};
