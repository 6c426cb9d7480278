/*
 * Each accessor reads the row's element afresh through the XmlText helpers. Identity and rate
 * settings are attributes of the row, default encoder values are child texts of its EncParam
 * child, and the choice lists are repeated children of the row itself.
 */
#include "profiles/formatinfo.h"

#include "profiles/xmltext.h"

#include <tinyxml2.h>

using XmlText::attribute;
using XmlText::childList;
using XmlText::childText;

FormatInfo::FormatInfo(const tinyxml2::XMLElement* element)
    : m_element(element)
    , m_encParam(element ? element->FirstChildElement("EncParam") : nullptr)
{
}

QString FormatInfo::id() const { return attribute(m_element, "id"); }
QString FormatInfo::name() const { return childText(m_element, "name"); }
QString FormatInfo::description() const { return childText(m_element, "description"); }
QString FormatInfo::categoryId() const { return attribute(m_element, "categoryid"); }
QString FormatInfo::extension() const { return attribute(m_element, "Format"); }
QString FormatInfo::rateMode() const { return attribute(m_element, "RateMode"); }
QString FormatInfo::quality() const { return attribute(m_element, "Quality"); }
QString FormatInfo::targetSize() const { return attribute(m_element, "TargetSize"); }
QString FormatInfo::speed() const { return attribute(m_element, "Speed"); }

QString FormatInfo::iconName() const
{
    // Replaces every slash, e.g. "a/b/c" becomes "a-b-c".
    return attribute(m_element, "icon").replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Default values come from under EncParam, while the choice lists below read children of the row
// itself, so a FrameRate under EncParam and one directly under the row are different values.
QString FormatInfo::sampleRate() const { return childText(m_encParam, "SampleRate"); }
QString FormatInfo::width() const { return childText(m_encParam, "Width"); }
QString FormatInfo::height() const { return childText(m_encParam, "Height"); }
QString FormatInfo::audioEncoder() const { return childText(m_encParam, "AudioEncoder"); }
QString FormatInfo::videoEncoder() const { return childText(m_encParam, "VideoEncoder"); }
QString FormatInfo::channels() const { return childText(m_encParam, "Channels"); }
QString FormatInfo::frameRate() const { return childText(m_encParam, "FrameRate"); }
QString FormatInfo::audioBitrate() const { return childText(m_encParam, "AudioBitrate"); }
QString FormatInfo::videoBitrate() const { return childText(m_encParam, "VideoBitrate"); }

QStringList FormatInfo::resolutionChoices() const { return childList(m_element, "Resolution"); }
QStringList FormatInfo::frameRateChoices() const { return childList(m_element, "FrameRate"); }
QStringList FormatInfo::videoBitrateChoices() const { return childList(m_element, "VideoBitrate"); }
QStringList FormatInfo::audioBitrateChoices() const { return childList(m_element, "AudioBitrate"); }
QStringList FormatInfo::sampleRateChoices() const { return childList(m_element, "SampleRate"); }
QStringList FormatInfo::channelChoices() const { return childList(m_element, "Channel"); }
// The element names for the encoder lists differ from the getter names: VideoEnclist and
// AudioEnclist.
QStringList FormatInfo::videoEncoderChoices() const { return childList(m_element, "VideoEnclist"); }
QStringList FormatInfo::audioEncoderChoices() const { return childList(m_element, "AudioEnclist"); }
