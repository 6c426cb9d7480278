#pragma once

#include "engine/encodeinfo.h"
#include "joblist/videoeditinfo.h"

#include <QSize>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CFFmpegTranscode;

// One entry of a merge, copied from the job list when the merge starts.
struct MergeEntry
{
    QString filename;
    qint64 msStart = -1;    // section, ms; -1 = not set
    qint64 msEnd = -1;
    QSize size;             // picture size from the probe; empty for sound only
    VideoEditInfo edit;
};

// Converts several entries, in order, into one output file in three stages on
// the calling thread: every entry becomes an intermediate part (MPEG-1 video,
// MP2 sound) in a folder of its own inside the temporary folder, the parts are
// joined into one file, and that file is converted with the merge's encode
// settings. Set-up calls come while no merge runs; progress(), status() and
// stop() may be called from any thread while merge() runs.
class CFfmpegMerge
{
public:
    enum Status { Idle = 0, Running = 1, Finished = 2, Stopped = 3, Failed = 4 };

    CFfmpegMerge();
    ~CFfmpegMerge();
    CFfmpegMerge(const CFfmpegMerge&) = delete;
    CFfmpegMerge& operator=(const CFfmpegMerge&) = delete;

    void setTemporaryFolder(const QString& folder);
    // The settings of the final conversion; copied.
    void setEncodeInfo(const EncodeInfo& info);
    // Encoder and decoder threads of every stage; 0 uses all cores.
    void setThreadCount(int threads);
    // The final conversion may encode on the graphics hardware; the parts are
    // intermediate files and always encode in software.
    void setUseGpu(bool use) { m_useGpu = use; }
    // The output profile's catalogue id: the final conversion keeps within a
    // device's limits as a single conversion does.
    void setDeviceProfile(const QString& profileId) { m_deviceProfile = profileId; }
    // Starts a new set-up: drops the entries of the last merge.
    void clearEntries();
    // Adds `entry` (its section and edits included) as the next part.
    void addEntry(const MergeEntry& entry);
    int entryCount() const;

    // Blocks until the output is written, stopped or failed; returns the status.
    // The parts and the joined file are removed in every case.
    int merge(const char* outputPath);
    void stop();
    // 0..1: the parts fill the first half, the final conversion the second,
    // which stays at 0.99 until the merge has finished.
    float progress() const;
    int status() const { return m_status.load(); }
    // One-line reason of the last failure, empty after success.
    QString lastError() const;
    // The file the last successful merge wrote: the name given to merge(), or
    // the next free "name(n).ext" when that name was taken meanwhile.
    QString writtenPath() const;

    // Names of the intermediate files inside the merge's own folder.
    static QString partFileName(int index);
    static QString joinedFileName();

private:
    void preparePart(size_t index, const QString& tempFolder);
    int runStages(const QString& workFolder, const char* outputPath, QString* error);

    // Changed only by the set-up calls, never while merge() runs, so progress()
    // and stop() may walk them from another thread.
    std::vector<MergeEntry> m_entries;
    std::vector<std::unique_ptr<CFFmpegTranscode>> m_parts;
    std::unique_ptr<CFFmpegTranscode> m_final;
    EncodeInfo m_encode;
    QString m_tempFolder;
    int m_threads = 0;
    bool m_useGpu = false;
    QString m_deviceProfile;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_stage{0};
    std::atomic<int> m_status{Idle};
    double m_totalFrames = 0;
    mutable std::mutex m_errorMutex;
    QString m_lastError;
};
