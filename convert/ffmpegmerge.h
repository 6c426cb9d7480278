#pragma once

#include "engine/encodeinfo.h"
#include "engine/trackchoice.h"
#include "joblist/videoeditinfo.h"

#include <QString>
#include <atomic>
#include <memory>
#include <vector>

class CFFmpegTranscode;

// One entry of a merge, copied from the job list when the merge starts.
struct MergeEntry
{
    QString filename;
    qint64 msStart = -1;    // section, ms; -1 = not set
    qint64 msEnd = -1;
    VideoEditInfo edit;
};

// Converts several entries, in order, into one output file in one pass on the
// calling thread: each entry is decoded with its own section and edits and fed
// into one set of encoders, at one picture size (the profile's, or the first
// picture's), frame rate and sound format. An entry without picture shows
// black, one without sound is silent. With stream copying on and entries that
// already are what the profile writes, their packets are joined unconverted.
// Set-up calls come while no merge runs; progress(), status() and stop() may
// be called from any thread while merge() runs.
class CFfmpegMerge
{
public:
    enum Status { Idle = 0, Running = 1, Finished = 2, Stopped = 3, Failed = 4 };

    CFfmpegMerge();
    ~CFfmpegMerge();
    CFfmpegMerge(const CFfmpegMerge&) = delete;
    CFfmpegMerge& operator=(const CFfmpegMerge&) = delete;

    // Where the subtitle filter may put its working files.
    void setTemporaryFolder(const QString& folder);
    // The output's settings; copied. Its section is replaced by each entry's.
    void setEncodeInfo(const EncodeInfo& info);
    // Encoder and decoder threads; 0 uses all cores.
    void setThreadCount(int threads);
    // The video may encode on the graphics hardware.
    void setUseGpu(bool use) { m_useGpu = use; }
    // The output profile's catalogue id: the output keeps within a device's
    // limits as a single conversion does.
    void setDeviceProfile(const QString& profileId) { m_deviceProfile = profileId; }
    // Which sound track each entry gives (the preferred language, else its default).
    void setTrackChoice(const TrackChoice& choice) { m_tracks = choice; }
    // Starts a new set-up: drops the entries of the last merge.
    void clearEntries();
    // Adds `entry` (its section and edits included) after the others.
    void addEntry(const MergeEntry& entry);
    int entryCount() const;

    // Blocks until the output is written, stopped or failed; returns the status.
    // Nothing is left behind unless the merge finished.
    int merge(const char* outputPath);
    void stop();
    // 0..1; stays at 0.99 until the merge has finished.
    float progress() const;
    int status() const { return m_status.load(); }
    // One-line reason of the last failure, empty after success.
    QString lastError() const;
    // The file the last successful merge wrote: the name given to merge(), or
    // the next free "name(n).ext" when that name was taken meanwhile.
    QString writtenPath() const;
    // Whether the last merge joined the entries' packets unconverted, and how
    // much earlier than the first entry's section the copy begins, in ms.
    bool lastRunCopied() const;
    qint64 copyLeadMs() const;
    // How much shorter than its entries promised the written file is (an
    // entry that ends early: damaged or cut off), in ms; 0 when it is not.
    qint64 shortfallMs() const;
    // The entries' sound and subtitle tracks the merged file could not hold.
    TrackOutcome tracksLeft() const;

private:
    std::vector<MergeEntry> m_entries;
    std::unique_ptr<CFFmpegTranscode> m_transcoder;
    EncodeInfo m_encode;
    QString m_tempFolder;
    int m_threads = 0;
    bool m_useGpu = false;
    QString m_deviceProfile;
    TrackChoice m_tracks;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_status{Idle};
};
