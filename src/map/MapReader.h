// The level file reader on its own: text in, blocks and placed objects out, no pictures touched.
#pragma once

#include "map/Map.h"

#include <string_view>
#include <vector>

// What a level file holds.
struct MapContents {
    int width = 0;
    int height = 0;
    std::vector<Block> blocks;          // row-major, width × height
    std::vector<MapEntity> entities;    // in file order
};

// Reads the level format as formatted stream extraction would, number by number. Throws
// "FATAL ERROR: \"Error reading map\"" for a damaged header, a grid cut short or an object list
// shorter than its count, and the block messages of checkBlock for a block it cannot hold. A
// file that ends right after its grid holds no objects.
MapContents readMapText(std::string_view text);
