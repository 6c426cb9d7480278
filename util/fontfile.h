#pragma once

#include <QString>

// The font file of an installed family, or an empty string when no installed
// family has that name (case-insensitive). Never a substitute family's file:
// the text watermark must draw with the font the user picked or not at all.
QString fontFilePath(const QString& family);
