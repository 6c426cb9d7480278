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

EncoderChoice mapVideoEncoder(const QString& catalogueName, const QString& muxer);
EncoderChoice mapAudioEncoder(const QString& catalogueName, const QString& muxer);
ContainerChoice containerForPath(const QString& outputPath, bool dvd);
