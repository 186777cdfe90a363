// The player's settings.ini on the disk: where it is, reading it, and writing it so that a file
// of the player's is never lost: one the game could not read is kept beside the new one, a link
// is written through, and a write that fails leaves the old file as it was.
#pragma once

#include "app/Settings.h"

#include <filesystem>
#include <optional>
#include <string>

// $XDG_CONFIG_HOME/varrok/settings.ini, or $HOME/.config/varrok/settings.ini when it is unset,
// empty or relative; nothing when neither gives an absolute path.
std::optional<std::filesystem::path> settingsPath(const char* xdgConfigHome, const char* home);

// Reads the file; a missing one means the defaults, a line that cannot be used is logged with its
// number. Never fails: a file that cannot be read at all (no permission, no text, too large, no
// file) means the defaults too, with the reason in `unreadable` when it is given.
Settings loadSettings(const std::filesystem::path& path, std::string* unreadable = nullptr);

// The language the file asks for, read before anything is said, without a word in the log: empty
// for the system's, and when the file cannot be read.
std::string settingsLanguage(const std::filesystem::path& path);

// Writes the file whole or not at all, through a link, making its directory; false (and a log
// line, and the reason in `problem` when it is given, in the player's language in `shown`) when
// it cannot.
bool saveSettings(const std::filesystem::path& path, const Settings& settings, std::string* problem = nullptr,
                  std::string* shown = nullptr);

// Where gameSettings() are kept: reads them from the file there, or the defaults when there is
// none (the player has no home to keep them in).
void useSettingsFile(std::optional<std::filesystem::path> path);
const std::optional<std::filesystem::path>& settingsFile();

// Who changed gameSettings() since they were read or last written.
enum class SettingsChangedBy {
    Player,  // on the settings screen
    Window,  // the window's size or place only
};

// What became of gameSettings() when they were to be kept.
struct SettingsKept {
    enum class Outcome {
        Unchanged,   // as the file has them, or only the window moved and the file is one the game could not read
        Written,
        NotWritten,  // `text` says why
    };
    Outcome outcome = Outcome::Unchanged;
    // Why not, or, after a write, where it went and where a file the game could not read was kept:
    // for the screen in the player's language after the player's change, else for the log.
    std::string text;
};

// Writes gameSettings() to the settings file when they differ from what it holds. A file there
// that the game could not read is replaced only for the player's own change, and then kept
// beside under a name of its own, which `text` names.
SettingsKept keepGameSettings(SettingsChangedBy changedBy);
