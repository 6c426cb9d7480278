#pragma once

// Which of Play, Pause and Stop are offered; the menu bar and the tool bar
// follow the same rules.
struct PlayControls
{
    bool play = false;
    bool pause = false;
    bool stop = false;

    // The controls for a player status (1 playing, 2 paused, 3 or 0 stopped);
    // a stopped player offers Play only when the list has a current row.
    static PlayControls forStatus(int status, bool hasCurrentRow);
    // Play after the list's current row changed to `row` (-1: none), given
    // what is offered now and the player's status.
    static bool playAfterRowChange(int row, const PlayControls& now, int status);
};
