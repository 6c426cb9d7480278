#pragma once

#include <QString>

#include <functional>

// The output file for `sourcePath` in `outputFolder` with `extension` (".mp4"):
// the source's base name, and "name(1).mp4", "name(2).mp4", ... while a file of
// that name exists. Empty when there is no source or no folder. The name is
// only chosen, not reserved: work running at the same time passes the names
// it holds as `taken`.
QString outputFilePathFor(const QString& sourcePath, const QString& outputFolder, const QString& extension,
                          const std::function<bool(const QString&)>& taken = {});

// The same with the output's base name given (a section's own name).
QString outputFilePathNamed(const QString& baseName, const QString& outputFolder, const QString& extension,
                            const std::function<bool(const QString&)>& taken = {});
