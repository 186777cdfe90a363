// The signals that ask the game to end (a logout, Ctrl+C in the terminal, a shutdown), turned
// into a request the event pump answers like a window close.
#pragma once

// Catches SIGTERM, SIGINT and SIGHUP from now on. A second one ends the process at once, for a
// game that is stuck.
void catchStopSignals();

// Whether one of them has arrived.
bool stopRequested();

// Forgets a signal that arrived, for tests.
void clearStopRequest();
