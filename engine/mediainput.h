#pragma once

#include "engine/ffmpegptr.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>

// An opened media file with its chosen video and audio streams. Shared by the
// probe, the thumbnailer, the transcoder and the player.
struct MediaInput
{
    InputContextPtr format;
    int videoIndex = -1;    // a real video stream; embedded cover art does not count
    int audioIndex = -1;
    int64_t duration = -1;  // mediaDuration()'s answer once known

    AVStream* videoStream() const { return videoIndex >= 0 ? format->streams[videoIndex] : nullptr; }
    AVStream* audioStream() const { return audioIndex >= 0 ? format->streams[audioIndex] : nullptr; }
    // Stream start in its own time base (0 when the container has none).
    static int64_t startPts(const AVStream* stream);
};

// Opens the file and picks its streams; false with the reason when it holds
// no decodable audio or video. Only regular files and block devices are
// opened: a pipe or a character device could block the open for ever. Every
// wait inside FFmpeg ends as soon as `stop` (when given) becomes true.
// The name is taken as the file system's bytes, so any name can be opened.
bool openMediaInput(const QByteArray& nativePath, MediaInput& input, QString* error,
                    const std::atomic<bool>* stop = nullptr);
inline bool openMediaInput(const QString& path, MediaInput& input, QString* error,
                           const std::atomic<bool>* stop = nullptr)
{
    return openMediaInput(QFile::encodeName(path), input, error, stop);
}

// FFmpeg interrupt callback: `opaque` is a const std::atomic<bool>* (or null).
int stopRequestedCallback(void* opaque);

// Moves the reading position so that decoding from there shows the moment
// `us` (AV_TIME_BASE units on the container's own clock) exactly: the video
// stream resumes at a key frame at or before it and the audio stream at a
// packet at or before it. Where the container's seeking is coarse (MPEG
// transport and program streams) the position is stepped further back until
// that holds, the file's start being the last resort. False when the file
// cannot seek at all; reading then goes on from the start.
bool seekBefore(MediaInput& input, int64_t us);

// The file's length from its start, in AV_TIME_BASE units (0 when unknown).
// Where the container states none, or only a guess from its bit rate (a
// variable-rate MP3 without a table, a raw stream), the packets are read
// through; after a few seconds of reading the rest is reckoned by bytes. The
// reading position is back at the start afterwards.
int64_t mediaDuration(MediaInput& input);

// Decoder for one stream, threaded on all cores unless threads > 0.
CodecContextPtr openDecoder(const AVStream* stream, int threads, QString* error);

// Clockwise rotation (0, 90, 180, 270) that a player applies to show the stream upright.
int displayRotation(const AVStream* stream);
