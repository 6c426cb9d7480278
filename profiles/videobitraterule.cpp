/*
 * videoBitrateFor picks a source's rate: the stored rate unless hasAutomaticVideoBitrate holds and
 * the source size is known, in which case automaticVideoBitrate chooses a frame rate and
 * keepSizeVideoBitrate turns size, frame rate and codec into bits per second.
 */
#include "profiles/videobitraterule.h"

#include "profiles/videoprofileformatuserconfig.h"

#include <QtGlobal>

int keepSizeVideoBitrate(const QString& videoEncoder, QSize size, double frameRate)
{
    const QString encoder = videoEncoder.trimmed().toLower();
    double bitsPerPixel = 0.15;
    // Substring tests, so names such as "libx264" or "h264" count as H.264.
    if (encoder.contains(QLatin1String("264")) || encoder.contains(QLatin1String("vp9")) ||
        encoder == QLatin1String("avc1"))
        bitsPerPixel = 0.08;
    else if (encoder.contains(QLatin1String("265")) || encoder.contains(QLatin1String("hevc")) ||
             encoder == QLatin1String("hvc1"))
        bitsPerPixel = 0.05;
    // An unknown frame rate counts as 25 fps, and rates above 120 are capped.
    const double fps = frameRate > 0 ? qMin(frameRate, 120.0) : 25.0;
    const double bits = double(qMax(size.width(), 0)) * double(qMax(size.height(), 0)) * fps * bitsPerPixel;
    // Example: 1920x1080 at 25 fps with H.264 is 2073600 * 25 * 0.08 = 4147200, which rounds to
    // 4147000.
    const qint64 rounded = qRound64(bits / 1000.0) * 1000;
    // Example: 640x360 at 25 fps with H.264 gives 461000, which is raised to 500000.
    return int(qBound(qint64(500000), rounded, qint64(20000000)));
}

bool hasAutomaticVideoBitrate(const VideoProfileFormatUserConfig& profile)
{
    return profile.isValid() && profile.resolution().isNull() && !profile.hasVideoBitrateOverride() &&
           !profile.videoEncoder().trimmed().isEmpty();
}

VideoBitrateChoice videoBitrateFor(const VideoProfileFormatUserConfig& profile, QSize sourceSize,
                                   double sourceFrameRate)
{
    VideoBitrateChoice choice;
    bool ok = false;
    const int stored = profile.videoBitrate().trimmed().toInt(&ok, 10);
    // An unparsable stored rate becomes 0.
    choice.bitsPerSecond = ok ? stored : 0;
    // Without an automatic rate or a known source size, the stored rate stands and automatic stays
    // false.
    if (!hasAutomaticVideoBitrate(profile) || sourceSize.isEmpty())
        return choice;
    choice.bitsPerSecond =
        automaticVideoBitrate(profile.videoEncoder(), profile.frameRate(), sourceSize, sourceFrameRate);
    choice.automatic = true;
    return choice;
}

int automaticVideoBitrate(const QString& encoder, const QString& frameRate, QSize sourceSize,
                          double sourceFrameRate)
{
    if (sourceSize.isEmpty())
        return 0;
    bool ok = false;
    const int milliFps = frameRate.trimmed().toInt(&ok, 10);
    // A stored "0" or unparsable text falls back to the source's fps; "29970" gives 29.97.
    const double fps = ok && milliFps > 0 ? milliFps / 1000.0 : sourceFrameRate;
    return keepSizeVideoBitrate(encoder, sourceSize, fps);
}
