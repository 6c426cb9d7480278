#pragma once

#include <QStringList>

struct VideoEditInfo;

// The edits a conversion applies to an entry, one line each, as the job list
// shows them; empty when the entry is converted as it is.
QStringList describeEdits(const VideoEditInfo& edit);
