// Where a recording may not go: over one of the game's own files, which the game and the
// recording would each spoil for the other (a save that no longer loads, a level that is a
// replay, a recording the log writes over).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameFile {
    std::filesystem::path path;
    std::string what;     // "the saved game", said after "it is"
    bool folder = false;  // every file below the path is the game's
};

// The game's files where it runs now: its save, settings, log and the like in the working
// directory, its levels, pictures, sounds, music and font in the data directory. Called once
// both directories are chosen.
std::vector<GameFile> gameFiles();

// Which of `files` the path names, by its name or as the same file under another (a link),
// or nothing for a file of its own. The file need not exist yet.
std::optional<std::string> gameFileAt(const std::string& path, const std::vector<GameFile>& files);
