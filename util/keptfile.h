#pragma once

#include <QString>

// A stored file the program cannot read is still the user's: it is set aside
// under "<name>.unreadable-<date>-<time>" (with a counter when that is taken)
// before a fresh one is written in its place.
namespace KeptFile {

// The new path, or empty when the file could not be moved.
QString setAside(const QString& fileName);

} // namespace KeptFile
