// The map collision test: a moving point swept through the blocks between its previous
// and its current position, first along x (in the starting row), then along y (in the
// final column). Works on any grid that answers width(), height() and typeAt(col, row).
#pragma once

#include "map/Block.h"

#include <cmath>

struct SweepResult {
    float x, y, vx, vy;  // the corrected position and velocity; meaningful only on a hit
};

// The World's gravity, in pixels per frame per frame.
inline constexpr float gravity = 1.0f / 6.0f;

namespace collision {

inline constexpr float blockSize = ::blockSize;
inline constexpr float halfBlock = blockSize / 2;

// Whether a point (fx, fy) within a block of this type lies in its solid part: a full block,
// or below a slope's surface.
inline bool insideBlockShape(BlockType type, float fx, float fy)
{
    switch (type) {
    case BlockType::solid:
        return true;
    case BlockType::slopeUp:
        return fy > blockSize - fx;
    case BlockType::slopeDown:
        return fy > fx;
    default:
        return false;
    }
}

// std::fmod(coordinate, blockSize) to the bit, sign of a zero included, without the library's general
// remainder loop: a sweep takes three of them, and the level checker sweeps millions of times.
// Exact because dividing by 64 and multiplying by it are exact, and the difference of a number
// and a multiple of 64 between its half and itself is exact (Sterbenz).
inline float blockOffset(float coordinate)
{
    return std::copysign(coordinate - blockSize * std::trunc(coordinate * (1.0f / blockSize)), coordinate);
}

inline int blockNumber(float coordinate)
{
    // Truncation toward zero: a coordinate between -64 and 0 still counts as block 0.
    return static_cast<int>(coordinate / blockSize);
}

template <typename Grid>
bool sweepPoint(const Grid& grid, float x, float y, float vx, float vy, SweepResult& out)
{
    const int width = grid.width();
    const int height = grid.height();
    if (!(x >= 0 && x <= width * blockSize && y >= 0 && y <= height * blockSize))
        return false;

    const float ex = vx > 0 ? 0.01f : (vx < 0 ? -0.01f : 0.0f);
    const float ey = vy > 0 ? 0.01f : (vy < 0 ? -0.01f : 0.0f);
    // The horizontal sweep is shrunk at both ends so a point exactly on a block boundary
    // does not reach into the next column; the vertical one is grown so a point resting
    // exactly on a floor still reaches into the floor block.
    const int colFrom = blockNumber(x - vx + ex);
    int colTo = blockNumber(x - ex);
    const int rowFrom = blockNumber(y - vy - ey);
    const int rowTo = blockNumber(y + ey);
    auto inColumns = [&](int c) { return c >= 0 && c < width; };
    auto inRows = [&](int r) { return r >= 0 && r < height; };
    if (!inColumns(colFrom) || !inColumns(colTo) || !inRows(rowFrom) || !inRows(rowTo))
        return false;

    const int stepX = vx > 0 ? 1 : -1;
    const int stepY = vy > 0 ? 1 : -1;
    float fx = blockOffset(x);
    const float fyPrev = blockOffset(y - vy);

    bool horizontalHit = false;
    bool nudgeX = false;
    out.x = x;
    out.vx = vx;
    if (vx != 0 && colFrom != colTo + stepX) {
        for (int c = colFrom; stepX > 0 ? c <= colTo : c >= colTo; c += stepX) {
            if (!inColumns(c))
                continue;
            const BlockType type = grid.typeAt(c, rowFrom);
            if (type == BlockType::solid) {
                horizontalHit = true;
                out.x = (stepX > 0 ? c : c + 1) * blockSize;  // the wall face
                out.vx = 0;
                nudgeX = (vx > 0 && fx <= halfBlock) || (vx < 0 && fx > halfBlock);
            } else if (type == BlockType::slopeUp) {
                if (c == colTo && fyPrev + fx > blockSize) {  // below the surface
                    horizontalHit = true;
                    nudgeX = fx >= 0.0001f;
                }
            } else if (type == BlockType::slopeDown) {
                if (c != colTo) {
                    horizontalHit = true;
                    nudgeX = fx < halfBlock;
                } else if (fyPrev >= fx) {
                    horizontalHit = true;
                }
            }
            if (horizontalHit)
                break;
        }
        if (horizontalHit) {
            fx = blockOffset(out.x);
            colTo = blockNumber(out.x - ex);
        }
    }

    bool verticalHit = false;
    out.y = y;
    out.vy = vy;
    if (vy != 0 && rowFrom != rowTo + stepY && inColumns(colTo)) {
        const float fy = blockOffset(y);
        for (int r = rowFrom; stepY > 0 ? r <= rowTo : r >= rowTo; r += stepY) {
            if (!inRows(r))
                continue;
            const BlockType type = grid.typeAt(colTo, r);
            if (type == BlockType::solid) {
                verticalHit = true;
                out.y = (stepY > 0 ? r : r + 1) * blockSize;
                out.vy = 0;
            } else if (isSlope(type)) {
                // Only in the last row of the sweep may a point above the surface pass.
                const bool above = type == BlockType::slopeUp ? fy + fx <= blockSize : fy < fx;
                if (r == rowTo && above)
                    continue;
                if (stepY > 0) {
                    verticalHit = true;
                    out.y = r * blockSize + (type == BlockType::slopeUp ? blockSize - fx : fx);
                    out.vy = 0;
                } else if (r != rowFrom) {
                    // A slope in the row where an upward sweep starts never stops it.
                    verticalHit = true;
                    out.y = (r + 1) * blockSize;
                    out.vy = 0;
                }
            }
            if (verticalHit)
                break;
        }
    }

    if (nudgeX)
        out.x += vx > 0 ? -0.03f : 0.03f;
    if (verticalHit)
        out.y += vy > 0 ? -0.03f : 0.03f;
    return horizontalHit || verticalHit;
}

}  // namespace collision
