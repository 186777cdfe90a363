// The player's settings: the two volumes, full screen at start, the scaling and the key
// bindings, kept in a plain "key = value" file of the player's own.
#pragma once

#include "app/Bindings.h"
#include "app/Scaling.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Settings {
    int musicVolume = 100;    // percent of each track's own loudness
    int effectsVolume = 100;  // percent, for every sound but the music
    bool fullscreen = true;   // at start
    ScaleMode scale = ScaleMode::Fit;
    Bindings bindings = Bindings::defaults();

    bool operator==(const Settings&) const = default;
};

// The settings the game runs with; the file's, with the command line's for this run.
Settings& gameSettings();

// $XDG_CONFIG_HOME/varrok/settings.ini, or $HOME/.config/varrok/settings.ini when it is unset,
// empty or relative; nothing when neither gives an absolute path.
std::optional<std::filesystem::path> settingsPath(const char* xdgConfigHome, const char* home);

// A line of the file that was not used, and why; its setting keeps its default.
struct SettingsProblem {
    int line;
    std::string reason;
};

// The settings a file's text holds; every line that cannot be used is named in `problems`.
Settings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems);

// The text of the file, with comments that tell how to edit it.
std::string formatSettings(const Settings& settings);

// Reads the file; a missing one means the defaults, a line that cannot be used is logged with
// its number. Never fails.
Settings loadSettings(const std::filesystem::path& path);

// Writes the file whole or not at all, making its directory; false (and a log line) when it
// cannot.
bool saveSettings(const std::filesystem::path& path, const Settings& settings);

// Where gameSettings() are kept; none when the player has no home to keep them in.
void useSettingsFile(std::optional<std::filesystem::path> path);
const std::optional<std::filesystem::path>& settingsFile();

// The volumes of gameSettings() to every sound and track now.
void applyVolumes();
