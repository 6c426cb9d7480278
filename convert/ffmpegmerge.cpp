/*
 * Runs a merge through one owned CFFmpegTranscode: the set-up calls only store entries and
 * settings, and merge() hands them to the transcoder and then calls Transcode() on the calling
 * thread. The first entry brings the output settings with its own section, and each later entry is
 * appended with its section; every entry's edits are applied after it is added. m_stop and
 * m_status are atomics, so stop() and progress() can run on other threads. The result getters read
 * the transcoder only when the last status is Finished and otherwise give empty or zero, except
 * lastError(), which works the other way round.
 */
#include "convert/ffmpegmerge.h"

#include "convert/editfilters.h"
#include "engine/ffmpegtranscode.h"

#include <QFile>
#include <algorithm>
#include <cstring>

CFfmpegMerge::CFfmpegMerge() : m_transcoder(std::make_unique<CFFmpegTranscode>())
{
    // Zeroes every byte of EncodeInfo so unset fields read as 0; sampleBits is the only field
    // given a non-zero default, 16.
    std::memset(static_cast<void*>(&m_encode), 0, sizeof(m_encode));
    m_encode.sampleBits = 16;
}

CFfmpegMerge::~CFfmpegMerge() = default;

void CFfmpegMerge::setTemporaryFolder(const QString& folder)
{
    m_tempFolder = folder;
}

void CFfmpegMerge::setEncodeInfo(const EncodeInfo& info)
{
    m_encode = info;
}

void CFfmpegMerge::setThreadCount(int threads)
{
    // A negative count is clamped to 0.
    m_threads = std::max(0, threads);
}

void CFfmpegMerge::clearEntries()
{
    m_entries.clear();
    // Clears a stop left over from the last merge; a stop() called before this point is forgotten.
    m_stop.store(false);
}

void CFfmpegMerge::addEntry(const MergeEntry& entry)
{
    m_entries.push_back(entry);
}

int CFfmpegMerge::entryCount() const
{
    return int(m_entries.size());
}

QString CFfmpegMerge::writtenPath() const
{
    // Empty while the status is Idle, Running, Stopped or Failed, so a partial path from a stopped
    // or failed run is never reported.
    return m_status.load() == Finished ? m_transcoder->writtenPath() : QString();
}

QString CFfmpegMerge::lastError() const
{
    // Empty after a finished merge; in any other status, including Idle, this is whatever the
    // transcoder last reported.
    return m_status.load() == Finished ? QString() : m_transcoder->lastError();
}

bool CFfmpegMerge::lastRunCopied() const
{
    return m_status.load() == Finished && m_transcoder->lastRunCopied();
}

qint64 CFfmpegMerge::copyLeadMs() const
{
    // The lead only has meaning when packets were copied; a converted run gives 0.
    return lastRunCopied() ? m_transcoder->copyLeadMs() : 0;
}

qint64 CFfmpegMerge::shortfallMs() const
{
    return m_status.load() == Finished ? m_transcoder->shortfallMs() : 0;
}

TrackOutcome CFfmpegMerge::tracksLeft() const
{
    return m_status.load() == Finished ? m_transcoder->trackOutcome() : TrackOutcome();
}

int CFfmpegMerge::merge(const char* outputPath)
{
    m_status.store(Running);
    qDebug("merge entries = [%d]", int(m_entries.size()));
    CFFmpegTranscode& transcoder = *m_transcoder;
    // Every entry goes in with its own section and edits.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const MergeEntry& entry = m_entries[i];
        const QByteArray name = QFile::encodeName(entry.filename);
        if (i == 0) {
            // The copy carries the entry's section, so m_encode itself never takes on a section.
            EncodeInfo first = m_encode;
            first.msStart = entry.msStart;
            first.msEnd = entry.msEnd;
            transcoder.SetEncodeInfo(&first);
            transcoder.AddInputFile(name.constData());
        } else {
            transcoder.AppendInputFile(name.constData(), entry.msStart, entry.msEnd);
        }
        // Runs for every entry, the first included.
        applyEditFilters(transcoder, entry.edit, m_tempFolder);
    }
    transcoder.SetThreadCount(m_threads);
    transcoder.SetUseGpu(m_useGpu);
    transcoder.SetDeviceProfile(m_deviceProfile.toLatin1().constData());
    transcoder.SetTrackChoice(m_tracks);
    // With no entries nothing above set the output settings, so m_encode goes in unchanged.
    if (m_entries.empty())
        transcoder.SetEncodeInfo(&m_encode);
    int status = Failed;
    if (m_stop.load()) {
        // After SetEncodeInfo(), which clears an earlier stop request of the transcoder.
        status = Stopped;
    } else {
        const int result = transcoder.Transcode(outputPath);
        // An error reported after stop() was requested counts as Stopped, not Failed.
        status = result == TranscodeFinished                   ? Finished
                 : result == TranscodeStopped || m_stop.load() ? Stopped
                                                               : Failed;
    }
    m_status.store(status);
    return status;
}

void CFfmpegMerge::stop()
{
    m_stop.store(true);
    int running = Running;
    // Only Running becomes Stopped here, so status() shows the stop at once; Idle, Finished and
    // Failed are left alone, and merge() stores its own final status afterwards.
    m_status.compare_exchange_strong(running, Stopped);
    m_transcoder->StopTranscode();
}

float CFfmpegMerge::progress() const
{
    if (m_status.load() == Finished)
        return 1.0f;
    double value = 0;
    double other = 0;
    m_transcoder->GetEncodePrg(value, other);
    // Capped at 0.99 so that 1 is reported only through the Finished status.
    return float(std::min(0.99, value));
}
