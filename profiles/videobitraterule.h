#pragma once

#include <QSize>
#include <QString>

class VideoProfileFormatUserConfig;

// The video bit rate for a profile that keeps the source's picture size and
// whose bit rate the user never set: the output's pixels per second times a
// per-codec number of bits per pixel (0.08 for H.264 and VP9, 0.05 for HEVC,
// 0.15 for the older codecs), rounded to kbit/s and kept within 500 kbit/s and
// 20 Mbit/s. A fixed catalogue rate would starve a 1080p source.
int keepSizeVideoBitrate(const QString& videoEncoder, QSize size, double frameRate);

// The video bit rate a profile gives one source: the rate the user set, else
// for a profile that keeps the source's size the estimate above (automatic),
// else the catalogue's. The one rule for the window, the command line and
// what the profile's dialog and tool tip show.
struct VideoBitrateChoice
{
    int bitsPerSecond = 0;
    // Worked out from the source by keepSizeVideoBitrate().
    bool automatic = false;
};
// `sourceSize` is the displayed picture size (empty when unknown: the
// catalogue's rate stands in), `sourceFrameRate` in frames per second.
VideoBitrateChoice videoBitrateFor(const VideoProfileFormatUserConfig& profile, QSize sourceSize,
                                   double sourceFrameRate);
// The automatic rate for a profile with these choices: `encoder`, the
// stored frame-rate text ("0": the source's) and a source of `sourceSize`
// (0 when unknown).
int automaticVideoBitrate(const QString& encoder, const QString& frameRate, QSize sourceSize,
                          double sourceFrameRate);
// Whether the profile's rate is worked out per file (shown as "Auto").
bool hasAutomaticVideoBitrate(const VideoProfileFormatUserConfig& profile);
