#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// A catalogue encoder name resolved to an encoder of this FFmpeg build.
struct EncoderChoice
{
    QString encoder;          // FFmpeg encoder name; empty when there is none
    uint32_t codecTag = 0;    // forced FourCC, 0 = the muxer's default
    QString note;             // substitution worth logging
    QString error;            // why no encoder can be used
};

// The muxer for an output file and the options a player or device needs.
struct ContainerChoice
{
    QString muxer;            // empty with `error` set when none fits
    QStringList options;      // key=value muxer options
    bool ownDpgWriter = false; // .dpg: written by the engine itself
    QString error;
};

// What the video decoder of a device family accepts, as its maker states it.
struct DeviceLimits
{
    const char* family;
    const char* h264Profile;  // "baseline", "main" or "high"
    int h264Level;            // 30 = level 3.0
    int maxWidth;             // the picture fits into this frame, either way round
    int maxHeight;
    int maxFrameRateMilli;    // frames per second x 1000
    int maxBitrate;           // video, bit/s
    bool bFrames;             // H.264 B-frames; MPEG-4 Part 2 is always written as Simple Profile
    int hevcLevel = 0;        // 51 = HEVC Main/Main 10 level 5.1; 0 = the device plays no HEVC
};

// The limits of the device an output profile (by its catalogue id) is made
// for; nullptr when the profile is no device's.
const DeviceLimits* deviceLimitsFor(const QString& profileId);

EncoderChoice mapVideoEncoder(const QString& catalogueName, const QString& muxer);
EncoderChoice mapAudioEncoder(const QString& catalogueName, const QString& muxer);
ContainerChoice containerForPath(const QString& outputPath, bool dvd);
// False for muxers that write sound only, even where FFmpeg would take a picture.
bool muxerTakesVideo(const QString& muxer);
