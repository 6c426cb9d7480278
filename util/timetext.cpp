/*
 * Formats milliseconds as zero-padded hours, minutes and seconds, and parses typed colon-separated
 * times back into milliseconds.
 */
#include "util/timetext.h"

#include <QStringList>

QString timeText(double milliseconds)
{
    // Fractions of a second are dropped, not rounded: 61999 ms gives "00:01:01".
    const qint64 seconds = qint64(milliseconds / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 parseTimeText(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 3)
        return -1;
    double seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const bool last = i == parts.size() - 1;
        // Only the last part may carry a fraction: "1:02.5" gives 62.5 s, which rounds to 62500
        // ms.
        const double value = last ? parts.at(i).toDouble(&ok) : double(parts.at(i).toUInt(&ok));
        if (!ok || value < 0 || (i > 0 && value >= 60))
            return -1;
        seconds = seconds * 60 + value;
    }
    return qint64(seconds * 1000 + 0.5);
}
