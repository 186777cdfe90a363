// The level file reader on its own: text in, blocks and placed objects out, no pictures touched.
#pragma once

#include "map/Map.h"

#include <string_view>
#include <vector>

// What a level file holds. A file that ends inside the grid holds only its first blocks.
struct MapContents {
    int width = 0;
    int height = 0;
    std::vector<Block> blocks;          // row-major, at most width × height; the rest are empty
    std::vector<MapEntity> entities;    // in file order
};

// Reads the level format as formatted stream extraction would, number by number. Throws
// "FATAL ERROR: \"Error reading map\"" for a damaged header or grid and the block messages of
// checkBlock for a block it cannot hold.
MapContents readMapText(std::string_view text);
