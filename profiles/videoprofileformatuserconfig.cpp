/*
 * Joins one entry of the user profile document with the catalogue row of the same id. Getters
 * prefer a sane user attribute, then the catalogue, then an empty or default value. Setters write
 * attributes onto the user element and ask the store that owns its document to save. Choice lists
 * come from the catalogue alone. The catalogue entry is null when the id is unknown, and every
 * setter does nothing without a user entry.
 */
#include "profiles/videoprofileformatuserconfig.h"

#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/formatinfo.h"
#include "profiles/videoprofileuserconfig.h"
#include "profiles/xmltext.h"

#include "engine/colourplan.h"
#include "engine/encoderoptions.h"

#include <tinyxml2.h>

#include <algorithm>

VideoProfileFormatUserConfig::VideoProfileFormatUserConfig(tinyxml2::XMLElement* userEntry)
    : m_userEntry(userEntry)
{
    if (m_userEntry)
        m_catalogueEntry = CVideoProfileInfoManager::instance()->getFormatInfo(XmlText::attribute(m_userEntry, "id"));
}

QString VideoProfileFormatUserConfig::id() const
{
    // An entry the catalogue lacks still names its id, for the log.
    return m_catalogueEntry ? m_catalogueEntry->id() : XmlText::attribute(m_userEntry, "id");
}

QString VideoProfileFormatUserConfig::name() const
{
    return m_catalogueEntry ? m_catalogueEntry->name() : QString();
}

QString VideoProfileFormatUserConfig::formatExtension() const
{
    return m_catalogueEntry ? m_catalogueEntry->extension() : QString();
}

QString VideoProfileFormatUserConfig::iconName() const
{
    return m_catalogueEntry ? m_catalogueEntry->iconName() : QString();
}

bool VideoProfileFormatUserConfig::isSkipped() const
{
    // Only "true", in any case, counts; a missing or other value means false, and the same holds
    // for copyStreams below.
    return XmlText::attribute(m_userEntry, "skip").toLower() == QLatin1String("true");
}

bool VideoProfileFormatUserConfig::copyStreams() const
{
    return XmlText::attribute(m_userEntry, "copyStreams").toLower() == QLatin1String("true");
}

bool VideoProfileFormatUserConfig::keepHdr() const
{
    // The reverse rule: HDR is kept unless the value is "false" in some case, so a missing
    // attribute keeps it.
    return XmlText::attribute(m_userEntry, "keepHdr").toLower() != QLatin1String("false");
}

bool VideoProfileFormatUserConfig::canKeepHdr() const
{
    // Checks the effective encoder, so a user override of the encoder counts.
    return encoderCarriesHdr(videoEncoder());
}

namespace {

// rateMode casts the array index straight to RateMode, so this order must match the enum's values
// 0, 1 and 2.
const char* const kRateModeNames[] = {"bitrate", "quality", "size"};

// The user's value where it is sane, else the catalogue's, else `fallback`.
int numberSetting(const QString& user, const QString& catalogue, int fallback, int low, int high)
{
    // Example for quality: user "150" and catalogue "70" give 70, because 150 is out of range; if
    // both are empty, the result is the fallback 60.
    for (const QString& text : {user, catalogue}) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok && value >= low && value <= high)
            return value;
    }
    return fallback;
}

} // namespace

RateMode VideoProfileFormatUserConfig::rateMode() const
{
    // An empty or missing user value defers to the catalogue; a name not in the list means
    // Bitrate.
    QString name = XmlText::attribute(m_userEntry, "rateMode");
    if (name.isEmpty() && m_catalogueEntry)
        name = m_catalogueEntry->rateMode();
    RateMode mode = RateMode::Bitrate;
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(kRateModeNames[i]))
            mode = static_cast<RateMode>(i);
    }
    // The stored attribute is left untouched, so the mode returns to Quality once an encoder with
    // a quality scale is chosen.
    if (mode == RateMode::Quality && !encoderHasQualityScale(videoEncoder()))
        return RateMode::Bitrate;
    return mode;
}

int VideoProfileFormatUserConfig::quality() const
{
    return numberSetting(XmlText::attribute(m_userEntry, "quality"),
                         m_catalogueEntry ? m_catalogueEntry->quality() : QString(), 60, 0, 100);
}

int VideoProfileFormatUserConfig::targetKB() const
{
    const QString catalogueMB = m_catalogueEntry ? m_catalogueEntry->targetSize() : QString();
    // The catalogue gives megabytes: "25" becomes "25000" KB. Non-numeric text becomes "0", which
    // is below 100, so the fallback is used.
    const QString catalogueKB =
        catalogueMB.isEmpty() ? QString() : QString::number(catalogueMB.toInt() * 1000);
    return numberSetting(XmlText::attribute(m_userEntry, "targetKB"), catalogueKB, 25000, 100, 100000000);
}

int VideoProfileFormatUserConfig::speed() const
{
    return numberSetting(XmlText::attribute(m_userEntry, "speed"),
                         m_catalogueEntry ? m_catalogueEntry->speed() : QString(), DefaultSpeed, MinSpeed,
                         MaxSpeed);
}

bool VideoProfileFormatUserConfig::isDiscProfile() const
{
    // The profile counts as a disc profile only when its catalogue name is "dvd", in any case.
    return name().toLower() == QLatin1String("dvd");
}

namespace {

// Values a hand-edited file may hold for a numeric override: 0 keeps the
// source's value, anything else must lie in the range an encoder can use.
struct OverrideRange
{
    const char* attribute;
    qint64 low;
    qint64 high;
};

// Attributes not listed here accept any value, since isSaneOverride returns true for them.
constexpr OverrideRange kOverrideRanges[] = {
    {"frameRate", 1000, 240000},          // frames per second x 1000
    {"videoBitrate", 8000, 400000000},
    {"audioBitrate", 8000, 1536000},
    {"sampleRate", 8000, 192000},
    {"channels", 1, 8},
    {"width", 16, 8192},
    {"height", 16, 8192},
};

bool isSaneOverride(const char* attribute, const QString& value)
{
    for (const OverrideRange& range : kOverrideRanges) {
        if (qstrcmp(range.attribute, attribute) != 0)
            continue;
        bool ok = false;
        const qint64 number = value.trimmed().toLongLong(&ok);
        // Empty and 0 always pass; "abc" fails, and so does a videoBitrate of 4000, which is below
        // 8000.
        return value.isEmpty() || (ok && (number == 0 || (number >= range.low && number <= range.high)));
    }
    return true;
}

} // namespace

QString VideoProfileFormatUserConfig::overridden(const char* attribute,
                                                 QString (FormatInfo::*catalogueValue)() const) const
{
    // An attribute that is present wins even when empty: an empty value passes the check and is
    // returned as empty, not as the catalogue's value.
    if (m_userEntry && m_userEntry->Attribute(attribute)) {
        const QString value = QString::fromUtf8(m_userEntry->Attribute(attribute));
        if (isSaneOverride(attribute, value))
            return value;
        // A rejected value is logged and the catalogue's value is used.
        qDebug("upc override ignored = [%s=%s] for [%s]", attribute, qPrintable(value), qPrintable(id()));
    }
    return m_catalogueEntry ? (m_catalogueEntry->*catalogueValue)() : QString();
}

QString VideoProfileFormatUserConfig::videoEncoder() const { return overridden("videoEncoder", &FormatInfo::videoEncoder); }
QString VideoProfileFormatUserConfig::frameRate() const { return overridden("frameRate", &FormatInfo::frameRate); }
QString VideoProfileFormatUserConfig::videoBitrate() const { return overridden("videoBitrate", &FormatInfo::videoBitrate); }
bool VideoProfileFormatUserConfig::hasVideoBitrateOverride() const
{
    // Presence alone counts, so a value that overridden() rejects still turns off the automatic
    // rate.
    return m_userEntry && m_userEntry->Attribute("videoBitrate");
}
QString VideoProfileFormatUserConfig::audioEncoder() const { return overridden("audioEncoder", &FormatInfo::audioEncoder); }
QString VideoProfileFormatUserConfig::sampleRate() const { return overridden("sampleRate", &FormatInfo::sampleRate); }
QString VideoProfileFormatUserConfig::channels() const { return overridden("channels", &FormatInfo::channels); }
QString VideoProfileFormatUserConfig::audioBitrate() const { return overridden("audioBitrate", &FormatInfo::audioBitrate); }

QSize VideoProfileFormatUserConfig::resolution() const
{
    // Width and height are overridden together or not at all, never mixed.
    QString width;
    QString height;
    // The last test needs both values to be zero or both nonzero: width 0 with height 720 falls
    // back to the catalogue pair.
    if (m_userEntry && m_userEntry->Attribute("width") && m_userEntry->Attribute("height")
        && isSaneOverride("width", XmlText::attribute(m_userEntry, "width"))
        && isSaneOverride("height", XmlText::attribute(m_userEntry, "height"))
        && (XmlText::attribute(m_userEntry, "width").toInt() == 0) == (XmlText::attribute(m_userEntry, "height").toInt() == 0)) {
        width = XmlText::attribute(m_userEntry, "width");
        height = XmlText::attribute(m_userEntry, "height");
    } else if (m_catalogueEntry) {
        width = m_catalogueEntry->width();
        height = m_catalogueEntry->height();
    }
    // Non-numeric text becomes 0; a pair of zeros gives a null QSize, meaning the source's size.
    return QSize(width.toInt(), height.toInt());
}

namespace {

QStringList choices(const FormatInfo* entry, QStringList (FormatInfo::*list)() const)
{
    // An id the catalogue lacks yields empty lists.
    return entry ? (entry->*list)() : QStringList();
}

} // namespace

QStringList VideoProfileFormatUserConfig::videoEncoderChoices() const { return choices(m_catalogueEntry, &FormatInfo::videoEncoderChoices); }
QStringList VideoProfileFormatUserConfig::resolutionChoices() const { return choices(m_catalogueEntry, &FormatInfo::resolutionChoices); }
QStringList VideoProfileFormatUserConfig::frameRateChoices() const { return choices(m_catalogueEntry, &FormatInfo::frameRateChoices); }
QStringList VideoProfileFormatUserConfig::videoBitrateChoices() const { return choices(m_catalogueEntry, &FormatInfo::videoBitrateChoices); }
QStringList VideoProfileFormatUserConfig::audioEncoderChoices() const { return choices(m_catalogueEntry, &FormatInfo::audioEncoderChoices); }
QStringList VideoProfileFormatUserConfig::sampleRateChoices() const { return choices(m_catalogueEntry, &FormatInfo::sampleRateChoices); }
QStringList VideoProfileFormatUserConfig::channelChoices() const { return choices(m_catalogueEntry, &FormatInfo::channelChoices); }
QStringList VideoProfileFormatUserConfig::audioBitrateChoices() const { return choices(m_catalogueEntry, &FormatInfo::audioBitrateChoices); }

void VideoProfileFormatUserConfig::writeAttribute(const char* attribute, const QString& value)
{
    if (!m_userEntry)
        return;
    // Each setter saves the whole document at once; without a store for the document, the change
    // stays in memory only.
    m_userEntry->SetAttribute(attribute, value.toUtf8().constData());
    if (VideoProfileUserConfig* store = VideoProfileUserConfig::storeOf(m_userEntry->GetDocument()))
        store->save();
}

void VideoProfileFormatUserConfig::setVideoEncoder(const QString& encoder) { writeAttribute("videoEncoder", encoder); }
void VideoProfileFormatUserConfig::setFrameRate(const QString& milliFps) { writeAttribute("frameRate", milliFps); }
void VideoProfileFormatUserConfig::setVideoBitrate(const QString& bitsPerSecond) { writeAttribute("videoBitrate", bitsPerSecond); }
void VideoProfileFormatUserConfig::clearVideoBitrate()
{
    if (!m_userEntry || !m_userEntry->Attribute("videoBitrate"))
        return;
    // Removing the override brings back the catalogue's rate and can make the rate automatic
    // again.
    m_userEntry->DeleteAttribute("videoBitrate");
    if (VideoProfileUserConfig* store = VideoProfileUserConfig::storeOf(m_userEntry->GetDocument()))
        store->save();
}

void VideoProfileFormatUserConfig::setAudioEncoder(const QString& encoder) { writeAttribute("audioEncoder", encoder); }
void VideoProfileFormatUserConfig::setSampleRate(const QString& hz) { writeAttribute("sampleRate", hz); }
void VideoProfileFormatUserConfig::setChannels(const QString& channels) { writeAttribute("channels", channels); }
void VideoProfileFormatUserConfig::setAudioBitrate(const QString& bitsPerSecond) { writeAttribute("audioBitrate", bitsPerSecond); }

void VideoProfileFormatUserConfig::setSkipped(bool skipped)
{
    writeAttribute("skip", skipped ? QStringLiteral("true") : QStringLiteral("false"));
}

void VideoProfileFormatUserConfig::setCopyStreams(bool copy)
{
    writeAttribute("copyStreams", copy ? QStringLiteral("true") : QStringLiteral("false"));
}

void VideoProfileFormatUserConfig::setKeepHdr(bool keep)
{
    writeAttribute("keepHdr", keep ? QStringLiteral("true") : QStringLiteral("false"));
}

void VideoProfileFormatUserConfig::setRateMode(RateMode mode)
{
    // The clamp keeps an out-of-range enum value from indexing past the array.
    writeAttribute("rateMode", QLatin1String(kRateModeNames[std::clamp(int(mode), 0, 2)]));
}

void VideoProfileFormatUserConfig::setQuality(int quality)
{
    // Setters do not check ranges; numberSetting discards out-of-range values when they are read.
    writeAttribute("quality", QString::number(quality));
}
void VideoProfileFormatUserConfig::setTargetKB(int kilobytes)
{
    writeAttribute("targetKB", QString::number(kilobytes));
}
void VideoProfileFormatUserConfig::setSpeed(int speed)
{
    writeAttribute("speed", QString::number(speed));
}

void VideoProfileFormatUserConfig::setResolution(const QString& resolution)
{
    // "1280*720" gives two parts. "1280", "*720" (empty parts are skipped) and "1*2*3" are all
    // ignored.
    const QStringList parts = resolution.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (!m_userEntry || parts.size() != 2)
        return;
    // Written without saving, so the save inside writeAttribute covers both values in a single
    // write.
    m_userEntry->SetAttribute("width", parts.at(0).toUtf8().constData());
    // The second write saves both at once.
    writeAttribute("height", parts.at(1));
}
