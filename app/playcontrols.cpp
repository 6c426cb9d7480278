/*
 * Decides which of Play, Pause and Stop to offer from the player status and the list's current
 * row.
 */
#include "app/playcontrols.h"

#include "engine/ffmpegplayer.h"

PlayControls PlayControls::forStatus(int status, bool hasCurrentRow)
{
    switch (status) {
    case PlayStatusPlaying:
        return {false, true, true};
    case PlayStatusPaused:
        return {true, false, true};
    case PlayStatusNone:
    case PlayStatusStopped:
        return {hasCurrentRow, false, false};
    default:
        // An unknown status offers no control at all.
        return {};
    }
}

bool PlayControls::playAfterRowChange(int row, const PlayControls& now, int status)
{
    // Losing the current row keeps Play only while a paused clip can still be resumed.
    if (row == -1)
        return now.play && status == PlayStatusPaused;
    // With nothing offered yet, choosing a row is what first enables Play.
    if (!now.play && !now.pause && !now.stop)
        return true;
    return now.play;
}
