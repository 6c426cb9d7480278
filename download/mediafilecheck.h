#pragma once

#include <QString>

// Whether a downloaded file really is audio or video, and the file name
// ending that fits its container ("mp4", "webm", "mkv", "flv", ...).
// Empty for anything else (a page, an error text, a broken file).
QString mediaFileExtension(const QString& path, const QString& hintExtension);
