#pragma once

#include "engine/fileinfo.h"

#include <QString>

struct MediaInput;

// Fills the file description from an opened input. Bit rates the container
// does not state are estimated from the stream's packet sizes, or from the
// file size when nothing else is known.
void probeMediaInput(const QString& path, MediaInput& input, FileInfo* info);
