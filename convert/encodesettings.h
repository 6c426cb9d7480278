#pragma once

#include "engine/encodeinfo.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

class VideoProfileFormatUserConfig;

// What the encoder parameters take from the file being converted.
struct EncodeSource
{
    double frameRate = 0;       // fps, from the probe
    QSize size;                 // displayed picture size, from the probe
    qint64 msStart = -1;        // section, ms; -1 = not set
    qint64 msEnd = -1;
};

// The video bit rate for a profile that keeps the source's picture size and
// whose bit rate the user never set: the output's pixels per second times a
// per-codec number of bits per pixel (0.08 for H.264 and VP9, 0.05 for HEVC,
// 0.15 for the older codecs), rounded to kbit/s and kept within 500 kbit/s and
// 20 Mbit/s. A fixed catalogue rate would starve a 1080p source.
int keepSizeVideoBitrate(const QString& videoEncoder, QSize size, double frameRate);

// Fills `info` from the profile (with the user's overrides) and the source.
// False, with `info` untouched, when the profile has no catalogue entry.
bool buildEncodeInfo(const VideoProfileFormatUserConfig& profile, const EncodeSource& source, EncodeInfo* info);
