#pragma once

#include "engine/encodeinfo.h"

#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

class FormatInfo;

namespace tinyxml2 {
class XMLElement;
}

// One output profile: the user's entry for it in upc.xml joined with its
// catalogue row. Reads take the user's override when present and fall back to
// the catalogue; writes go to the user entry and save the file at once.
// A plain value: copies refer to the same entry and owns neither side.
class VideoProfileFormatUserConfig
{
public:
    // An empty record: invalid, without an entry.
    VideoProfileFormatUserConfig() = default;
    // Null gives an empty record.
    explicit VideoProfileFormatUserConfig(tinyxml2::XMLElement* userEntry);

    tinyxml2::XMLElement* userEntry() const { return m_userEntry; }
    const FormatInfo* catalogueEntry() const { return m_catalogueEntry; }

    bool isValid() const { return m_catalogueEntry != nullptr; }
    QString id() const;
    QString name() const;
    QString formatExtension() const;
    QString iconName() const;
    bool isSkipped() const;
    // The profile whose output feeds disc authoring.
    bool isDiscProfile() const;

    QString videoEncoder() const;
    // 0 x 0 keeps the source's picture size.
    QSize resolution() const;
    QString frameRate() const;
    QString videoBitrate() const;
    // True when the user stored a video bit rate of their own for this profile.
    bool hasVideoBitrateOverride() const;
    QString audioEncoder() const;
    QString sampleRate() const;
    QString channels() const;
    QString audioBitrate() const;
    // Remux instead of converting when the source's streams already fit; off
    // unless the user switched it on for this profile.
    bool copyStreams() const;
    // Keep HDR sources in HDR (10 bits) where the output can carry it; on
    // unless the user switched it off for this profile.
    bool keepHdr() const;
    // Whether the video encoder can carry HDR at all (HEVC, AV1, VP9).
    bool canKeepHdr() const;
    // How the video rate is set: the user's choice, else the catalogue row's,
    // else the bit rate. Constant quality needs an encoder with a quality scale.
    RateMode rateMode() const;
    int quality() const;  // 0..100, 100 best
    int targetKB() const; // whole file, 1000 bytes
    int speed() const;    // 1 fastest .. 5 smallest files

    QStringList videoEncoderChoices() const;
    QStringList resolutionChoices() const;
    QStringList frameRateChoices() const;
    QStringList videoBitrateChoices() const;
    QStringList audioEncoderChoices() const;
    QStringList sampleRateChoices() const;
    QStringList channelChoices() const;
    QStringList audioBitrateChoices() const;

    void setVideoEncoder(const QString& encoder);
    // "width*height"; anything that does not split into two parts is ignored.
    void setResolution(const QString& resolution);
    void setFrameRate(const QString& milliFps);
    void setVideoBitrate(const QString& bitsPerSecond);
    // Drops the user's video bit rate: the catalogue's rule applies again.
    void clearVideoBitrate();
    void setAudioEncoder(const QString& encoder);
    void setSampleRate(const QString& hz);
    void setChannels(const QString& channels);
    void setAudioBitrate(const QString& bitsPerSecond);
    void setSkipped(bool skipped);
    void setCopyStreams(bool copy);
    void setKeepHdr(bool keep);
    void setRateMode(RateMode mode);
    void setQuality(int quality);
    void setTargetKB(int kilobytes);
    void setSpeed(int speed);

    // Same user entry, so the same profile in the same place of the menu.
    bool operator==(const VideoProfileFormatUserConfig& other) const { return m_userEntry == other.m_userEntry; }

private:
    QString overridden(const char* attribute, QString (FormatInfo::*catalogueValue)() const) const;
    void writeAttribute(const char* attribute, const QString& value);

    tinyxml2::XMLElement* m_userEntry = nullptr;
    const FormatInfo* m_catalogueEntry = nullptr;
};

Q_DECLARE_METATYPE(VideoProfileFormatUserConfig)
