// The game flow: logos once, then menus, cutscenes, a level and the end-of-level screen,
// round and round until the window is closed.
#pragma once

#include "app/FlowState.h"

#include <functional>
#include <string>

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

// A finished level's time against its best: the run kept as the new record when it is faster
// and checks. Nothing for a level left, lost or cheated.
void noteLevelTime(FlowState& flow, const std::string& replayBytes);

// What the game plays: the campaign from its menus, or a level file of the player's own, again
// and again from its start until it is left.
struct GameStart {
    bool editorAvailable = false;
    std::string ownLevel;  // a level file; empty for the campaign
    int difficulty = 0;    // of the own level
};

// Returns when the window has been closed. Exceptions propagate to the entry point. With a
// recorder every level run is written as a replay; with the editor on offer F12 opens it.
void runGame(ReplayRecorder* recorder = nullptr, const GameStart& start = {});
