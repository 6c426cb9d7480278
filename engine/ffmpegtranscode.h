#pragma once

#include "engine/encodeinfo.h"
#include "engine/transcodejob.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <mutex>

// Converts one input file into one output file. Set-up calls and Transcode()
// run on the worker that owns the object; GetEncodePrg(), GetFrameNumber(),
// GetLastConvertStatus() and StopTranscode() may be called from any thread
// while Transcode() runs.
//
// Filter setters follow the engine convention: the first argument (or the only
// one of the effect switches) is 0 to switch a filter on and 1 to switch it off.
// SetEncodeInfo() starts a new set-up: filters and the device of an earlier run are dropped,
// so a reused object never carries one file's edits into the next file.
class CFFmpegTranscode
{
public:
    CFFmpegTranscode();
    ~CFFmpegTranscode();
    CFFmpegTranscode(const CFFmpegTranscode&) = delete;
    CFFmpegTranscode& operator=(const CFFmpegTranscode&) = delete;

    int SetEncodeInfo(const EncodeInfo* info);
    int AddInputFile(const char* path);
    // Merging: the file follows the earlier inputs into the same output, with
    // its own section (ms; msEnd <= msStart = to the end). The filter setters
    // after this call apply to this file.
    int AppendInputFile(const char* path, qint64 msStart, qint64 msEnd);

    int SetCropFilter(int unused, int left, int top, int width, int height, int unused2, int unused3);
    int SetSubtitleFilter(int off, const char* path, const char* tempFolder, int customStyle, const char* fontName,
                         int fontSize, qint64 colour, int horizontalSpace, int verticalSpace, int unused, int unused2);
    // The subtitle file's track drawn in, from 1; 0 = its first.
    void SetSubtitleTrack(int number);
    int SetTextWaterMarkFilter(int off, const char* text, const char* fontFile, int fontSize, qint64 colour, int x,
                               int y, int unused, qint64 unused2);
    int SetImageWaterMarkFilter(int off, const char* path, int width, int height, int x, int y);
    int SetLightness(int value);
    int SetContrast(int value);
    int SetSaturation(int value);
    int SetAudioFilter(int amplifier);
    int SetBlurFilter(int off);
    int SetNegateFilter(int off);
    int SetDeshakeFilter(int off);
    int SetSharpFilter(int off);
    int SetDeinterlaceFilter(int off, int method);
    // Mirroring as the preview shows it: 0 mirrors, anything else does not.
    int AddHorizontalFlipFilter(int value);
    int AddVerticalFlipFilter(int value);
    // Encoder and decoder threads; 0 (the default) uses all cores. Values
    // above TranscodeJob::MaxThreads are taken as that.
    void SetThreadCount(int threads);
    // H.264 and HEVC output on the graphics hardware, where a hardware encoder
    // passed its test encode; otherwise in software, with a log line saying why.
    void SetUseGpu(bool use);
    // The output profile's catalogue id: a device profile's output keeps
    // within what the device plays, whatever size, rate or bit rate is asked.
    void SetDeviceProfile(const char* profileId);
    // The sound and subtitle tracks to keep, tags and location; SetEncodeInfo()
    // goes back to the default (every track the output holds).
    void SetTrackChoice(const TrackChoice& choice);

    // Blocks until the file is written, stopped or failed; returns that status.
    int Transcode(const char* outputPath);
    int GetLastConvertStatus() const;
    void GetEncodePrg(double& progress, double& other) const;
    qint64 GetFrameNumber() const;
    void StopTranscode();

    // One-line reason of the last failure, empty after success.
    QString lastError() const;
    // The file the last successful run wrote: the name given to Transcode(),
    // or the next free "name(n).ext" when that name was taken meanwhile.
    QString writtenPath() const;
    // Threads the encoder of the last run was opened with (the video
    // encoder's when there is one); 0 when it chose for itself.
    int encoderThreadCount() const;
    // After a finished run: how much shorter the output is than the source
    // said it would be, because the source ends early; 0 when it is complete.
    qint64 shortfallMs() const;
    // After a finished run: whether a format or device limit made the output's
    // frame rate lower than the profile asked (or the source's, where the
    // profile keeps that), with both rates in frames per second.
    bool frameRateLowered(double* askedFps = nullptr, double* writtenFps = nullptr) const;
    // Whether the last finished run copied the source's streams instead of
    // converting them (EncodeInfo::copyStreams), and how much earlier than
    // the asked section the copy begins (at the key frame before it), in ms.
    bool lastRunCopied() const;
    qint64 copyLeadMs() const;
    // After a finished run: the tracks asked for that the output could not hold.
    TrackOutcome trackOutcome() const;

private:
    // The edits of the input added last.
    FilterComposer& filters();
    // The remux path; false when it does not apply or failed, and the
    // conversion must run.
    bool copyStreams(int* status, QString* error, QString* writtenPath);

    TranscodeJob m_job;
    TranscodeMonitor m_monitor;
    std::atomic<int> m_status{TranscodeIdle};
    mutable std::mutex m_errorMutex;
    QString m_lastError;
    QString m_writtenPath;
};
