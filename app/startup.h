#pragma once

// The program: start-up, single-instance check, main window, event loop.
// Returns the process exit code (-1 when another instance runs).
int runQuillbeam(int argc, char** argv);
