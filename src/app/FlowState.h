// Where the game is between its screens: the level and difficulty chosen, what the last level
// came to, and what the next screens should show.
#pragma once

#include "world/LevelStats.h"

#include <cstdint>
#include <optional>
#include <string>

struct FlowState {
    int level = 1;                  // 1 to 8, or -1 for the credits level
    int difficulty = 0;             // 0, 1 or 2
    bool creditsMode = false;       // play the credits level instead of `level`
    bool showMenus = true;          // run the menus before the next level
    bool showLogos = true;          // run the logo screen; cleared the first time
    bool cheatsUsed = false;        // a cheat was used in this game; kept in the save file
    bool cheatedThisLevel = false;  // reset before every level
    bool quitRequested = false;     // the level was left with Escape or a window close
    bool levelCompleted = false;    // the level ended at the exit rather than by dying
    bool editorAvailable = false;   // F12 opens the level editor: only for designers (--editor)
    bool playback = false;          // a recorded run played back: it writes no file
    std::string levelFile;          // a level file of the player's own, played instead of `level`
    bool timeAttack = false;        // one level raced alone, again and again; no save, nothing unlocked
    bool restartRequested = false;  // the race was started again at once, with no screen between
    LevelStats levelStats;          // what the last level counted, for the statistics screen
    std::uint32_t levelFrames = 0;  // the last level's time in simulation frames
    std::uint64_t gameFrames = 0;   // every level's frames since the game began, the last one's included
    std::optional<std::uint32_t> bestFrames;  // the best verified time of the last level, before it
    bool newRecord = false;         // the last level beat its best, and the run verified
};
