// What the start menu shows when nobody plays: a recorded run of a level, the player's best if
// there is one, else one of the game's own runs of level 1, under "DEMO" until a key or button.
#pragma once

#include "app/replays/Replay.h"

#include <optional>
#include <string>

// Seconds without input on the start menu before the demo starts.
inline constexpr float attractAfterSeconds = 30;

// The run to show: the first verified record among `recordFiles` (the player's own), else the
// first completed run of level 1 in the game's shipped replay.
std::optional<ReplayRun> attractRun();

// Plays the run in the window, unheard, under "DEMO", until any key, mouse button or pad
// button, the window closing or the run's end. The key that ends it does nothing else.
void runAttractDemo(const ReplayRun& run);
