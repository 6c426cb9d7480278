#pragma once

#include <QString>

// The output file for `sourcePath` in `outputFolder` with `extension` (".mp4"):
// the source's base name, and "name(1).mp4", "name(2).mp4", ... while a file of
// that name exists. Empty when there is no source or no folder. The name is
// only chosen, not reserved.
QString outputFilePathFor(const QString& sourcePath, const QString& outputFolder, const QString& extension);
