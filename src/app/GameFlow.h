// The game flow: logos once, then menus, cutscenes, a level and the end-of-level screen,
// round and round until the window is closed.
#pragma once

// Game-flow state, owned by runGame and handed by reference to the screens.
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
};

// Returns when the window has been closed. Exceptions propagate to the entry point.
void runGame();
