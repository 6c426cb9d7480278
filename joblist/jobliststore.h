#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <memory>

class VideoInfo;
class VideoInfoManager;

// Keeps the job list on disk so it survives a crash or a restart: files,
// sections, names, edit settings and which entries are converted (and to
// what) are written (atomically) whenever the list changes, and read back at
// the next start. An entry whose file has gone is
// restored all the same; the list shows it as missing. A file that cannot be
// read is set aside, never overwritten.
class JobListStore : public QObject
{
    Q_OBJECT
public:
    // "joblist.json" in the user's data folder.
    static QString defaultFilePath();
    // A larger file is neither read nor written.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    JobListStore(VideoInfoManager* list, const QString& fileName, QObject* parent = nullptr);
    // Writes a change still waiting to be written.
    ~JobListStore() override;

    // Appends the saved entries to the list; false when there was nothing to read.
    bool restore();
    bool save();

    // One entry as it is kept, and back; null for an object naming no file.
    static QJsonObject entryToJson(const VideoInfo& entry);
    static std::unique_ptr<VideoInfo> entryFromJson(const QJsonObject& object);

private:
    void scheduleSave();
    void setAside(const char* reason);

    VideoInfoManager* m_list;
    QString m_fileName;
    bool m_restoring = false;
    bool m_savePending = false;
    bool m_keepFile = false; // the file could not be read nor set aside
};
