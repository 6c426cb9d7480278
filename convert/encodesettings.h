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

// Fills `info` from the profile (with the user's overrides) and the source.
// False, with `info` untouched, when the profile has no catalogue entry.
bool buildEncodeInfo(const VideoProfileFormatUserConfig& profile, const EncodeSource& source, EncodeInfo* info);
