#pragma once

#include <QString>
#include <QStringList>

namespace tinyxml2 {
class XMLElement;
}

// One catalogue row. A view onto the parsed catalogue: it caches nothing and
// reads its element on every call, so it lives as long as the catalogue does.
class FormatInfo
{
public:
    explicit FormatInfo(const tinyxml2::XMLElement* element = nullptr);

    bool isNull() const { return m_element == nullptr; }
    const tinyxml2::XMLElement* element() const { return m_element; }

    QString id() const;
    QString name() const;
    QString description() const;
    QString categoryId() const;
    QString extension() const;
    // The picture's base name; '/' would make it a path, so it becomes '-'.
    QString iconName() const;

    QString sampleRate() const;
    QString width() const;
    QString height() const;
    QString audioEncoder() const;
    QString videoEncoder() const;
    QString channels() const;
    QString frameRate() const;
    QString audioBitrate() const;
    QString videoBitrate() const;
    // The row's rate mode: "quality", "size" or empty (the bit rate), with its
    // quality (0..100), target size (MB) and speed step (1..5) where it sets them.
    QString rateMode() const;
    QString quality() const;
    QString targetSize() const;
    QString speed() const;

    QStringList resolutionChoices() const;
    QStringList frameRateChoices() const;
    QStringList videoBitrateChoices() const;
    QStringList audioBitrateChoices() const;
    QStringList sampleRateChoices() const;
    QStringList channelChoices() const;
    QStringList videoEncoderChoices() const;
    QStringList audioEncoderChoices() const;

private:
    const tinyxml2::XMLElement* m_element = nullptr;
    const tinyxml2::XMLElement* m_encParam = nullptr;
};
