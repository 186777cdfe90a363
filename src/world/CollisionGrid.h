// A uniform grid of square cells over the level that files collision boxes under the cells
// they cover, so that a pairwise pass tests a box only against the boxes near it.
#pragma once

#include "map/WorldBox.h"

#include <span>
#include <vector>


class CollisionGrid {
public:
    static constexpr float cellSize = 128;

    // Files boxes[i] under index i over a level of `width` x `height` pixels. A box that reaches
    // beyond the level goes to the edge cells; one with a coordinate that is not finite nowhere.
    void build(float width, float height, std::span<const WorldBox> boxes);

    // The indices of the filed boxes that share a cell with `box`, ascending, each once: every
    // filed box that overlaps `box` with positive area is among them.
    void candidates(const WorldBox& box, std::vector<int>& out) const;

private:
    struct Cells {
        int colFrom = 0, colTo = -1, rowFrom = 0, rowTo = -1;  // inclusive; empty when from > to
    };
    Cells cellsOf(const WorldBox& box) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cellStart_;  // per cell, where its indices begin in filed_; one more at the end
    std::vector<int> filed_;      // box indices, cell after cell, ascending within a cell
    std::vector<int> scratch_;    // where build files the next index of each cell
};
