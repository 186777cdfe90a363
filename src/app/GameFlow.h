// The game flow: logos once, then menus, cutscenes, a level and the end-of-level screen,
// round and round until the window is closed.
#pragma once

#include "app/FlowState.h"

#include <functional>

enum class LevelCutscene;

// The cutscene before the next level: the intro only for a level started from the menus,
// the third level's scene every time it begins.
LevelCutscene cutsceneBefore(const FlowState& flow);

// The screens that may follow a level, so the decisions can be tried without them.
struct AfterLevelScreens {
    std::function<bool(FlowState&)> levelEnd;    // true: straight on to the next level
    std::function<void(int difficulty)> completionMarker;
    std::function<void()> closing;
};

// Decides what follows a level that has been torn down: the end-of-level screen (not after a
// quit or the credits), and after the last level of a game without cheats the completion
// marker and the closing screen.
void afterLevel(FlowState& flow, const AfterLevelScreens& screens);

class ReplayRecorder;

// Returns when the window has been closed. Exceptions propagate to the entry point. With a
// recorder every level run is written as a replay; with the editor on offer F12 opens it.
void runGame(ReplayRecorder* recorder = nullptr, bool editorAvailable = false);
