// The way back from a level file (a compiled ".lvl" or an editor's ".new.txt") to a level
// source: built-in characters and tile sets wherever compiling them gives the block back,
// legend entries for the rest, and the objects by catalogue name. Compiling the source gives
// the same blocks and objects again.
#pragma once

#include <string>

// Returns the source text. Throws LevelError (LevelCompiler.h) on a level file the game would
// refuse (a bad header, a block type or picture it does not know) or an object no catalogue
// name stands for.
std::string decompileLevel(const std::string& levelFile, const std::string& levelName);
