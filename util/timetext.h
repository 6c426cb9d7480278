#pragma once

#include <QString>

// Milliseconds as "hh:mm:ss"; hours grow past two digits when needed.
QString timeText(double milliseconds);
