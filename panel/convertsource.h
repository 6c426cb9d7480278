#pragma once

#include "convert/encodesettings.h"
#include "convert/ffmpegmerge.h"
#include "engine/encodeinfo.h"
#include "engine/trackchoice.h"

class VideoInfo;

// The row whose entry supplies a conversion's source values: the first
// selected row, or the first entry when the merge switch is on or nothing is
// selected.
int encodeSourceRow(int firstSelectedRow);

// What the encoder parameters take from a job entry.
EncodeSource encodeSourceOf(const VideoInfo& entry);

// The source values of the entry at encodeSourceRow(); empty when the list is.
EncodeSource encodeSourceAt(int firstSelectedRow);
// The entry's choice of tracks with the settings' preferred language and location switch.
TrackChoice trackChoiceOf(const VideoInfo& entry);

// Fills `info` from the current profile and the entry of encodeSourceRow();
// false, with `info` untouched, when there is no usable current profile.
bool buildEncodeInfo(EncodeInfo* info, int firstSelectedRow);

// A job entry as the merge takes it: a copy, so later list changes never
// reach the running merge.
MergeEntry mergeEntryOf(const VideoInfo& entry);
