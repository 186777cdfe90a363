// The level file writer, the reader's mirror: the editor's save and the level compiler both
// write through it, so a level the game saves and one the compiler makes are the same bytes.
#pragma once

#include "map/MapContents.h"

#include <span>
#include <string>

// The text of a level file: "WIDTH HEIGHT", a line per row of " TYPE FG BG" blocks, the object
// count and a line per object. `blocks` is row-major, width × height.
std::string writeMapText(int width, int height, std::span<const Block> blocks, std::span<const MapEntity> entities);
