// A level's map as the collision sweep and the hero's motion read it.
#pragma once

#include "map/Map.h"

struct MapGrid {
    const Map& map;
    int width() const { return map.width(); }
    int height() const { return map.height(); }
    BlockType typeAt(int col, int row) const { return map.block(col, row).type; }
};
