#include "ExitSigns.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float block = blockSize;
constexpr float halfScreenWidth = 400, halfScreenHeight = 300;

// A sign is a gateway three blocks wide whose two posts stand this far either side of its middle.
constexpr float postOffset = 56;
// Between its posts the ground may fall as far as a slope falls there, no further: on a steeper
// step one post would stand deep in the rock.
constexpr float steepest = 2 * postOffset;
// Past this many blocks from the way out a sign no longer shows from all of it.
constexpr int farthestColumn = 6;

struct Blocks {
    int width, height;
    const std::vector<BlockType>& types;

    BlockType at(int col, int row) const { return types[col + row * width]; }
};

// The ground under x, looked for from the top of `row` down: the top of a full block, or a
// slope's surface, with open air above it; rock that goes on upwards is a wall, no ground. None
// where nothing below holds a post. Past the map's sides, which the camera never shows, the
// border column goes on.
std::optional<float> groundUnder(const Blocks& blocks, float x, int row)
{
    x = std::clamp(x, 0.0f, blocks.width * block - 1);
    const int col = static_cast<int>(x / block);
    const float across = x - col * block;
    for (; row < blocks.height; ++row) {
        if (row > 0 && isSolid(blocks.at(col, row - 1)))
            continue;
        switch (blocks.at(col, row)) {
        case BlockType::solid:
            return row * block;
        case BlockType::slopeUp:  // solid below the diagonal that rises to the right
            return row * block + block - across;
        case BlockType::slopeDown:
            return row * block + across;
        default:
            break;
        }
    }
    return std::nullopt;
}

// Where the sign in the column stands with both posts on the ground at or below the way out's
// top; none where it cannot, or would not show from the way out.
std::optional<SignPlace> standingIn(const Blocks& blocks, const ExitZone& zone, int col)
{
    if (col < 0 || col >= blocks.width)
        return std::nullopt;
    const float x = col * block + block / 2;
    const std::optional<float> left = groundUnder(blocks, x - postOffset, zone.top);
    const std::optional<float> right = groundUnder(blocks, x + postOffset, zone.top);
    if (!left || !right || std::abs(*left - *right) > steepest)
        return std::nullopt;
    // The lower post reaches its ground; the other stands a little in it.
    const SignPlace place{x, std::max(*left, *right)};
    if (place.y >= blocks.height * block || !inViewOf(zone, place.x, place.y))
        return std::nullopt;
    return place;
}

}  // namespace

std::vector<ExitZone> exitZones(int width, int height, const std::vector<BlockType>& types)
{
    std::vector<ExitZone> zones;
    std::vector<char> taken(types.size(), 0);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            if (types[col + row * width] != BlockType::exit || taken[col + row * width])
                continue;
            ExitZone zone;
            zone.left = zone.right = col;
            zone.top = zone.bottom = row;
            std::vector<GridBlock> pending = {{col, row}};
            taken[col + row * width] = 1;
            while (!pending.empty()) {
                const GridBlock at = pending.back();
                pending.pop_back();
                zone.blocks.push_back(at);
                zone.left = std::min(zone.left, at.col);
                zone.right = std::max(zone.right, at.col);
                zone.top = std::min(zone.top, at.row);
                zone.bottom = std::max(zone.bottom, at.row);
                for (GridBlock next : {GridBlock{at.col - 1, at.row}, GridBlock{at.col + 1, at.row},
                                       GridBlock{at.col, at.row - 1}, GridBlock{at.col, at.row + 1}}) {
                    if (next.col < 0 || next.col >= width || next.row < 0 || next.row >= height)
                        continue;
                    const int index = next.col + next.row * width;
                    if (types[index] == BlockType::exit && !taken[index]) {
                        taken[index] = 1;
                        pending.push_back(next);
                    }
                }
            }
            zones.push_back(std::move(zone));
        }
    return zones;
}

bool inViewOf(GridBlock at, float x, float y)
{
    return std::abs(x - (at.col * block + block / 2)) <= halfScreenWidth &&
           std::abs(y - (at.row * block + block / 2)) <= halfScreenHeight;
}

bool inViewOf(const ExitZone& zone, float x, float y)
{
    for (const GridBlock& at : zone.blocks)
        if (inViewOf(at, x, y))
            return true;
    return false;
}

SignPlace signPlace(int width, int height, const std::vector<BlockType>& types, const ExitZone& zone)
{
    const Blocks blocks{width, height, types};
    const bool fromLeft = zone.left == 0 || !isSolid(blocks.at(zone.left - 1, zone.bottom)) ||
                          (zone.right + 1 < width && isSolid(blocks.at(zone.right + 1, zone.bottom)));
    const int col = fromLeft ? zone.left : zone.right;
    const int back = fromLeft ? -1 : 1;  // towards the hero
    for (int distance = 0; distance <= farthestColumn; ++distance)
        for (int side : {back, -back}) {
            if (const auto place = standingIn(blocks, zone, col + side * distance))
                return *place;
            if (distance == 0)
                break;
        }
    // Hung with its bottom on the way out's floor; the map's bottom edge itself lies outside it.
    return {col * block + block / 2, std::min((zone.bottom + 1) * block, height * block - 1)};
}
