// What a level file holds, apart from how it is drawn: the grid of blocks and the objects placed on it.
#pragma once

#include "map/Block.h"

#include <vector>

// Bounds on a level file's header; anything larger is a damaged file, not a level.
inline constexpr int maxMapSide = 10000;
inline constexpr long maxMapBlocks = 4000000;

struct MapEntity {
    float x = 0.0f;  // world pixels
    float y = 0.0f;
    int type = 0;    // 0 Enemy, 1 PowerUp, 2 Special
    int what = 0;    // catalogue number, one numbering across the three types
};

struct MapContents {
    int width = 0;
    int height = 0;
    std::vector<Block> blocks;          // row-major, width × height
    std::vector<MapEntity> entities;    // in file order
};
