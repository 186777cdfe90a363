// The player's settings: the two volumes, full screen at start, the scaling, the softened
// flashes, the timer, the ghost, the language, the key bindings and the window's last place, and their text in a plain
// "key = value" file of the player's own.
#pragma once

#include "app/Bindings.h"
#include "app/Scaling.h"
#include "app/WindowPlace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the clock over a level shows: nothing, the level's time or the game's.
enum class RunTimer { Off, Level, Game };
const char* runTimerName(RunTimer timer);  // "off", "level", "game"

struct Settings {
    int musicVolume = 100;    // percent of each track's own loudness
    int effectsVolume = 100;  // percent, for every sound but the music
    bool fullscreen = true;   // at start
    ScaleMode scale = ScaleMode::Fit;
    bool softFlashes = false;  // the full-screen white flashes dimmed, for eyes that flashing light hurts
    RunTimer timer = RunTimer::Off;
    bool ghost = true;         // the hero of the level's best run drawn beside the live one
    std::string language;      // a language's code ("de"), or empty to follow the system's
    Bindings bindings = Bindings::defaults();
    WindowPlace windowed;      // the window's last size and place out of full screen

    bool operator==(const Settings&) const = default;
};

// The settings the game runs with; the file's, with the command line's for this run.
Settings& gameSettings();

// The volumes of gameSettings() to every sound and track now.
void applyVolumes();

// A line of the file that was not used as it stands: why, and what was used instead.
struct SettingsProblem {
    int line;
    std::string reason;
};

// The settings a file's text holds; every line that cannot be used is named in `problems`, the
// bytes of the file it quotes that are no printable text shown in hex ("\x00").
Settings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems);

// Why the text is no settings file at all (binary data), or nothing when it is text.
std::optional<std::string> notSettingsText(std::string_view text);

// The text of the file, with comments that tell how to edit it.
std::string formatSettings(const Settings& settings);
