#pragma once

#include "engine/hardwareencoder.h"

#include <QList>
#include <QString>

// Which hardware encoders really work on this machine: each was opened and
// given a few frames to encode.
struct GpuSupport
{
    bool intel = false;            // VAAPI on an Intel device
    bool amd = false;              // VAAPI on an AMD device
    bool nvidia = false;           // NVENC (or VAAPI on an NVIDIA device)
    QList<HardwareEncoder> usable; // in order of preference: VAAPI first
    QString reason;                // why nothing is usable, when nothing is

    // The first usable encoder for H.264 or HEVC output; invalid when none is.
    HardwareEncoder encoderFor(AVCodecID codec) const;
};

namespace GpuProbe {

// Test-encodes a few frames with every hardware encoder this FFmpeg build
// has, on every render node; takes a moment, so never on the GUI thread.
GpuSupport run();
// run() once per process; later calls (from any thread) get the same answer,
// waiting while the first one still runs.
GpuSupport cached();
// True once cached() answers without waiting.
bool isDone();
// Tests put their own answer in place of the machine's.
void replaceCached(const GpuSupport& support);

} // namespace GpuProbe
