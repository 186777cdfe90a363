// The ways out of a level as a player meets them: every group of exit blocks is one way out,
// and it needs a picture he can see from there, or he cannot tell where the level ends.
#pragma once

#include "map/Block.h"

#include <vector>

struct GridBlock {
    int col = 0, row = 0;
};

// Exit blocks side by side or one above another make one way out; the blocks of each, and the
// rectangle around them.
struct ExitZone {
    std::vector<GridBlock> blocks;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The ways out of a grid of collision types, row-major, in the order
// their first blocks come row by row.
std::vector<ExitZone> exitZones(int width, int height, const std::vector<BlockType>& types);

// Whether a point shows on the screen of a hero standing in the block: within half a screen's
// width and height of its middle.
bool inViewOf(GridBlock block, float x, float y);
bool inViewOf(const ExitZone& zone, float x, float y);

// Where a way out's sign stands: the middle of its bottom edge, in world pixels.
struct SignPlace {
    float x = 0, y = 0;
};

// The sign of a way out, at the side the hero comes in from: standing with both posts on the
// ground where it shows from the way out, nearest first; hung in the way out where no ground
// near it holds it.
SignPlace signPlace(int width, int height, const std::vector<BlockType>& types, const ExitZone& zone);
