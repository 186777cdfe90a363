// Where the game's pictures, sounds, music, font and levels are read from. The game names them
// relative to its working directory ("./images/...", "level1.lvl"); an installed game keeps
// them apart from the directory it writes in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Relative data names are read below `directory` from now on; an empty one means the working directory.
void setDataDirectory(const std::filesystem::path& directory);

// The file to open for the game's name of a data file: the name itself unless a data
// directory is set and the name is relative.
std::string dataFile(std::string_view name);
