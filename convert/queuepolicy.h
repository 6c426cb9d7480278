#pragma once

#include "engine/encodeinfo.h"

#include <QSize>

// The one rule for how a list of conversions shares the processor, used by
// the program's queue and by the command-line converter alike.

// Whether a conversion with these settings keeps to one thread: sound only
// (no video encoder, or a source without pictures), or MPEG-1/2 video at
// standard-definition sizes and below. Such conversions run side by side;
// any other video encoder uses every core by itself and runs alone.
// `sourceSize` stands in for an output size of 0 x 0 (the source's).
bool runsOnOneThread(const EncodeInfo& encode, bool sourceHasVideo, QSize sourceSize = QSize());

// How many one-thread conversions run at once: `requested` when it is above
// 0, otherwise as many as there are processor threads.
int conversionsAtOnce(int requested);
