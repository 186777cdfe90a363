// The level rules: small level sources, each good or broken in one way, compiled with the
// rules on; a broken one must name its place and its rule.
#include "LevelCompiler.h"
#include "LevelValidator.h"

#include "support/GameData.h"
#include "world/HeroMotion.h"
#include "world/MapGrid.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string level(const std::vector<std::string>& grid, const std::string& objects, const std::string& head = "")
{
    std::string source = head + "grid\n";
    for (const std::string& row : grid)
        source += row + "\n";
    return source + "end\nobjects\n" + objects + "end\n";
}

// A walled box, six blocks high, with the exit at the far end of the floor.
const std::vector<std::string> box = {
    "=..........=",
    "=..........=",
    "=..........=",
    "=..........=",
    "=.........W=",
    "============",
};

// The boss's level in miniature: a corridor along row 16 over the arena, whose only way
// down is the gate block (82, 17); the boss waits at the far end of the arena floor.
std::vector<std::string> bossGrid(const std::vector<std::pair<int, int>>& open = {{82, 17}})
{
    std::vector<std::string> rows(24, std::string(90, '='));
    for (int col = 1; col <= 88; ++col)
        rows[16][col] = '.';
    for (int row = 18; row <= 22; ++row)
        for (int col = 70; col <= 88; ++col)
            rows[row][col] = '.';
    for (auto [col, row] : open)
        rows[row][col] = '.';
    return rows;
}
const std::string bossObjects = "  StartPosition 2 16\n  DarkGuild 86 22\n";

struct RuleCase {
    const char* name;
    std::string source;
    const char* message;  // empty: the level keeps every rule
};

const std::vector<RuleCase>& ruleCases()
{
    static const std::vector<RuleCase> cases = {
        {"a walled box with an exit", level(box, "  StartPosition 1 4\n"), ""},
        {"a step two blocks high is climbed",
         level({"=..........=", "=..........=", "=.........W=", "=.....#####=", "=.....#####=", "============"},
               "  StartPosition 1 4\n"),
         ""},
        {"a gap three blocks wide is jumped, and a pit two deep climbed out of",
         level({"=..............=", "=..............=", "=..............=", "=.............W=", "=#####...######=",
                "=#####...######=", "================"},
               "  StartPosition 1 3\n"),
         ""},
        {"a slope is walked up",
         level({"=..........=", "=..........=", "=..........=", "=.....[###W=", "=....[#####=", "=...[######=",
                "============"},
               "  StartPosition 1 5\n"),
         ""},
        {"no start", level(box, ""), "bad.txt:9:1: one-start: no StartPosition among the objects"},
        {"two starts", level(box, "  StartPosition 1 4\n  StartPosition 3 4\n"),
         "bad.txt:11:3: one-start: a second StartPosition"},
        {"an object in the rock", level(box, "  StartPosition 1 4\n  Ale 5 5\n"),
         "bad.txt:11:3: object-in-solid: Ale lies inside the solid block (5, 5)"},
        {"an object under a slope's surface",
         level({"=..........=", "=..........=", "=.....[...W=", "=....[#####=", "============"},
               "  StartPosition 1 3\n  Cigars 6 2\n"),
         "bad.txt:10:3: object-in-solid: Cigars lies inside the solid block (6, 2)"},
        {"an object off the map", level(box, "  StartPosition 1 4\n  Keg px 2000 100\n"),
         "bad.txt:11:3: object-in-map: Keg lies outside the map"},
        {"a slope under a block of rock",
         level({"=..........=", "=..........=", "=....#.....=", "=....[....W=", "============"},
               "  StartPosition 1 3\n"),
         "bad.txt:5:6: open-slope: a solid block sits on this slope"},
        {"a pick-up on a ledge out of reach",
         level({"=..........=", "=...===....=", "=..........=", "=..........=", "=.........W=", "============"},
               "  StartPosition 1 4\n  Keg 5 0\n"),
         "bad.txt:11:3: pickup-reachable: Keg lies where the hero cannot get to"},
        {"no exit block", level({"=....=", "=....=", "=....=", "======"}, "  StartPosition 1 2\n"),
         "bad.txt:1:1: exit-reachable: the grid has no exit block"},
        {"a wall three blocks high",
         level({"=..........=", "=.........W=", "=.....#####=", "=.....#####=", "=.....#####=", "============"},
               "  StartPosition 1 4\n"),
         "bad.txt:10:3: exit-reachable: no exit block can be reached from the start by running and jumping"},
        {"a gap five blocks wide over a deep pit",
         level({"=..................=", "=..................=", "=..................=", "=.................W=",
                "=####.....#########=", "=####.....#########=", "=####.....#########=", "===================="},
               "  StartPosition 1 3\n"),
         "bad.txt:12:3: exit-reachable: no exit block can be reached from the start by running and jumping"},
        {"a pit three deep",
         level({"=..............=", "=..............=", "=..............=", "=.............W=", "=#####...######=",
                "=#####...######=", "=#####...######=", "================"},
               "  StartPosition 1 3\n"),
         "bad.txt:8:8: no-dead-end: the hero can get here but never on to an exit"},
        {"a hole in the floor",
         level({"=..........=", "=..........=", "=..........=", "=..........=", "=.........W=", "=====.======"},
               "  StartPosition 1 4\n"),
         "bad.txt:7:6: closed-map: the hero can leave the map here, at the bottom"},
        {"an open side",
         level({"=..........=", "=..........=", "=..........=", "...........=", "=.........W=", "============"},
               "  StartPosition 3 4\n"),
         "bad.txt:5:1: closed-map: the hero can leave the map here, to the left"},
        {"a side wall low enough to jump over above the map",
         level({"=........W=", "==========="}, "  StartPosition 1 0\n"),
         "bad.txt:2:1: closed-map: the hero can leave the map here, to the left"},
        {"the boss's arena", level(bossGrid(), bossObjects, "boss\n"), ""},
        {"the boss's gate outside a small map", level(box, "  StartPosition 1 4\n  DarkGuild 5 4\n", "boss\n"),
         "bad.txt:1:1: boss-gate: the boss's gate, block (82, 17), lies outside the map"},
        {"the boss's gate walled up", level(bossGrid({}), bossObjects, "boss\n"),
         "bad.txt:20:83: boss-gate: the boss's gate, block (82, 17), is not free"},
        {"a second way into the arena", level(bossGrid({{82, 17}, {75, 17}}), bossObjects, "boss\n"),
         "bad.txt:30:3: boss-gate: the DarkGuild can be reached without passing the boss's gate, block (82, 17)"},
        {"a boss walled off inside his arena",
         [] {
             std::vector<std::string> rows = bossGrid();
             for (int row = 18; row <= 22; ++row)
                 rows[row][84] = '=';
             return level(rows, bossObjects, "boss\n");
         }(),
         "bad.txt:30:3: boss-reachable: the DarkGuild cannot be reached from the start"},
        {"a boss's level without the boss", level(bossGrid(), "  StartPosition 2 16\n", "boss\n"),
         "bad.txt:1:1: boss-gate: the boss's level has no DarkGuild"},
        // Where the source places the signs itself, the rule holds it to them.
        {"a sign in view of the exit", level(box, "  StartPosition 1 4\n  WoodsExit 6 4\n", "placed-signs\n"), ""},
        {"an exit without a sign", level(box, "  StartPosition 1 4\n", "placed-signs\n"),
         "bad.txt:7:11: exit-picture: no exit picture in view of the way out at block (10, 4)"},
        {"a sign a screen away from the exit",
         level({"=..................=", "=..................=", "=..................=", "=..................=",
                "=.................W=", "===================="},
               "  StartPosition 1 4\n  WoodsExit 1 4\n", "placed-signs\n"),
         "bad.txt:7:19: exit-picture: no exit picture in view of the way out at block (18, 4)"},
        {"the boss's gate marked", level(bossGrid(), bossObjects + "  BossGateMark 82 16\n", "boss\nplaced-signs\n"), ""},
        {"the boss's gate unmarked", level(bossGrid(), bossObjects, "boss\nplaced-signs\n"),
         "bad.txt:1:1: gate-picture: no BossGateMark in view of the boss's gate, block (82, 17)"},
    };
    return cases;
}

}  // namespace

TEST(LevelRules, GoodLevelsPassAndEachBrokenRuleIsNamedWithItsPlace)
{
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        try {
            compileLevel(c.source, "bad.txt");
            EXPECT_STREQ("", c.message) << "compiled";
        } catch (const LevelError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

class HeroMotionTest : public WorldTest {};

// The search and the bot step a copy of the hero with the motion alone; the World steps the
// hero with more around it (his gun, his fall out of the map). Frame by frame they must agree
// exactly, over a run, jumps onto a step and a slope, a fall and a shot fired in mid-jump.
TEST_F(HeroMotionTest, TheToolsCopyOfTheHeroMovesExactlyAsTheGameMovesHim)
{
    makeWorld({"            ", "            ", "      FF    ", "   ]FFFF    ", "FFFFFFFF   F", "FFFFFFFFFFFF"},
              {startAt(96, 255.97f)});
    world->setRandomSpawning(false);
    Player& hero = world->hero();
    heroMotion::Hero copy{hero.x, hero.y, hero.vx, hero.vy, hero.inAir};
    const MapGrid grid{world->map()};
    for (int frame = 0; frame < 240; ++frame) {
        int keys = frame < 150 ? InputRight : (frame < 200 ? 0 : InputLeft);
        if (frame % 40 == 5)
            keys |= InputJump;
        hero.input = keys | (frame % 40 == 7 ? InputFire : 0);
        hero.setTarget(hero.x + 200, hero.y - 100);
        world->frame();
        heroMotion::step(copy, keys, grid);
        ASSERT_EQ(hero.x, copy.x) << "frame " << frame;
        ASSERT_EQ(hero.y, copy.y) << "frame " << frame;
        ASSERT_EQ(hero.vx, copy.vx) << "frame " << frame;
        ASSERT_EQ(hero.vy, copy.vy) << "frame " << frame;
        ASSERT_EQ(hero.inAir, copy.inAir) << "frame " << frame;
    }
    EXPECT_GT(hero.x, 96 + 64 * 4);  // he got somewhere on the way
}

namespace {

// A corridor of `width` blocks under a ceiling, as the collision sweep reads it.
struct Corridor {
    int columns;
    int width() const { return columns; }
    int height() const { return 5; }
    BlockType typeAt(int col, int row) const
    {
        return row == 0 || row == 4 || col == 0 || col == columns - 1 ? BlockType::solid : BlockType::empty;
    }
};

// Whether the hero, running and jumping against the far wall, ever gets out of the corridor.
bool getsOut(int width)
{
    const Corridor corridor{width};
    heroMotion::Hero hero{(width - 6) * 64.0f + 32, 4 * 64.0f - 0.03f};
    hero.inAir = false;
    for (int frame = 0; frame < 2000; ++frame) {
        const int jump = frame % 50 == 10 ? heroMotion::KeyJump : 0;
        heroMotion::step(hero, heroMotion::KeyRight | jump, corridor);
        if (hero.x > (width - 1) * 64.0f || hero.y < 64 || hero.y > 4 * 64)
            return true;
    }
    return false;
}

}  // namespace

// Why a level is at most 4096 blocks a side: beyond 2^18 pixels the hero's float position cannot
// hold the fractions of a pixel the collision moves him by, and he runs up through the ceiling.
TEST(LevelRules, TheGamesCollisionHoldsUpToTheLargestSideTheCompilerTakes)
{
    EXPECT_FALSE(getsOut(100));
    EXPECT_FALSE(getsOut(largestPlayableSide));
    EXPECT_TRUE(getsOut(largestPlayableSide + 4));
}
