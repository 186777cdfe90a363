// The per-level table: every decision that depends on the level number, read from one row.
#include "app/LevelTable.h"

#include <gtest/gtest.h>

#include <vector>

// Each row spells out what one level must get, and the loop compares it with the LevelInfo found
// for the same number and mode. A change to the table has to be made here as well.
TEST(LevelTable, EveryLevelHasItsMusicLookSpawnsAndScene)
{
    const char* rocks = "./music/Zelmar_Fucking_Rocks_final.ogg";
    const char* second = "./music/Zelmar_2_final.ogg";
    const char* daylight = "./images/backgrounds/dead_woods_daylight.png";
    const char* woods = "./images/backgrounds/dead_woods.png";
    const char* afternoon = "./images/backgrounds/dead_woods_afternoon.png";
    const char* cave = "./images/backgrounds/dark_dirt_background.png";
    const char* penumbra = "./images/backgrounds/dead_woods_penumbra.png";
    // The expected values of one level. The vertical wrap and the gate have no column, as they
    // follow one rule for all rows.
    struct Row {
        int level;
        bool credits;
        const char* track;
        float volume;
        const char* backdrop;
        sf::Color foreground, background;
        std::vector<std::int32_t> spawns;  // the cycle as the World expands it
        LevelCutscene scene;
        bool startLine;
    };
    const sf::Color white(255, 255, 255), dusk(100, 100, 100);
    // Shared by levels 1, 2 and 8 and by the credits.
    const std::vector<std::int32_t> woodsCycle = {2, 2, 1, 1, 1, 0};
    const Row rows[] = {
        {1, false, rocks, 65, daylight, white, white, woodsCycle, LevelCutscene::Intro, true},
        {2, false, second, 55, woods, white, white, woodsCycle, LevelCutscene::None, false},
        {3, false, rocks, 55, afternoon, {196, 196, 80}, {196, 196, 128}, {10, 10, 1, 1, 1, 0, 2, 2}, LevelCutscene::Babes, false},
        {4, false, second, 55, afternoon, {196, 196, 80}, {196, 196, 128}, {10, 10, 1, 1, 1, 0, 2, 2}, LevelCutscene::None, false},
        {5, false, rocks, 55, cave, {121, 106, 96}, {121, 106, 96}, {1, 10, 10, 0, 1, 6}, LevelCutscene::None, false},
        {6, false, second, 55, penumbra, dusk, dusk, {1, 6, 0, 6, 0}, LevelCutscene::None, false},
        {7, false, rocks, 65, penumbra, {200, 100, 100}, dusk, {1, 6, 0, 6, 0}, LevelCutscene::None, false},
        {8, false, second, 55, woods, white, white, woodsCycle, LevelCutscene::None, false},
        // The credits level is played in credits mode whatever the level number says.
        {3, true, rocks, 65, woods, white, white, woodsCycle, LevelCutscene::None, false},
    };
    for (const Row& row : rows) {
        // The mode is named too, since level 3 stands in the rows twice.
        SCOPED_TRACE(testing::Message() << "level " << row.level << (row.credits ? " (credits)" : ""));
        // With credits set the number is ignored: (3, true) gives volume 65 and the plain woods,
        // not level 3's 55 and the afternoon.
        const LevelInfo& info = levelInfo(row.level, row.credits);
        EXPECT_STREQ(info.music, row.track);
        EXPECT_EQ(info.musicVolume, row.volume);
        EXPECT_STREQ(info.look.backdrop, row.backdrop);
        EXPECT_EQ(info.look.foregroundTint, row.foreground);
        EXPECT_EQ(info.look.backgroundTint, row.background);
        // Only the cave of level 5 repeats its backdrop vertically.
        EXPECT_EQ(info.look.wrapY, row.level == 5 && !row.credits);
        std::vector<std::int32_t> cycle;
        // The table stores runs of a count and a kind. Two of 2, three of 1 and one of 0 become 2,
        // 2, 1, 1, 1, 0; the order counts in the comparison.
        for (const SpawnKind& kind : info.spawnKinds)
            cycle.insert(cycle.end(), kind.count, kind.what);
        EXPECT_EQ(cycle, row.spawns);
        EXPECT_EQ(info.cutscene, row.scene);
        EXPECT_EQ(info.startLine, row.startLine);
        EXPECT_EQ(info.gateColumn, 82);
        EXPECT_EQ(info.gateRow, 17);
    }
}

TEST(LevelTable, LevelsAreOneToEightAndTheCreditsAndTheirFilesAreNamedByNumber)
{
    for (int level = 1; level <= 8; ++level)
        EXPECT_NE(findLevel(level), nullptr) << level;
    EXPECT_NE(findLevel(creditsLevel), nullptr);
    // 0 and 9 are the numbers just outside the levels; -2 is a negative one without a row.
    // findLevel() answers null for them, while levelInfo() below still gives a usable row.
    for (int missing : {0, 9, -2})
        EXPECT_EQ(findLevel(missing), nullptr) << missing;
    // A number without a row still sets up like any other level.
    EXPECT_STREQ(levelInfo(9, false).look.backdrop, "./images/backgrounds/dead_woods.png");
    // Even this stand-by row must offer something to spawn.
    EXPECT_FALSE(levelInfo(9, false).spawnKinds.empty());
    EXPECT_EQ(levelFileName(3, false), "level3.lvl");
    // The credits flag decides the name, whatever the number.
    EXPECT_EQ(levelFileName(3, true), "credits.lvl");
}
