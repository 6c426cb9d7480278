/*
 * Wraps one conversion job behind the engine's setter-style calls. The set-up calls fill m_job
 * with the encode settings, the input files and one FilterComposer per input. Transcode() then
 * runs the job: when EncodeInfo::copyStreams is 1 it first tries a stream copy, and when the copy
 * is not asked for, declines or fails, it runs the sized conversion. Progress, frame count, the
 * stop flag and the figures of the finished run live in m_monitor as atomics shared with the
 * running job, so other threads can read them. The last error and written path are guarded by
 * m_errorMutex, and m_status holds the run's state. Call SetEncodeInfo() first, because it resets
 * filters, appended inputs, device profile, track choice and the monitor counters.
 */
#include "engine/ffmpegtranscode.h"

#include "engine/sizedtranscode.h"
#include "engine/streamcopysession.h"

#include <QFile>
#include <algorithm>
#include <unistd.h>

CFFmpegTranscode::CFFmpegTranscode() = default;
CFFmpegTranscode::~CFFmpegTranscode() = default;

int CFFmpegTranscode::SetEncodeInfo(const EncodeInfo* info)
{
    // A null info gives default settings. The input path, thread count and GPU choice are not
    // reset here, so on a reused object they carry over.
    m_job.encode = info ? *info : EncodeInfo();
    m_job.filters = FilterComposer();
    m_job.appended.clear();
    m_job.deviceProfile.clear();
    m_job.tracks = TrackChoice();
    m_monitor.stopRequested.store(false);
    m_monitor.progress.store(0);
    m_monitor.frames.store(0);
    return 0;
}

int CFFmpegTranscode::AddInputFile(const char* path)
{
    m_job.inputName = QByteArray(path ? path : "");
    m_job.inputPath = QFile::decodeName(m_job.inputName);
    // Returns 0 only for a non-empty path that exists on disk; the path is stored either way.
    return !m_job.inputName.isEmpty() && ::access(m_job.inputName.constData(), F_OK) == 0 ? 0 : -1;
}

int CFFmpegTranscode::AppendInputFile(const char* path, qint64 msStart, qint64 msEnd)
{
    TranscodeInput input;
    input.inputName = QByteArray(path ? path : "");
    input.inputPath = QFile::decodeName(input.inputName);
    input.msStart = msStart;
    input.msEnd = msEnd;
    m_job.appended.push_back(std::move(input));
    // The input is kept even when the file is missing, and the filter setters that follow now edit
    // it; -1 only reports that the file is missing.
    return ::access(m_job.appended.back().inputName.constData(), F_OK) == 0 ? 0 : -1;
}

FilterComposer& CFFmpegTranscode::filters()
{
    // Before any AppendInputFile() call the setters edit the first input's composer; after it,
    // they edit only the input appended last.
    return m_job.appended.empty() ? m_job.filters : m_job.appended.back().filters;
}

int CFFmpegTranscode::SetCropFilter(int, int left, int top, int width, int height, int, int)
{
    filters().setCrop(left, top, width, height);
    return 0;
}

int CFFmpegTranscode::SetSubtitleFilter(int off, const char* path, const char*, int customStyle, const char* fontName,
                                       int fontSize, qint64 colour, int horizontalSpace, int verticalSpace, int, int)
{
    filters().setSubtitle(off, path, customStyle, fontName, fontSize, colour, horizontalSpace, verticalSpace);
    // A subtitle switched on but not openable as a subtitle stream gives -1, yet the setting stays
    // stored.
    return (filters().subtitleOn && !FilterComposer::isReadableSubtitle(filters().subtitlePath)) ? -1 : 0;
}

void CFFmpegTranscode::SetSubtitleTrack(int number)
{
    // Negative numbers become 0, the file's first track.
    filters().subtitleTrack = std::max(0, number);
}

int CFFmpegTranscode::SetTextWaterMarkFilter(int off, const char* text, const char* fontFile, int fontSize, qint64 colour,
                                             int x, int y, int, qint64)
{
    filters().setTextWatermark(off, text, fontFile, fontSize, colour, x, y);
    return 0;
}

int CFFmpegTranscode::SetImageWaterMarkFilter(int off, const char* path, int width, int height, int x, int y)
{
    filters().setImageWatermark(off, path, width, height, x, y);
    return (filters().imageMarkOn && !FilterComposer::isReadableImage(filters().imageMarkPath)) ? -1 : 0;
}

int CFFmpegTranscode::AddHorizontalFlipFilter(int value)
{
    filters().hflip = value == 0;
    return 0;
}
int CFFmpegTranscode::AddVerticalFlipFilter(int value)
{
    filters().vflip = value == 0;
    return 0;
}

int CFFmpegTranscode::SetLightness(int value)
{
    filters().brightness = value;
    return 0;
}
int CFFmpegTranscode::SetContrast(int value)
{
    filters().contrast = value;
    return 0;
}
int CFFmpegTranscode::SetSaturation(int value)
{
    filters().saturation = value;
    return 0;
}
int CFFmpegTranscode::SetAudioFilter(int amplifier)
{
    filters().amplifier = amplifier;
    return 0;
}
int CFFmpegTranscode::SetBlurFilter(int off)
{
    filters().blur = off == 0;
    return 0;
}
int CFFmpegTranscode::SetNegateFilter(int off)
{
    filters().negate = off == 0;
    return 0;
}
int CFFmpegTranscode::SetDeshakeFilter(int off)
{
    filters().deshake = off == 0;
    return 0;
}
int CFFmpegTranscode::SetSharpFilter(int off)
{
    filters().sharpen = off == 0;
    return 0;
}

int CFFmpegTranscode::SetDeinterlaceFilter(int off, int method)
{
    filters().setDeinterlace(off, method);
    return 0;
}

void CFFmpegTranscode::SetDeviceProfile(const char* profileId)
{
    m_job.deviceProfile = QString::fromLatin1(profileId ? profileId : "");
}

void CFFmpegTranscode::SetTrackChoice(const TrackChoice& choice)
{
    m_job.tracks = choice;
}

TrackOutcome CFFmpegTranscode::trackOutcome() const
{
    return m_monitor.outcome();
}

void CFFmpegTranscode::SetThreadCount(int threads)
{
    // Out-of-range counts are pulled into 0..MaxThreads, so -3 becomes 0 (all cores).
    m_job.threads = std::clamp(threads, 0, TranscodeJob::MaxThreads);
}

void CFFmpegTranscode::SetUseGpu(bool use)
{
    m_job.useGpu = use;
}

int CFFmpegTranscode::Transcode(const char* outputPath)
{
    m_job.outputPath = QFile::decodeName(outputPath ? outputPath : "");
    // Clears the figures of the previous run before starting, so the copy, rate and track readings
    // after this call describe only this run.
    m_status.store(TranscodeRunning);
    m_monitor.copied.store(false);
    m_monitor.copyLeadMs.store(0);
    m_monitor.askedRateMilli.store(0);
    m_monitor.rateMilli.store(0);
    m_monitor.setOutcome(TrackOutcome());
    // A subtitle track of the source drawn into the picture, unless a subtitle file is.
    if (m_job.tracks.burnSubtitle > 0 && !m_job.filters.subtitleOn) {
        // Only the first input's composer gets the source track. The burnSubtitle number counts
        // from 1 and goes into subtitleTrack, which videoGraph() turns into the 0-based si option.
        m_job.filters.subtitleOn = true;
        m_job.filters.subtitlePath = m_job.inputPath;
        m_job.filters.subtitleTrack = m_job.tracks.burnSubtitle;
    }
    QString error;
    QString written;
    int status = TranscodeFailed;
    // status starts as failed, so a missing path reports failure. The conversion runs when no copy
    // is asked for or when copyStreams() returns false.
    if (m_job.outputPath.isEmpty())
        error = QStringLiteral("no output file given");
    else if (m_job.inputPath.isEmpty())
        error = QStringLiteral("no input file given");
    else if (!(m_job.encode.copyStreams == 1 && copyStreams(&status, &error, &written)))
        status = runSizedTranscodeJob(m_job, m_monitor, &error, &written);
    if (status == TranscodeFailed)
        qDebug("transcode failed = [%s] for [%s]", qPrintable(error), qPrintable(m_job.inputPath));
    {
        // Error and path are published together under the mutex, so lastError() and writtenPath()
        // never mix two runs. On success the error is cleared; on any other status the path is
        // cleared.
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_lastError = status == TranscodeFinished ? QString() : error;
        m_writtenPath = status == TranscodeFinished ? written : QString();
    }
    // The stop flag is cleared before m_status leaves the running state, so a stop request for
    // this run does not stop the next one.
    m_monitor.stopRequested.store(false);
    m_status.store(status);
    return status;
}

bool CFFmpegTranscode::copyStreams(int* status, QString* error, QString* writtenPath)
{
    // plan() decides whether the copy applies and gives a reason when it does not; a refusal is
    // not an error.
    StreamCopySession copy(m_job, m_monitor);
    QString reason;
    if (!copy.plan(&reason)) {
        qDebug("streams not copied, converting = [%s] for [%s]", qPrintable(reason), qPrintable(m_job.inputPath));
        return false;
    }
    *status = copy.run(error, writtenPath);
    if (*status == TranscodeFailed) {
        // Whatever the copy stumbled over, a conversion may still manage.
        qDebug("stream copy failed, converting = [%s] for [%s]", qPrintable(*error), qPrintable(m_job.inputPath));
        error->clear();
        return false;
    }
    // Any status from run() other than failed is returned as it is and still yields true, so
    // Transcode() does not start a conversion after it.
    if (*status == TranscodeFinished) {
        qDebug("streams copied = [%s], begins [%lld] ms before the section", qPrintable(*writtenPath),
               static_cast<long long>(copy.leadMs()));
        // The lead and the copied flag are recorded only for a finished copy; Transcode() reset
        // them beforehand.
        m_monitor.copyLeadMs.store(copy.leadMs());
        m_monitor.copied.store(true);
    }
    return true;
}

bool CFFmpegTranscode::lastRunCopied() const
{
    return m_monitor.copied.load();
}

qint64 CFFmpegTranscode::copyLeadMs() const
{
    return m_monitor.copyLeadMs.load();
}

int CFFmpegTranscode::GetLastConvertStatus() const
{
    return m_status.load();
}

void CFFmpegTranscode::GetEncodePrg(double& progress, double& other) const
{
    progress = m_monitor.progress.load();
    // The second figure is always 0.
    other = 0;
}

qint64 CFFmpegTranscode::GetFrameNumber() const
{
    return m_monitor.frames.load();
}

void CFFmpegTranscode::StopTranscode()
{
    // Only raises the shared flag; Transcode() clears it again when it returns.
    m_monitor.stopRequested.store(true);
}

int CFFmpegTranscode::encoderThreadCount() const
{
    return m_monitor.encoderThreads.load();
}

qint64 CFFmpegTranscode::shortfallMs() const
{
    return m_monitor.shortfallMs.load();
}

bool CFFmpegTranscode::frameRateLowered(double* askedFps, double* writtenFps) const
{
    const int asked = m_monitor.askedRateMilli.load();
    const int written = m_monitor.rateMilli.load();
    // Rates are stored in thousandths of a frame per second, so 29970 reads back as 29.97. With no
    // asked rate recorded the result is false and the output arguments are left untouched.
    if (asked <= 0)
        return false;
    if (askedFps)
        *askedFps = asked / 1000.0;
    if (writtenFps)
        *writtenFps = written / 1000.0;
    return true;
}

QString CFFmpegTranscode::lastError() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastError;
}

QString CFFmpegTranscode::writtenPath() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_writtenPath;
}
