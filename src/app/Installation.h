// An installed game: its data where it was installed, and a directory of the player's own
// where it writes its log, profile, save and completion markers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The data directory of an installed game, `relative` to the directory that holds
// `executable`; empty when there is none there, as for the game in its build directory.
std::filesystem::path installedDataDirectory(const std::filesystem::path& executable,
                                             const std::filesystem::path& relative);

// The running executable, or an empty path when the system does not say.
std::filesystem::path runningExecutable();

// $XDG_DATA_HOME/varrok, or $HOME/.local/share/varrok when XDG_DATA_HOME is unset, empty or
// relative; nothing, with the reason in `problem`, when neither gives an absolute directory.
std::optional<std::filesystem::path> userDirectory(const char* xdgDataHome, const char* home, std::string& problem);

// Makes the directory and its missing parents and checks that the game can write there; on
// failure removes what it made and says why in `problem`.
bool prepareUserDirectory(const std::filesystem::path& directory, std::string& problem);
