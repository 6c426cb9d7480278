#pragma once

#include <QSize>
#include <QString>

// Turns a profile's stored encoder values (milli-fps, bits per second, Hz,
// channel count) into the texts of the catalogue's choice lists and back.
namespace ProfileValueText {

QString resolutionText(const QSize& size);
QString frameRateText(const QString& milliFps);
QString bitrateText(const QString& bitsPerSecond);
QString sampleRateText(const QString& hz);
QString channelText(const QString& channels);

QString resolutionValue(const QString& text);
QString frameRateValue(const QString& text);
QString bitrateValue(const QString& text);
// Sample rate and channels: the number in front of the unit.
QString leadingWord(const QString& text);

// The video bit rate a profile gives one file, as the profile's dialog and
// tool tip show it: "Auto — 1,840 kbps for this file" when it is worked out
// from the file (without a file: "Auto — to suit each file"), otherwise the
// rate itself ("1200 kbps").
QString videoBitrateShown(int bitsPerSecond, bool automatic);

// The whole text as a number, 0 when it is not one.
int splitValue(const QString& text);

extern const char* const KeepOriginalResolution;
extern const char* const KeepOriginalFrameRate;

} // namespace ProfileValueText
