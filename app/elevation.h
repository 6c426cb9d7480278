#pragma once

// The program never needs administrator rights here: everything it writes
// lives in the user's own folders.
bool needsElevation();
// Returns true when the current process may go on.
bool relaunchElevated();
