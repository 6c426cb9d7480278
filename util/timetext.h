#pragma once

#include <QString>

// Milliseconds as "hh:mm:ss"; hours grow past two digits when needed.
QString timeText(double milliseconds);
// The reverse for typed times: "h:mm:ss", "m:ss" or "s", seconds optionally
// with a fraction ("00:01:02.5"); -1 when the text is not a time.
qint64 parseTimeText(const QString& text);
