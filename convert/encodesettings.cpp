/*
 * Turns a format profile with the user's overrides and the probed source into the engine's
 * EncodeInfo. It fills a zeroed copy and writes it out only after the profile has passed its
 * check. Numeric text fields that do not parse become 0, encoder names are cut to fit their fixed
 * character arrays, and the frame rate and size follow the source where the profile leaves them at
 * "0" or 0×0.
 */
#include "convert/encodesettings.h"

#include "profiles/videobitraterule.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <cstring>

namespace {

// Text that is not a base-10 number counts as 0.
int toInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// Copies at most size − 1 bytes and always ends the field with a terminator. For example, a
// 20-byte name in a 16-byte field keeps 15 bytes and is logged.
void copyName(const QString& name, char* field, size_t size)
{
    const QByteArray bytes = name.trimmed().toLocal8Bit();
    if (size_t(bytes.size()) >= size)
        qDebug("encoder name too long = [%s], kept [%d] characters", bytes.constData(), int(size - 1));
    std::strncpy(field, bytes.constData(), size - 1);
    field[size - 1] = '\0';
}

} // namespace

bool buildEncodeInfo(const VideoProfileFormatUserConfig& profile, const EncodeSource& source, EncodeInfo* info)
{
    if (!profile.isValid() || !info)
        return false;
    EncodeInfo filled;
    // Zeroed so that fields left unset, such as quality or targetKB in other rate modes, are 0.
    std::memset(static_cast<void*>(&filled), 0, sizeof(filled));
    filled.sampleBits = 16;
    filled.audioBitrate = toInt(profile.audioBitrate());
    filled.channels = toInt(profile.channels());
    filled.sampleRate = toInt(profile.sampleRate());
    copyName(profile.audioEncoder(), filled.audioEncoder, sizeof(filled.audioEncoder));
    copyName(profile.videoEncoder(), filled.videoEncoder, sizeof(filled.videoEncoder));
    // A profile rate of "0" keeps the source's rate in thousandths, so 25 fps becomes 25000. Any
    // other value is the profile's text parsed as it stands.
    filled.frameRate = profile.frameRate() == QLatin1String("0") ? int(source.frameRate * 1000) : toInt(profile.frameRate());
    const QSize resolution = profile.resolution();
    filled.videoBitrate = videoBitrateFor(profile, source.size, source.frameRate).bitsPerSecond;
    // A 0×0 resolution keeps the source's displayed size.
    if (resolution.width() == 0 && resolution.height() == 0) {
        filled.width = source.size.width();
        filled.height = source.size.height();
    } else {
        filled.width = resolution.width();
        filled.height = resolution.height();
    }
    filled.msStart = source.msStart;
    filled.msEnd = source.msEnd;
    // A profile named "dvd" in any letter case sets the DVD flag.
    filled.dvd = profile.name().toLower() == QLatin1String("dvd") ? 1 : 0;
    filled.copyStreams = profile.copyStreams() ? 1 : 0;
    filled.sdrOnly = profile.keepHdr() ? 0 : 1;
    filled.rateMode = static_cast<int32_t>(profile.rateMode());
    if (profile.rateMode() == RateMode::Quality)
        filled.quality = profile.quality();
    if (profile.rateMode() == RateMode::TargetSize)
        filled.targetKB = profile.targetKB();
    filled.speed = profile.speed();
    *info = filled;
    return true;
}
