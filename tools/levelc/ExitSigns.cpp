#include "ExitSigns.h"

#include <cmath>

namespace {

constexpr float block = blockSize;
constexpr float halfScreenWidth = 400, halfScreenHeight = 300;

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
