// A recording goes to a plain file of its own: a FIFO, a device or a folder is refused at once,
// and none of the game's own files is written over, whatever name it goes by.
#include "app/replays/RecordTarget.h"

#include "app/DataFiles.h"
#include "app/SettingsFile.h"
#include "app/replays/Replay.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

TEST(RecordTarget, WhatIsNoPlainFileIsRefusedWithoutWaiting)
{
    ScratchDir dir;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::string problem;
    {
        // With a reader the FIFO opens at once; it is still no file to keep.
        const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
        ReplayRecorder recorder;
        ASSERT_FALSE(recorder.open("pipe", problem));
        EXPECT_EQ(problem, "it is a FIFO, not a file");
        close(reader);
    }
    const struct {
        const char* path;
        const char* problem;
    } rows[] = {
        {"pipe", "it is a FIFO, not a file"},  // no reader: an open that waited would wait for good
        {"/dev/null", "it is a device, not a file"},
        {".", "it is a directory, not a file"},
        {"missing/run.rpl", "No such file or directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        ReplayRecorder recorder;
        EXPECT_FALSE(recorder.open(row.path, problem));
        EXPECT_EQ(problem, row.problem);
    }
    // A plain file is recorded over from its start.
    writeFile("run.rpl", std::string(100, 'x'));
    {
        ReplayRecorder recorder;
        EXPECT_TRUE(recorder.open("run.rpl", problem)) << problem;
    }
    EXPECT_EQ(readFile("run.rpl"), std::string("VARROKREPLAY\x02", 13));
}

TEST(RecordTarget, TheGamesOwnFilesAreNeverRecordedOver)
{
    ScratchDir dir;
    const std::string save = "3 1 0 120";
    writeFile("save", save);
    fs::create_symlink("save", "link");
    fs::create_hard_link("save", "copy");
    fs::create_directory("images");
    const std::optional<fs::path> settings = settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    ASSERT_TRUE(settings);
    const std::vector<GameFile> files = gameFiles();
    const struct {
        std::string path;
        const char* what;
    } rows[] = {
        {"save", "the saved game"},
        {(dir.path() / "." / "save").string(), "the saved game"},
        {"link", "the saved game"},
        {"copy", "the saved game"},
        {"log.txt", "the game's log"},
        {"profiler.txt", "the game's report of where the time went"},
        {"badass", "the game's mark of a game finished"},
        {settings->string(), "the game's settings"},
        {"level1.lvl", "the game's level 1"},
        {"level8.lvl", "the game's level 8"},
        {"credits.lvl", "the game's credits level"},
        {"level3.lvl.new.txt", "the editor's save of level 3"},
        {"images/hud/new.png", "one of the game's pictures"},
        {"./music/../music/theme.ogg", "one of the game's music tracks"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(gameFileAt(row.path, files), row.what);
        ReplayRecorder recorder;
        std::string problem;
        EXPECT_FALSE(recorder.open(row.path, problem, files));
        EXPECT_EQ(problem, std::string("it is ") + row.what + ", which the game uses itself");
    }
    EXPECT_EQ(readFile("save"), save);
    EXPECT_FALSE(fs::exists("log.txt"));
    EXPECT_FALSE(fs::exists("level1.lvl"));

    for (const char* own : {"run.rpl", "save.rpl", "level9.lvl", "images.rpl", "music2/theme.ogg"}) {
        SCOPED_TRACE(own);
        EXPECT_FALSE(gameFileAt(own, files));
    }

    // An installed game reads its levels elsewhere; one in the player's directory is his own.
    fs::create_directory("data");
    setDataDirectory(dir.path() / "data");
    const std::vector<GameFile> installed = gameFiles();
    setDataDirectory({});
    EXPECT_EQ(gameFileAt("data/level2.lvl", installed), "the game's level 2");
    EXPECT_EQ(gameFileAt("data/sounds/shot.wav", installed), "one of the game's sounds");
    EXPECT_FALSE(gameFileAt("level2.lvl", installed));
    EXPECT_FALSE(gameFileAt("sounds/shot.wav", installed));
    EXPECT_EQ(gameFileAt("save", installed), "the saved game");
}
