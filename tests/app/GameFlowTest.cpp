// What the game flow does after a level and which cutscene comes before one, for the cases
// where the rules meet: quits, failures, the last level with and without cheats.
#include "app/GameFlow.h"

#include "app/screens/LevelEndScreen.h"
#include "app/LevelTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The end-of-level screen answered with one key, and a log of the screens the flow ran.
struct Screens {
    LevelEndKey key = LevelEndKey::Space;
    std::string ran;
    // The callbacks hold a pointer to this object, so it must stay alive and in place until
    // afterLevel() returns. Each one adds its word to the log when it is called, which is how the
    // order of the screens becomes visible.
    AfterLevelScreens callbacks()
    {
        return {[this](FlowState& flow) {
                    ran += "stats ";
                    // The key goes through the game's own leaveLevelEnd(), so the rows check its
                    // answer together with what afterLevel() makes of it.
                    return leaveLevelEnd(flow.level, flow.levelCompleted, key);
                },
                [this](int difficulty) { ran += "marker" + std::to_string(difficulty) + " "; },
                [this] { ran += "closing "; }};
    }
};

}  // namespace

// A completed level moves on by one and a failed one is repeated; Escape keeps that level but goes
// to the menus. Closing the window on the statistics leaves even a completed level 4 at 4. Level 7
// completed without cheats ends the game: the marker and the closing scene run and the menus
// follow even on Space, though the level still becomes 8. With cheats, Space leads straight into
// level 8.
TEST(GameFlow, WhatFollowsALevel)
{
    struct Row {
        const char* name;
        int level;
        bool completed, quit, credits, cheats;
        LevelEndKey key;
        // Each word ends in a space, so one string comparison checks which screens ran, how often
        // and in what order. Empty means that none ran.
        const char* screens;  // what ran, in order
        int nextLevel;
        bool menus;
    } const rows[] = {
        {"completed, Space", 2, true, false, false, false, LevelEndKey::Space, "stats ", 3, false},
        {"completed, Escape", 2, true, false, false, false, LevelEndKey::Escape, "stats ", 3, true},
        {"failed, Space: the same level again", 3, false, false, false, false, LevelEndKey::Space, "stats ", 3, false},
        {"failed, Escape", 3, false, false, false, false, LevelEndKey::Escape, "stats ", 3, true},
        {"Escape during the exit or death sequence", 4, false, true, false, false, LevelEndKey::Space, "", 4, true},
        {"the window closed on the statistics", 4, true, false, false, false, LevelEndKey::Closed, "stats ", 4, true},
        {"the credits: no statistics", -1, true, false, true, false, LevelEndKey::Space, "", -1, true},
        {"level 7 without cheats, Space", 7, true, false, false, false, LevelEndKey::Space,
         "stats marker1 closing ", 8, true},
        {"level 7 without cheats, Escape", 7, true, false, false, false, LevelEndKey::Escape,
         "stats marker1 closing ", 8, true},
        {"level 7 with cheats, Space: the bonus level", 7, true, false, false, true, LevelEndKey::Space, "stats ", 8,
         false},
        {"level 7 with cheats, Escape", 7, true, false, false, true, LevelEndKey::Escape, "stats ", 8, true},
        {"level 7 failed without cheats", 7, false, false, false, false, LevelEndKey::Space, "stats ", 7, false},
        {"level 8 completed: the game is over", 8, true, false, false, true, LevelEndKey::Space, "stats closing ", 9,
         true},
        {"level 8 completed, Escape", 8, true, false, false, true, LevelEndKey::Escape, "stats closing ", 9, true},
        {"level 8 failed: again", 8, false, false, false, true, LevelEndKey::Space, "stats ", 8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FlowState flow;
        flow.level = row.level;
        // This number comes back in the log as "marker1", which shows that the difficulty reaches
        // the marker callback.
        flow.difficulty = 1;
        flow.levelCompleted = row.completed;
        flow.quitRequested = row.quit;
        flow.creditsMode = row.credits;
        flow.cheatsUsed = row.cheats;
        // It starts false, so a true afterwards can only have been set by afterLevel().
        flow.showMenus = false;
        Screens screens;
        screens.key = row.key;
        afterLevel(flow, screens.callbacks());
        EXPECT_EQ(screens.ran, row.screens);
        EXPECT_EQ(flow.level, row.nextLevel);
        EXPECT_EQ(flow.showMenus, row.menus);
    }
}

// Level 1 has its scene only when showMenus is set, while level 3 has one either way. Credits mode
// suppresses both kinds: level 3 from the menus gives Babes, but None once creditsMode is on.
TEST(GameFlow, TheIntroOnlyFromTheMenusAndTheThirdLevelsSceneEveryTime)
{
    struct Row {
        int level;
        bool fromMenus, credits;
        LevelCutscene scene;
    } const rows[] = {
        {1, true, false, LevelCutscene::Intro},  // a new game, a level-1 save or the level-select key
        {1, false, false, LevelCutscene::None},  // a retry of level 1
        {3, true, false, LevelCutscene::Babes},  {3, false, false, LevelCutscene::Babes},
        {2, true, false, LevelCutscene::None},   {-1, true, true, LevelCutscene::None},
        {3, true, true, LevelCutscene::None},
    };
    for (const Row& row : rows) {
        FlowState flow;
        flow.level = row.level;
        flow.showMenus = row.fromMenus;
        flow.creditsMode = row.credits;
        EXPECT_EQ(cutsceneBefore(flow), row.scene) << row.level << " " << row.fromMenus;
    }
}
