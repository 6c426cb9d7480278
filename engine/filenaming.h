#pragma once

#include <QString>

// Naming rules shared by whoever picks an output name and by the engine that
// finally puts the file in place.
namespace FileNaming {

// Longest file name (one path component) the file systems take, in bytes.
constexpr int MaxNameBytes = 255;

// baseName + suffix, the base name shortened (never inside a character) so
// the whole name fits in MaxNameBytes.
QString fittedName(const QString& baseName, const QString& suffix);

// "base(n).ext" for counter n >= 1, "base.ext" for 0; fitted as above.
QString numberedName(const QString& baseName, int counter, const QString& extension);

// Splits "name(3).mp4" into "name", 3 and ".mp4"; a name without a counter
// gives 0. The extension starts at the last dot (none for a leading dot).
void splitName(const QString& fileName, QString* baseName, int* counter, QString* extension);

// True when something (a dangling link included) already has this name.
bool isTaken(const QString& path);

} // namespace FileNaming
