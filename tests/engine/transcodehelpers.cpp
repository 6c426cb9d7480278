/*
 * Shared helpers for the engine tests: one fills an EncodeInfo with fixed video and audio
 * bitrates, one runs a single CFFmpegTranscode conversion, and one looks for leftover partial
 * files.
 */
#include "tests/engine/transcodehelpers.h"

#include "engine/ffmpegtranscode.h"

#include <QDir>
#include <QFile>
#include <cstring>

EncodeInfo makeEncodeInfo(const char* videoEncoder, const char* audioEncoder, int width, int height, int frameRateMilli,
                          int sampleRate, int channels)
{
    EncodeInfo info;
    // strncpy copies at most one byte less than the field's size, so an encoder name longer than
    // the field is cut short instead of running past it.
    std::strncpy(info.videoEncoder, videoEncoder, sizeof(info.videoEncoder) - 1);
    std::strncpy(info.audioEncoder, audioEncoder, sizeof(info.audioEncoder) - 1);
    info.width = width;
    info.height = height;
    info.frameRate = frameRateMilli;
    info.sampleRate = sampleRate;
    info.channels = channels;
    info.videoBitrate = 800000;
    info.audioBitrate = 128000;
    info.msStart = 0;
    info.msEnd = -1;
    return info;
}

int convertFile(const QString& input, const QString& output, const EncodeInfo& info,
                const std::function<void(CFFmpegTranscode&)>& setup, QString* error)
{
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(input).constData());
    // The hook runs after the input is added and before Transcode. Filter calls made in it
    // therefore apply to this one conversion.
    if (setup)
        setup(transcoder);
    transcoder.Transcode(QFile::encodeName(output).constData());
    if (error)
        *error = transcoder.lastError();
    return transcoder.GetLastConvertStatus();
}

bool noPartialFiles(const QString& dir)
{
    // QDir::Hidden is included so that partial files whose names start with a dot are counted too.
    return QDir(dir).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty();
}
