/*
 * Tests the collision grid's promise in two ways: against a brute-force check of every filed box,
 * and with hand-picked boxes at the awkward places. Each test files its boxes with build() and
 * then asks candidates(), which writes indices into the filed list to a vector that the caller can
 * reuse. The result is a superset: a candidate need not really overlap, but a box that does
 * overlap may not be left out.
 */
#include "world/CollisionGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

bool overlap(const WorldBox& a, const WorldBox& b)
{
    // The strict comparisons mean that boxes sharing only an edge, and boxes without width or
    // height, do not overlap. The grid may still offer such boxes as candidates.
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

// Against every pair: a box never misses one it overlaps, and its candidates come in filing order.
TEST(CollisionGrid, CandidatesHoldEveryOverlapInOrder)
{
    std::mt19937 random(5);
    // Boxes around and beyond a 1,000 x 600 level, many of them on cell borders.
    std::uniform_int_distribution<int> corner(-200, 1200), size(0, 300);
    auto randomBox = [&] {
        const float left = static_cast<float>(corner(random)) * (random() % 2 ? 1.0f : 0.5f);
        // The factor 0.6 turns the corner range into -120 to 720, so boxes also start above and
        // below the 600 pixel high level.
        const float top = static_cast<float>(corner(random)) * 0.6f;
        return WorldBox{left, top, left + size(random), top + size(random)};
    };
    std::vector<WorldBox> boxes(300);
    for (WorldBox& box : boxes)
        box = randomBox();
    CollisionGrid grid;
    grid.build(1000, 600, boxes);
    std::vector<int> near;
    for (int probe = 0; probe < 500; ++probe) {
        const WorldBox box = randomBox();
        grid.candidates(box, near);
        // This order has to be checked first: the duplicate check and the binary search below both
        // work only on a sorted list.
        ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
        ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
        for (int index = 0; index < static_cast<int>(boxes.size()); ++index)
            if (overlap(box, boxes[index])) {
                ASSERT_TRUE(std::binary_search(near.begin(), near.end(), index)) << probe << " misses " << index;
            }
    }
}

TEST(CollisionGrid, EdgeCases)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        WorldBox filed, asked;
        bool found;
    };
    // Places outside the 640 x 256 level still count: boxes at x 5000 and x 9000 are expected to
    // meet although they lie 4,000 pixels apart. The pair sharing only x 128 is a candidate too,
    // though overlap() would deny it.
    const Case cases[] = {
        {"far beyond the right edge, both", {5000, 10, 5010, 20}, {9000, 10, 9010, 20}, true},
        {"far above and left, both", {-900, -900, -890, -890}, {-5, -5, 1, 1}, true},
        {"on either side of a cell border", {100, 10, 128, 20}, {128, 10, 140, 20}, true},
        {"cells apart", {0, 0, 10, 10}, {300, 0, 310, 10}, false},
        {"a coordinate that is no number", {nan, 0, 10, 10}, {0, 0, 10, 10}, false},
        {"an endless box", {-infinity, 0, infinity, 10}, {0, 0, 10, 10}, false},
        {"asked with no number", {0, 0, 10, 10}, {0, nan, 10, 10}, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CollisionGrid grid;
        const WorldBox filed[] = {row.filed};
        grid.build(640, 256, filed);
        std::vector<int> near;
        grid.candidates(row.asked, near);
        EXPECT_EQ(near, row.found ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST(CollisionGrid, ABoxOverManyCellsComesOnceAndNothingIsFoundBeforeABuild)
{
    CollisionGrid grid;
    // The leftover 7 shows that candidates() empties the vector even when nothing has been built.
    std::vector<int> near{7};
    grid.candidates({0, 0, 10, 10}, near);
    EXPECT_TRUE(near.empty());
    const WorldBox boxes[] = {{0, 0, 600, 250}, {300, 100, 310, 110}, {0, 0, 5, 5}};
    grid.build(640, 256, boxes);
    grid.candidates({0, 0, 640, 256}, near);
    EXPECT_EQ(near, (std::vector<int>{0, 1, 2}));
}
