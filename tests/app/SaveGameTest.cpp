// The save file and the completion markers, read and written in a scratch directory.
#include "app/SaveGame.h"

#include "app/FlowState.h"
#include "app/Globals.h"
#include "support/CapturedStream.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// A flow in the middle of a game, so a refused load can be seen to change nothing.
FlowState midGame()
{
    FlowState flow;
    // No valid row below holds level -1 or 99 kills, so a refused load that stores either number
    // shows up in the checks.
    flow.level = -1;
    flow.difficulty = 1;
    flow.cheatsUsed = true;
    // The kill total is a global outside FlowState, so every call also wipes out what an earlier
    // load put there, such as the 42 of the first row.
    totalKills = 99;
    return flow;
}

}  // namespace

TEST(SaveGame, LoadsOnlyWhatTheGameCouldHaveWrittenAndChangesNothingOtherwise)
{
    ScratchDir dir;
    struct Row {
        const char* name;
        const char* text;  // nullptr: no file at all
        bool valid;
        // Refused rows stop at the valid flag and leave these at their defaults; the loop reads
        // them only for a valid row.
        int level = 0, difficulty = 0;
        bool cheats = false;
        int kills = 0;
    } const rows[] = {
        {"valid", "3 1 0 42", true, 3, 1, false, 42},
        {"valid with a line break", "7 2 1 0\n", true, 7, 2, true, 0},
        {"level 0", "0 1 0 5", false},
        {"level 8, the bonus level of a cheated game", "8 0 1 5", true, 8, 0, true, 5},
        {"level 8 without cheats", "8 1 0 5", false},
        {"level 9 (after the bonus level)", "9 0 0 5", false},
        {"difficulty 3", "3 3 0 5", false},
        {"difficulty 9", "3 9 0 5", false},
        {"negative difficulty", "3 -1 0 5", false},
        {"cheat flag 2", "3 1 2 5", false},
        {"negative kills", "3 1 0 -4", false},
        {"kills beyond an int", "3 1 0 99999999999", false},
        {"kills the counters could overflow from", "1 0 0 2147483647", false},
        {"the most kills", "1 0 0 100000000", true, 1, 0, false, 100000000},
        {"words", "three 1 0 5", false},
        {"a number glued to a word", "3x 1 0 5", false},
        {"three numbers", "3 1 0", false},
        {"empty", "", false},
        {"trailing text", "3 1 0 5 and more", false},
        {"missing", nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing a file that does not exist is no error, so the first row passes here too.
        // Without this step the "missing" row would find the text of the row before it.
        std::filesystem::remove("save");
        if (row.text)
            writeFile("save", row.text);
        FlowState flow = midGame();
        CapturedOutput log;
        EXPECT_EQ(loadSavedGame(flow), row.valid);
        if (row.valid) {
            EXPECT_EQ(flow.level, row.level);
            EXPECT_EQ(flow.difficulty, row.difficulty);
            EXPECT_EQ(flow.cheatsUsed, row.cheats);
            EXPECT_EQ(totalKills, row.kills);
        } else {
            // Some refused texts start with good numbers: "3 1 0 99999999999" fails only at its
            // last one. A loader that stored each number as it was read would leave level 3 here,
            // so all four have to be checked before the first is stored.
            EXPECT_EQ(flow.level, -1);
            EXPECT_EQ(flow.difficulty, 1);
            EXPECT_TRUE(flow.cheatsUsed);
            EXPECT_EQ(totalKills, 99);
            EXPECT_NE(log.text().find("loadSavedGame(): not loaded: "), std::string::npos) << log.text();
        }
    }
    // Same text as the "level 8 without cheats" row. The loop looks only for the start of the
    // message; here the reason itself is checked.
    writeFile("save", "8 1 0 5");
    FlowState flow = midGame();
    CapturedOutput log;
    EXPECT_FALSE(loadSavedGame(flow));
    EXPECT_NE(log.text().find("not loaded: level 8 follows the last one only in a game with cheats"), std::string::npos)
        << log.text();
}

TEST(SaveGame, ADirectoryOrAHugeFileIsNoSave)
{
    ScratchDir dir;
    FlowState flow = midGame();
    CapturedOutput log;
    std::filesystem::create_directory("save");
    EXPECT_FALSE(loadSavedGame(flow));
    std::filesystem::remove("save");
    // Begins with four numbers that would load, so the size alone is at fault: 7 characters and
    // 1,048,576 spaces.
    writeFile("save", "2 0 0 1" + std::string(1 << 20, ' '));
    EXPECT_FALSE(loadSavedGame(flow));
    EXPECT_EQ(flow.level, -1);
}

TEST(SaveGame, WritesFourNumbersWholeOrLeavesTheOldSave)
{
    ScratchDir dir;
    std::string problem;
    ASSERT_TRUE(writeSavedGame({2, 0, true, 17}, problem)) << problem;
    // The order is level, difficulty, cheats, kills. The flag true is written as 1, and no line
    // break follows the last number.
    EXPECT_EQ(readFile("save"), "2 0 1 17");
    FlowState flow;
    ASSERT_TRUE(loadSavedGame(flow));
    EXPECT_EQ(flow.level, 2);
    EXPECT_TRUE(flow.cheatsUsed);
    EXPECT_EQ(totalKills, 17);

    // Nothing can be renamed over a directory that holds something: the write fails whole.
    std::filesystem::remove("save");
    std::filesystem::create_directories("save/inside");
    CapturedErrors errors;
    EXPECT_FALSE(writeSavedGame({5, 1, false, 3}, problem));
    EXPECT_TRUE(std::filesystem::is_directory("save/inside"));
    EXPECT_NE(errors.text().find("writeSavedGame(): \"save\" not written: "), std::string::npos);
    // The system's reason, for the screen.
    EXPECT_TRUE(problem == "Directory not empty" || problem == "Is a directory" || problem == "File exists") << problem;
    // The iterator does not descend, so "save" with its inner directory counts as one entry. A
    // leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";
}

TEST(SaveGame, NeverReplacesAGoodSaveWithOneThatCannotBeLoaded)
{
    ScratchDir dir;
    std::string problem;
    ASSERT_TRUE(writeSavedGame({3, 1, false, 40}, problem));
    // One fault in each: a level past the bonus level 8, a negative kill total, a difficulty above
    // 2. The loader refuses the same values in the first test, so the writer has to apply the
    // loader's limits before it touches the file.
    for (const SavedGame& bad : {SavedGame{9, 1, false, 40}, SavedGame{3, 1, false, -1}, SavedGame{3, 5, false, 0}}) {
        CapturedErrors errors;
        EXPECT_FALSE(writeSavedGame(bad, problem));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix; the reason inside the brackets is left open.
        EXPECT_EQ(problem.rfind("it could not be loaded (", 0), 0u) << problem;
    }
    EXPECT_EQ(readFile("save"), "3 1 0 40");
}

TEST(SaveGame, TheKillTotalStopsAtItsBound)
{
    EXPECT_EQ(addKills(10, 5), 15);
    EXPECT_EQ(addKills(mostKills - 3, 5), mostKills);
    // The plain sum would not fit in an int, so the bound has to be applied without first adding
    // the two as ints.
    EXPECT_EQ(addKills(mostKills, 2147483647), mostKills);
}

TEST(SaveGame, CompletionMarkersAndTheThirdDifficulty)
{
    ScratchDir dir;
    EXPECT_FALSE(badassUnlocked());
    for (int difficulty : {0, 1, 2}) {
        writeCompletionMarker(difficulty);
        const CompletionMarker& marker = completionMarker(difficulty);
        EXPECT_EQ(readFile(marker.file), marker.text) << difficulty;
    }
    EXPECT_EQ(readFile("yey"), "You're ok!");
    EXPECT_EQ(readFile("badass"), "You rule and kick ass!");
    EXPECT_EQ(readFile("epicawesomeness"), "You are the badest, hardest mother fucker ever.");
    // A difficulty outside 0 to 2 still gets a marker, the one named "yey". The names are C
    // strings, so their text is compared, not their addresses.
    EXPECT_STREQ(completionMarker(7).file, "yey");
    EXPECT_TRUE(badassUnlocked());
    std::filesystem::remove("badass");
    // The other two markers are still there, so this shows that they do not unlock it, and that a
    // directory of the right name does not count as the marker.
    std::filesystem::create_directory("badass");
    EXPECT_FALSE(badassUnlocked());
}

TEST(SaveGame, WhatIsNoPlainFileIsRefusedWithItsReason)
{
    ScratchDir dir;
    FlowState flow = midGame();
    const struct {
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {[] { ASSERT_EQ(mkfifo("save", 0600), 0); }, "save is a FIFO, not a file"},
        {[] { std::filesystem::create_symlink("/dev/zero", "save"); }, "save is a device, not a file"},
        {[] { std::filesystem::create_directory("save"); }, "save is a directory, not a file"},
        {[] { writeFile("save", "2 0 0 1" + std::string(1 << 20, ' ')); }, "save is larger than any save (1048583 bytes)"},
        {[] {}, "save does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // For the symbolic link this removes the link itself, not the device it points to.
        std::filesystem::remove("save");
        // A failed ASSERT inside the lambda leaves only the lambda, so the checks below still run
        // for that case.
        c.make();
        CapturedOutput log;
        // The kind has to be known before any reading: a FIFO without a writer can block the one
        // who opens it, and /dev/zero never ends. The link is judged by its target, hence "a
        // device" in the expected reason.
        EXPECT_FALSE(loadSavedGame(flow));
        EXPECT_EQ(log.text(), std::string("loadSavedGame(): not loaded: ") + c.reason + "\n");
    }
    EXPECT_EQ(flow.level, -1);
}
