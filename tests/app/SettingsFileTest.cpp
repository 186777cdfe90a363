// settings.ini on the disk: read whatever it is, written whole, through a link, and never lost:
// not to a failed write, not to defaults written over a file the game could not read.
#include "app/SettingsFile.h"

#include "app/AtomicFile.h"

#include "support/CapturedStream.h"
#include "support/PermissionsHold.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// The files of a directory, with what each holds ("-> target" for a link).
std::map<std::string, std::string> filesIn(const fs::path& directory)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        files[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                      : entry.is_regular_file() ? readFile(entry.path()) : "(directory)";
    }
    return files;
}

// The player's own settings file, with a comment that the game would not write.
const std::string playersFile = "# mine\nmusic_volume = 30\njump = K\n";

}  // namespace

TEST(SettingsFile, AFileThatCannotBeUsedNeverStopsTheGame)
{
    ScratchDir dir;
    const std::filesystem::path path = dir.path() / "config" / "varrok" / "settings.ini";
    EXPECT_EQ(loadSettings(path), Settings());  // missing: defaults
    Settings changed;
    changed.musicVolume = 55;
    ASSERT_TRUE(saveSettings(path, changed));  // its folders are made
    EXPECT_EQ(loadSettings(path), changed);

    writeFile(path, "music_volume = 55\nnonsense here\n");
    {
        CapturedOutput log;
        EXPECT_EQ(loadSettings(path).musicVolume, 55);
        EXPECT_NE(log.text().find("settings.ini:2: not a \"key = value\" line; the default is used"), std::string::npos)
            << log.text();
    }
    // Binary garbage is one plain line, not a line of raw bytes for each newline in it.
    std::string garbage;
    for (unsigned seed = 7; garbage.size() < 4000;) {
        seed = seed * 1103515245u + 12345u;
        garbage += static_cast<char>(seed >> 16);
    }
    writeFile(path, garbage);
    {
        CapturedOutput log;
        EXPECT_EQ(loadSettings(path), Settings());
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find("is not a settings file"), std::string::npos) << text;
        for (const char c : text)
            EXPECT_TRUE((c >= ' ' && c <= '~') || c == '\n') << text;
    }

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // not a file
    {
        CapturedOutput log;
        EXPECT_EQ(loadSettings(path), Settings());
        EXPECT_NE(log.text().find("settings.ini is a directory, not a file; the defaults are used"), std::string::npos)
            << log.text();
        CapturedErrors errors;
        EXPECT_FALSE(saveSettings(path, changed));
    }

    EXPECT_EQ(settingsPath("/cfg", "/home/p"), std::filesystem::path("/cfg/varrok/settings.ini"));
    EXPECT_EQ(settingsPath("", "/home/p"), std::filesystem::path("/home/p/.config/varrok/settings.ini"));
    EXPECT_EQ(settingsPath("relative", "/home/p"), std::filesystem::path("/home/p/.config/varrok/settings.ini"));
    EXPECT_FALSE(settingsPath(nullptr, nullptr));
}

// The file is read by the one who plays; with mode 000 the game reads the defaults, and only a
// change of the player's own replaces it, kept beside under a name that is said.
TEST(SettingsFile, AFileTheGameCannotReadIsKeptAsideOnlyForThePlayersChange)
{
    ScratchDir dir;
    const fs::path path = dir.path() / "settings.ini";
    writeFile(path, playersFile);
    fs::permissions(path, fs::perms::none);
    PermissionsHold permissions;
    {
        CapturedOutput log;
        useSettingsFile(path);
        EXPECT_NE(log.text().find("settings.ini cannot be read: Permission denied; the defaults are used"),
                  std::string::npos) << log.text();
    }
    EXPECT_EQ(gameSettings(), Settings());

    // Nothing changed, or the window only: the file stays as it is.
    EXPECT_EQ(keepGameSettings(SettingsChangedBy::Player).outcome, SettingsKept::Outcome::Unchanged);
    gameSettings().windowed.size = {640, 480};
    const SettingsKept window = keepGameSettings(SettingsChangedBy::Window);
    EXPECT_EQ(window.outcome, SettingsKept::Outcome::Unchanged);
    EXPECT_NE(window.text.find("could not be read"), std::string::npos) << window.text;
    EXPECT_EQ(filesIn(dir.path()).size(), 1u);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::none);

    // The player's change: written, with the old file kept and named.
    gameSettings().musicVolume = 70;
    SettingsKept kept;
    {
        CapturedOutput log;
        kept = keepGameSettings(SettingsChangedBy::Player);
        EXPECT_NE(log.text().find("it is kept as " + path.string() + ".unreadable"), std::string::npos) << log.text();
    }
    EXPECT_EQ(kept.outcome, SettingsKept::Outcome::Written);
    EXPECT_NE(kept.text.find("Saved in " + path.string()), std::string::npos) << kept.text;
    EXPECT_NE(kept.text.find("settings.ini.unreadable"), std::string::npos) << kept.text;
    EXPECT_EQ(loadSettings(path).musicVolume, 70);
    fs::permissions(path.string() + ".unreadable", fs::perms::owner_read);
    EXPECT_EQ(readFile(path.string() + ".unreadable"), playersFile);
    useSettingsFile(std::nullopt);
}

// Something that is no file at all is never replaced; a write that fails leaves the file as it
// was and says why.
TEST(SettingsFile, AWriteThatFailsLosesNothing)
{
    ScratchDir dir;
    const fs::path path = dir.path() / "settings.ini";
    fs::create_directory(path);
    {
        CapturedOutput log;
        useSettingsFile(path);
    }
    gameSettings().musicVolume = 70;
    {
        CapturedErrors errors;
        const SettingsKept kept = keepGameSettings(SettingsChangedBy::Player);
        EXPECT_EQ(kept.outcome, SettingsKept::Outcome::NotWritten);
        EXPECT_NE(kept.text.find("settings.ini is a directory, not a file"), std::string::npos) << kept.text;
    }
    EXPECT_TRUE(fs::is_directory(path));
    fs::remove(path);

    writeFile(path, playersFile);
    {
        CapturedOutput log;
        useSettingsFile(path);
    }
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        PermissionsHold permissions;
        CapturedErrors errors;
        gameSettings().musicVolume = 90;
        const SettingsKept kept = keepGameSettings(SettingsChangedBy::Player);
        EXPECT_EQ(kept.outcome, SettingsKept::Outcome::NotWritten);
        EXPECT_NE(kept.text.find("Permission denied"), std::string::npos) << kept.text;
        EXPECT_NE(errors.text().find("not written"), std::string::npos) << errors.text();
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(filesIn(dir.path()), (std::map<std::string, std::string>{{"settings.ini", playersFile}}));
    // Once it can be written, it is.
    EXPECT_EQ(keepGameSettings(SettingsChangedBy::Player).outcome, SettingsKept::Outcome::Written);
    EXPECT_EQ(loadSettings(path).musicVolume, 90);
    useSettingsFile(std::nullopt);
}

// A settings.ini that is a link (to a file kept with the player's other settings) stays a link.
TEST(SettingsFile, ALinkIsWrittenThrough)
{
    ScratchDir dir;
    fs::create_directories("dotfiles");
    fs::create_directories("config");
    writeFile("dotfiles/varrok.ini", playersFile);
    fs::create_symlink("../dotfiles/varrok.ini", "config/settings.ini");
    Settings changed;
    changed.effectsVolume = 10;
    ASSERT_TRUE(saveSettings(dir.path() / "config" / "settings.ini", changed));
    EXPECT_TRUE(fs::is_symlink("config/settings.ini"));
    EXPECT_EQ(loadSettings("dotfiles/varrok.ini"), changed);
    EXPECT_EQ(filesIn("config").size(), 1u);
    EXPECT_EQ(filesIn("dotfiles").size(), 1u);
}

// A kill between the write and the rename leaves the temporary; the next start removes those of
// the game's naming, and nothing else.
TEST(SettingsFile, UnfinishedWritesAreRemovedAndNothingElse)
{
    ScratchDir dir;
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    const char* files[] = {"save.writing-Ab12Cd", "settings.ini.writing-x9Y8z7", "save", "save.backup",
                           "save.writing-Ab12C", "save.writing-Ab12Cd.txt", "save.AbC123", ".writing-Ab12Cd"};
    for (const char* name : files) {
        writeFile(name, "0 0 0 0\n");
        fs::last_write_time(name, old);
    }
    writeFile("badass.writing-NOW123", "being written now");
    fs::create_symlink("save", "yey.writing-Lnk123");
    std::vector<std::string> removed = removeUnfinishedWrites(dir.path());
    std::ranges::sort(removed);
    EXPECT_EQ(removed, (std::vector<std::string>{"save.writing-Ab12Cd", "settings.ini.writing-x9Y8z7"}));
    EXPECT_EQ(filesIn(dir.path()).size(), std::size(files) - 2 + 2);
    EXPECT_TRUE(removeUnfinishedWrites(dir.path() / "nowhere").empty());
}
