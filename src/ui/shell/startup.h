#pragma once
// The program's start-up sequence and command line.

// Runs the program: one copy check, data folder, database, windows, event loop.
// Returns the process exit status.
int RunHotel(int argc, char** argv);
