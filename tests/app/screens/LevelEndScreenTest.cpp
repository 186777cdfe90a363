// The statistics lines of the end-of-level screen and how the screen is left.
#include "app/screens/LevelEndScreen.h"

#include "app/FlowState.h"
#include "app/SaveGame.h"
#include "support/CapturedStream.h"
#include "support/ScratchDir.h"
#include "world/HUD.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(LevelEndScreen, StatisticsFormats)
{
    // Seconds are cut, not rounded: 125.9 becomes 125, which is 2 minutes and 5 seconds.
    EXPECT_EQ(formatLevelTime(125.9f), "02:05");
    EXPECT_EQ(formatLevelTime(0.4f), "00:00");
    EXPECT_EQ(formatLevelTime(187), "03:07");
    // Minutes run on past 59 with no hours field: 6000 seconds are 100 minutes.
    EXPECT_EQ(formatLevelTime(6000.5f), "100:00");
    EXPECT_EQ(formatAccuracy(0, 0), "0.00%");
    // The total comes first and the part second: 257 of 400 is 64.25%. With a total of 0 the
    // result is 0.00%, not a division by zero.
    EXPECT_EQ(formatAccuracy(400, 257), "64.25%");
    EXPECT_EQ(formatAccuracy(3, 1), "33.33%");
    EXPECT_EQ(formatDamageRatio(0, 0), "0");
    // A zero divisor has two answers: 0 against 0 reads as a plain 0, and anything above 0 as the
    // single infinity character.
    EXPECT_EQ(formatDamageRatio(120, 0), std::string(1, infinitySign));
    EXPECT_EQ(formatDamageRatio(100, 40), "2.50");
    EXPECT_EQ(formatDamageRatio(0, 40), "0.00");
}

TEST(LevelEndScreen, TheExactTimeStandsAgainstTheBestOnlyForAFinishedLevel)
{
    struct Row {
        const char* name;
        bool completed, newRecord;
        std::optional<std::uint32_t> best;
        const char* against;
    } const rows[] = {
        {"failed: no best to race", false, false, 3000, ""},
        {"finished, the first time", true, true, std::nullopt, "NEW RECORD"},
        {"finished faster than the best", true, true, 4000, "NEW RECORD"},
        {"finished, slower than the best", true, false, 3000, "BEST 0:50.00"},
        {"finished, cheated: no record, no best known", true, false, std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FlowState flow;
        // At 60 frames a second, 3121 frames are 52 seconds and one frame; that frame is 0.0167 s,
        // cut to .01. In the same way a best of 3000 frames reads 0:50.00.
        flow.levelFrames = 3121;
        flow.levelCompleted = row.completed;
        flow.newRecord = row.newRecord;
        flow.bestFrames = row.best;
        const ExactTime time = exactTime(flow);
        EXPECT_EQ(time.time, "0:52.01");
        // The record flag wins over the best time: the row with a best of 4000 shows NEW RECORD
        // and not the time it beat.
        EXPECT_EQ(time.against, row.against);
    }
}

TEST(LevelEndScreen, LeavingMovesACompletedLevelOnWithSpaceOrEscape)
{
    struct Row {
        bool completed;
        LevelEndKey key;
        bool goOn;
        int level;
    } const rows[] = {
        {true, LevelEndKey::Space, true, 4},   {true, LevelEndKey::Escape, false, 4},
        {false, LevelEndKey::Space, true, 3},  {false, LevelEndKey::Escape, false, 3},
        {true, LevelEndKey::Closed, false, 3}, {false, LevelEndKey::Closed, false, 3},
    };
    for (const Row& row : rows) {
        // Set anew for each row, because leaveLevelEnd changes the level it is given. Space and
        // Escape both move a completed level from 3 to 4 and differ only in the result; Closed
        // leaves it at 3.
        int level = 3;
        EXPECT_EQ(leaveLevelEnd(level, row.completed, row.key), row.goOn);
        EXPECT_EQ(level, row.level);
    }
}

TEST(LevelEndScreen, TheSaveResumesAtTheNextLevelOnlyWhenThisOneWasCompleted)
{
    FlowState flow;
    flow.level = 6;
    flow.difficulty = 1;
    flow.cheatsUsed = false;
    flow.levelCompleted = true;
    // The save holds level, difficulty, cheats flag and the number passed in: completing level 6
    // writes 7, then 1, 0 and 230.
    EXPECT_EQ(saveText(*levelEndSave(flow, 230)), "7 1 0 230");
    flow.level = 7;
    flow.cheatsUsed = true;
    // Level 8 can follow level 7 here only because cheats were used; the next test shows the same
    // step refused without them.
    EXPECT_EQ(saveText(*levelEndSave(flow, 230)), "8 1 1 230");
    flow.levelCompleted = false;
    flow.cheatsUsed = true;
    // A failed level is saved under its own number, so the player resumes at 7 and not at 8.
    EXPECT_EQ(saveText(*levelEndSave(flow, 230)), "7 1 1 230");
}

// Runs through each level a game can reach, failed and completed, with and without cheats. The
// last level is 8 for a cheated game and 7 otherwise, and completing it is the one case that must
// leave no file.
TEST(LevelEndScreen, EverySaveItWritesLoadsAndNoneFollowsTheLastLevelOfAGame)
{
    ScratchDir dir;
    for (bool cheats : {false, true})
    for (int level = 1; level <= (cheats ? 8 : 7); ++level)
        for (bool completed : {false, true}) {
            SCOPED_TRACE(std::to_string(level) + (completed ? " completed" : " failed") + (cheats ? " cheated" : ""));
            FlowState flow;
            flow.level = level;
            flow.levelCompleted = completed;
            flow.cheatsUsed = cheats;
            // Without this the file of the round before would still be there, and both the check
            // for no file and the load could read a stale save.
            std::filesystem::remove("save");
            CapturedOutput log;
            const SaveOutcome outcome = saveFromLevelEnd(flow, 12);
            if (level == (cheats ? 8 : 7) && completed) {
                EXPECT_FALSE(outcome.saved);
                EXPECT_EQ(outcome.caption, "NOT SAVED: no level follows this one");
                EXPECT_FALSE(std::filesystem::exists("save"));
                continue;
            }
            ASSERT_TRUE(outcome.saved) << outcome.caption;
            EXPECT_EQ(outcome.caption, "SAVED");
            FlowState loaded;
            // Reads the file back through the game's own loader, so a save that is written but
            // would be rejected on loading fails here.
            ASSERT_TRUE(loadSavedGame(loaded));
            EXPECT_EQ(loaded.level, level + (completed ? 1 : 0));
        }
}

TEST(LevelEndScreen, ASaveThatCannotBeWrittenSaysWhyOnTheScreen)
{
    ScratchDir dir;
    // A directory with something in it stands where the save should go: it can be neither opened
    // for writing nor replaced by a renamed file, even by a user whom file permissions do not
    // stop.
    std::filesystem::create_directories("save/inside");
    FlowState flow;
    flow.level = 2;
    CapturedErrors errors;
    const SaveOutcome outcome = saveFromLevelEnd(flow, 0);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.caption.rfind("NOT SAVED: ", 0), 0u) << outcome.caption;
    // The reason's wording is left open; it only has to be there after the prefix.
    EXPECT_GT(outcome.caption.size(), std::string("NOT SAVED: ").size());
}

// A failed level shows the failure picture. For a completed one, cheating in this level adds the
// cheats part, while cheats used at any time decide whether level 7 is final; the pad suffix comes
// last.
TEST(LevelEndScreen, ThePictureOffersNoNextLevelWhereTheGameEnds)
{
    struct Row {
        int level;
        bool completed, cheatedThisLevel, cheatsUsed, pad;
        const char* picture;
    } const rows[] = {
        {3, true, false, false, false, "level_end_stats"},
        {3, true, true, true, true, "level_end_stats_cheats_pad"},
        {3, false, false, false, false, "level_failure"},
        {7, true, false, false, false, "level_end_stats_final"},
        {7, true, false, false, true, "level_end_stats_final_pad"},
        {7, true, false, true, false, "level_end_stats"},  // a cheated game goes on to the bonus level
        {8, true, true, true, false, "level_end_stats_cheats_final"},
        {8, true, false, true, false, "level_end_stats_final"},
        {8, false, false, true, false, "level_failure"},
    };
    for (const Row& row : rows) {
        FlowState flow;
        flow.level = row.level;
        flow.levelCompleted = row.completed;
        flow.cheatedThisLevel = row.cheatedThisLevel;
        flow.cheatsUsed = row.cheatsUsed;
        EXPECT_EQ(levelEndPicture(flow, row.pad), std::string("./images/screens/") + row.picture + ".png")
            << row.level << " " << row.picture;
    }
}
