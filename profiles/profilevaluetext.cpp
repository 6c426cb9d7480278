/*
 * The text functions turn stored values into the forms used in the choice lists, and the value
 * functions parse those forms back. Frame rates are stored in milli-fps and bit rates in bits per
 * second, but are shown in fps and kbps, so both directions scale by 1000. The two constants are
 * the texts that stand for 0, meaning the source's value is kept.
 */
#include "profiles/profilevaluetext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace ProfileValueText {

// The two spellings differ in case: frameRateValue compares case-insensitively, while
// resolutionValue needs an exact match.
const char* const KeepOriginalResolution = "Keep Original";
const char* const KeepOriginalFrameRate = "Keep original";

namespace {

// The number a choice starts with: "4000kbps", "4000 kbps" and "23.97 fps" all work.
double leadingNumber(const QString& text, bool* ok)
{
    // Only digits with an optional decimal part match, so "-5 fps" fails and yields 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    *ok = match.hasMatch();
    return *ok ? match.captured(1).toDouble() : 0.0;
}

QString thousandTimes(const QString& text)
{
    bool ok = false;
    const double value = leadingNumber(text, &ok);
    // Example: "23.976 fps" gives 23976; text with no leading number gives "0".
    return QString::number(ok ? qRound64(value * 1000.0) : 0);
}

} // namespace

QString resolutionText(const QSize& size)
{
    return QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
}

QString frameRateText(const QString& milliFps)
{
    if (milliFps == QLatin1String("0"))
        return QLatin1String(KeepOriginalFrameRate);
    QString text = milliFps;
    // Values under one frame per second keep their leading zero ("500" is 0.5 fps).
    if (text.size() <= 3)
        text = text.rightJustified(4, QLatin1Char('0'));
    text.insert(text.size() - 3, QLatin1Char('.'));
    // Example: "25000" becomes "25.000", then "25." after trailing zeros are removed, and finally
    // "25 fps".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QLatin1String(" fps");
}

QString bitrateText(const QString& bitsPerSecond)
{
    QString text = bitsPerSecond;
    // Dropping three digits is integer division by 1000 in text: "128000" gives "128 kbps" and
    // "1500" gives "1 kbps".
    text.chop(3);
    return text + QLatin1String(" kbps");
}

QString sampleRateText(const QString& hz)
{
    return hz + QLatin1String(" Hz");
}

QString channelText(const QString& channels)
{
    if (channels == QLatin1String("1"))
        return QStringLiteral("1 Channel Mono");
    if (channels == QLatin1String("2"))
        return QStringLiteral("2 Channels Stereo");
    // Example: "6" gives "6 Channels".
    return channels + QLatin1String(" Channels");
}

QString resolutionValue(const QString& text)
{
    // "0*0" is what resolution() later reads as a null QSize, which marks a profile that keeps the
    // source's size.
    if (text == QLatin1String(KeepOriginalResolution))
        return QStringLiteral("0*0");
    return text;
}

QString frameRateValue(const QString& text)
{
    if (text.compare(QLatin1String(KeepOriginalFrameRate), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    return thousandTimes(text);
}

QString bitrateValue(const QString& text)
{
    return thousandTimes(text);
}

QString leadingWord(const QString& text)
{
    // "44100 Hz" gives "44100"; text without a space comes back whole.
    return text.section(QLatin1Char(' '), 0, 0);
}

int splitValue(const QString& text)
{
    bool ok = false;
    // The whole trimmed text must be a number, so "12abc" gives 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace ProfileValueText

namespace {

// Gives tr() the AdvancedDialog context, so these strings share that dialog's translations.
struct ValueText
{
    Q_DECLARE_TR_FUNCTIONS(AdvancedDialog)
};

} // namespace

QString ProfileValueText::videoBitrateShown(int bitsPerSecond, bool automatic)
{
    // Example: 1200000 with automatic false gives "1200 kbps".
    if (!automatic)
        return bitrateText(QString::number(bitsPerSecond));
    if (bitsPerSecond <= 0)
        return ValueText::tr("Auto — to suit each file");
    // Grouped as the user's language writes numbers; English where none is set.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    // Integer division rounds down to whole kbps: 1840000 becomes 1840, shown as "1,840" in
    // English.
    return ValueText::tr("Auto — %1 kbps for this file").arg(locale.toString(bitsPerSecond / 1000));
}
