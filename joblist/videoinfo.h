#pragma once

#include "engine/trackchoice.h"
#include "joblist/convertstate.h"
#include "joblist/videobasicinfo.h"
#include "joblist/videoeditinfo.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>

struct FileInfo;

// One job entry: a file or section, what the engine reported about it when it
// was added, the name shown for it and its edit settings. Copies are deep.
class VideoInfo
{
public:
    enum class Probe { Now, Later };
    // Takes the head's values and probes the file once, now or when probe()
    // is called (on any thread: the loading window probes off the GUI thread).
    explicit VideoInfo(const VideoBasicInfo& head, Probe when = Probe::Now);
    VideoInfo(const VideoInfo& other);
    VideoInfo& operator=(const VideoInfo& other);
    ~VideoInfo();

    QString filename;
    qint32 msStart = -1;
    qint32 msEnd = -1;

    VideoBasicInfo head() const { return VideoBasicInfo(filename, msStart, msEnd); }

    // Null until setThumbnail(); an audio-only entry has its icon from the probe.
    const QPixmap& thumbnail() const;
    // A readable picture file whose thumbnail is still to be made (off the GUI
    // thread, when its row is seen).
    // A sound file's picture is its cover art, when it has one.
    bool needsThumbnail() const { return m_valid && (!m_audioOnly || m_hasCover) && m_thumbnailImage.isNull(); }
    // A null image (no picture could be had) shows the sound icon.
    void setThumbnail(const QImage& image);
    qint32 width() const { return m_width; }
    qint32 height() const { return m_height; }
    // Null when the probe did not get that far.
    const FileInfo* fileInfo() const { return m_fileInfo.get(); }
    bool isAudioOnly() const { return m_audioOnly; }
    bool isValid();
    // Reads the file's description and first picture once; needs nothing
    // shared, so it may run on a worker thread while no one else uses the entry.
    bool probe();

    // The name the user gave, or the file's name; a section of a file is
    // named after its range: "clip [00:02–00:05]".
    QString name() const;
    void setName(const QString& name) { m_name = name; }
    // A part of its file rather than the whole file.
    bool isSection() const;
    // The output file's name without extension: a section's own name; empty
    // for a whole file, whose output takes the source file's name.
    QString outputBaseName() const;

    VideoEditInfo editInfo;
    bool hasEdits() const { return editInfo.hasEdits(); }

    // The source's sound and subtitle tracks as the probe found them.
    const QList<MediaTrack>& tracks() const { return m_tracks; }
    QList<MediaTrack> tracksOf(MediaTrack::Kind kind) const;
    // Which of them the conversion keeps, and the subtitle track drawn into
    // the picture; the settings' part (language, location) is left default.
    TrackChoice trackChoice;
    // The sound track the preview plays: the first one chosen; 0 = the player's choice.
    int firstSoundTrack() const;

    // Given by the job list when the entry is listed; never reused, so work on
    // a copy finds its entry again after the list has changed.
    quint64 serial = 0;
    ConvertState convertState;

private:
    QImage m_thumbnailImage;
    mutable QPixmap m_thumbnail;
    qint32 m_width = -1;
    qint32 m_height = -1;
    std::unique_ptr<FileInfo> m_fileInfo;
    QList<MediaTrack> m_tracks;
    bool m_probed = false;
    bool m_valid = false;
    bool m_audioOnly = false;
    bool m_hasCover = false;
    QString m_name;
};
