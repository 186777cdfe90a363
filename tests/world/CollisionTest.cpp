#include "world/Collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A map written as rows of block types, 64 pixels a block.
struct TextGrid {
    std::vector<std::string> rows;
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    BlockType typeAt(int col, int row) const { return static_cast<BlockType>(rows[row][col]); }
};

struct Move {
    const char* name;
    TextGrid grid;
    float fromX, fromY, vx, vy;  // the point moves from (fromX, fromY) by (vx, vy)
    bool hit;
    float x, y, newVx, newVy;    // expected corrected values when hit
};

}  // namespace

TEST(Collision, SweptPointAgainstBlocks)
{
    const TextGrid floor{{"    ", "    ", "FFFF"}};
    const TextGrid wall{{"          F ", "          F "}};
    const TextGrid risingSlope{{"    ", " [  ", "FFFF"}};
    const TextGrid fallingSlope{{"    ", " ]  ", "FFFF"}};
    const TextGrid ceiling{{"    ", "    ", "FFFF", "    "}};
    const TextGrid exitOnly{{"    ", "WWWW", "    "}};
    const float g = 1.0f / 6.0f;
    const Move moves[] = {
        {"resting on a floor falls into it and is put back", floor, 100, 127.97f, 0, g, true, 100, 127.97f, 0, 0},
        {"walking into a wall stops at its face", wall, 637, 100, 5, 0, true, 639.97f, 100, 0, 0},
        {"walking left into a wall", wall, 706, 100, -5, 0, true, 704.03f, 100, 0, 0},
        {"falling onto a rising slope lands on its surface", risingSlope, 80, 100, 0, 20, true, 80, 111.97f, 0, 0},
        {"falling onto a falling slope lands on its surface", fallingSlope, 80, 70, 0, 20, true, 80, 79.97f, 0, 0},
        {"above the slope surface in the last row passes", risingSlope, 80, 70, 0, 10, false, 0, 0, 0, 0},
        {"a fast fall over several rows stops at the first floor", floor, 100, 10, 0, 150, true, 100, 127.97f, 0, 0},
        {"a fast run over several columns stops at the first wall", TextGrid{{" F  F", " F  F"}}, 10, 20, 150, 0, true, 63.97f, 20,
         0, 0},
        {"moving up into a solid block stops at its bottom", ceiling, 100, 200, 0, -10, true, 100, 192.03f, 0, 0},
        {"moving up inside a slope block is not stopped", risingSlope, 120, 120, 0, -5, false, 0, 0, 0, 0},
        {"exit blocks never stop anything", exitOnly, 100, 60, 0, 40, false, 0, 0, 0, 0},
        {"no velocity, no collision", floor, 100, 150, 0, 0, false, 0, 0, 0, 0},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        SweepResult result{};
        const float x = move.fromX + move.vx, y = move.fromY + move.vy;
        ASSERT_EQ(collision::sweepPoint(move.grid, x, y, move.vx, move.vy, result), move.hit);
        if (!move.hit)
            continue;
        EXPECT_NEAR(result.x, move.x, 1e-3);
        EXPECT_NEAR(result.y, move.y, 1e-3);
        EXPECT_EQ(result.vx, move.newVx);
        EXPECT_EQ(result.vy, move.newVy);
    }
}

TEST(Collision, PointsOutsideTheMapNeverCollide)
{
    const TextGrid solid{{"FFF", "FFF"}};
    SweepResult result{};
    EXPECT_FALSE(collision::sweepPoint(solid, -1, 50, 1, 0, result));
    EXPECT_FALSE(collision::sweepPoint(solid, 50, 129, 0, 1, result));
    // The previous position lies in column -2: outside, so no collision at all.
    EXPECT_FALSE(collision::sweepPoint(solid, 10, 50, 100, 0, result));
    // A previous x between -64 and 0 truncates into column 0 and still collides.
    EXPECT_TRUE(collision::sweepPoint(solid, 10, 50, 40, 0, result));
    // Exactly on the edge of the map is inside.
    EXPECT_TRUE(collision::sweepPoint(solid, 192, 50, 1, 0, result));
}

TEST(Collision, DownwardSweepOverSeveralRowsStopsOnAnEarlierSlope)
{
    // The slope in row 1 lies above the point's final row, so it stops the point even
    // though the point ends up "above" where that surface would be in its own row.
    const TextGrid grid{{"    ", " ]  ", "    ", "FFFF"}};
    SweepResult result{};
    ASSERT_TRUE(collision::sweepPoint(grid, 120, 140, 0, 100, result));
    EXPECT_NEAR(result.y, 64 + 56 - 0.03f, 1e-3);
    EXPECT_EQ(result.vy, 0);
}
