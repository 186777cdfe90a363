// The settings file: what it holds, what a line that cannot be used does, and writing it back.
#include "app/Settings.h"

#include "support/CapturedStream.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Settings, TheFileAsGoodAndMalformedLines)
{
    using K = sf::Keyboard;
    struct Row {
        const char* name;
        const char* text;
        std::vector<int> problemLines;
        std::function<void(const Settings&)> check;
    };
    const Settings defaults;
    const Row rows[] = {
        {"empty: every default", "", {}, [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"comments and blank lines", "# a comment\n\n; another\n   \n", {}, [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"every setting",
         "music_volume = 40\neffects_volume=75 %\r\nfullscreen = no\nscale = integer\njump = Up, MouseRight\n",
         {},
         [](const Settings& s) {
             EXPECT_EQ(s.musicVolume, 40);
             EXPECT_EQ(s.effectsVolume, 75);
             EXPECT_FALSE(s.fullscreen);
             EXPECT_EQ(s.scale, ScaleMode::Integer);
             EXPECT_EQ(s.bindings.of(Action::Jump)[0], Binding::key(K::Up));
             EXPECT_EQ(s.bindings.of(Action::Jump)[1], Binding::mouse(sf::Mouse::Right));
             EXPECT_TRUE(s.bindings.of(Action::Jump)[2].empty());
         }},
        {"a volume out of range and one that is no number", "music_volume = 140\neffects_volume = loud\n", {1, 2},
         [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"no equals sign, an unknown setting, a bad yes", "fullscreen\nspeed = 9\nfullscreen = maybe\n", {1, 2, 3},
         [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"a key with no name, a reserved key, five keys", "jump = Warp\nfire = F12\nrun_left = A, B, C, E, G\n", {1, 2, 3},
         [&](const Settings& s) { EXPECT_EQ(s.bindings, defaults.bindings); }},
        {"a key taken from a default moves; one taken by a line stays", "pause = Space\nfire = Space, MouseLeft\n", {2},
         [](const Settings& s) {
             EXPECT_EQ(s.bindings.actionOf(Binding::key(K::Space)), Action::Pause);
             EXPECT_EQ(s.bindings.actionOf(Binding::mouse(sf::Mouse::Left)), Action::Fire);
             EXPECT_EQ(s.bindings.actionOf(Binding::key(K::W)), Action::Jump);  // the rest of jump's defaults stay
         }},
        {"an empty list unbinds", "give_up =\n", {}, [](const Settings& s) {
             EXPECT_FALSE(s.bindings.actionOf(Binding::key(K::PageDown)));
         }},
        {"a good line after a bad one", "music_volume = -1\nmusic_volume = 30\n", {1},
         [](const Settings& s) { EXPECT_EQ(s.musicVolume, 30); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<SettingsProblem> problems;
        const Settings settings = parseSettings(row.text, problems);
        std::vector<int> lines;
        for (const SettingsProblem& problem : problems)
            lines.push_back(problem.line);
        EXPECT_EQ(lines, row.problemLines);
        row.check(settings);
    }
}

TEST(Settings, WrittenAndReadBackTheSame)
{
    Settings settings;
    settings.musicVolume = 20;
    settings.effectsVolume = 0;
    settings.fullscreen = false;
    settings.scale = ScaleMode::Integer;
    bind(settings.bindings, Action::Fire, 1, Binding::key(sf::Keyboard::LControl));
    bind(settings.bindings, Action::Jump, 0, Binding::key(sf::Keyboard::A));  // swapped with run left
    std::vector<SettingsProblem> problems;
    EXPECT_EQ(parseSettings(formatSettings(settings), problems), settings);
    EXPECT_TRUE(problems.empty());
    std::vector<SettingsProblem> none;
    EXPECT_EQ(parseSettings(formatSettings(Settings()), none), Settings());
}

TEST(Settings, TheFileOnTheDiskNeverStopsTheGame)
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
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // not a file
    {
        CapturedOutput log;
        EXPECT_EQ(loadSettings(path), Settings());
        EXPECT_NE(log.text().find("is not a settings file"), std::string::npos) << log.text();
        CapturedErrors errors;
        EXPECT_FALSE(saveSettings(path, changed));
    }

    EXPECT_EQ(settingsPath("/cfg", "/home/p"), std::filesystem::path("/cfg/varrok/settings.ini"));
    EXPECT_EQ(settingsPath("", "/home/p"), std::filesystem::path("/home/p/.config/varrok/settings.ini"));
    EXPECT_EQ(settingsPath("relative", "/home/p"), std::filesystem::path("/home/p/.config/varrok/settings.ini"));
    EXPECT_FALSE(settingsPath(nullptr, nullptr));
}
