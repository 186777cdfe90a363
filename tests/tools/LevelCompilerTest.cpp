/*
 * Compiles small level sources held in strings and checks the text that comes out, the errors
 * thrown and the command-line compiler. Results go back through parse, which keeps the block grid,
 * or objectsOf, which skips the grid and keeps the object records. Most grids are mere fragments
 * and are compiled with LevelRules::skip, while the command tests use complete rooms under the
 * default rules. Those tests work with relative file names in a scratch directory and compare the
 * level written with what compileLevel returns.
 */
#include "BlockTable.h"
#include "LevelCompiler.h"

#include "map/Catalogue.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

namespace {

// One block as the file holds it: type is a character code, 32 for a blank and 70 for 'F', while
// fg and bg are indexes into blockPictures.
struct FileBlock {
    int type, fg, bg;
};

struct Level {
    int width = 0, height = 0;
    std::vector<FileBlock> blocks;
    // Blocks lie row by row: in a grid 3 wide, column 2 of row 1 is block 2 + 1 * 3 = 5. The index
    // is not checked, so callers must stay within width and height.
    const FileBlock& at(int col, int row) const { return blocks[col + row * width]; }
};

// Reads the compiled text back the way the game's reader does: whitespace-separated numbers.
Level parse(const std::string& text)
{
    std::istringstream in(text);
    Level level;
    in >> level.width >> level.height;
    level.blocks.resize(level.width * level.height);
    for (FileBlock& b : level.blocks)
        in >> b.type >> b.fg >> b.bg;
    return level;
}

std::string pictureName(int index) { return std::string(blockPictures.at(index)); }

std::string withStart(const std::string& grid)
{
    return "grid\n" + grid + "end\nobjects\n  StartPosition 0 0\nend\n";
}

}  // namespace

TEST(LevelCompiler, WritesTheLevelFileLayoutExactly)
{
    const std::string source =
        "; two blocks and two objects\n"
        "grid\n"
        ".#\n"
        "end\n"
        "objects\n"
        "  StartPosition 0 0\n"
        "  Ale px 1234.5678 0.25  ; pixel position\n"
        "end\n";
    // Width and height; every number of a row after one blank; floats with six significant digits.
    const int cornerPicture = 86;  // new_dirt/hard_dirt_7: a top with open air to its left
    // The text expected below spells out 86; if the picture table is renumbered, this stops the
    // test with the cause before the texts are compared.
    ASSERT_EQ(pictureName(cornerPicture), "new_dirt/hard_dirt_7");
    // The '.' becomes 32 0 0 and the '#' 70 86 0. The start at block 0 0 lands on pixel 32 60,
    // while Ale, placed with px, keeps its own position, 1234.5678 rounded to 1234.57.
    EXPECT_EQ(compileLevel(source, "two.txt", LevelRules::skip), "2 1\n"
                                               " 32 0 0 70 86 0\n"
                                               "2\n"
                                               "32 60 2 9\n"
                                               "1234.57 0.25 1 4\n");
}

TEST(LevelCompiler, PlacesObjectsByBlockWithOffsetsAndCatalogueNumbers)
{
    const std::string source = withStart("....\n....\n") +
                               "objects\n  DarkGuild 3 1\n  ExplosiveBarrel 2 0 5 -20\n  Keg 1 1\nend\n";
    const std::string text = compileLevel(source, "objects.txt", LevelRules::skip);
    // The object count stands alone on its line; skipping newline, 4 and newline leaves the stream
    // at the first record.
    std::istringstream in(text.substr(text.find("\n4\n") + 3));
    struct Row {
        float x, y;
        int type, what;
    };
    // A block position becomes the pixel col * 64 + 32, row * 64 + 60, plus any offsets: the
    // barrel at 2 0 with 5 -20 gives 128 + 32 + 5 = 165 and 60 - 20 = 40.
    const Row expected[] = {{32, 60, 2, 9}, {3 * 64 + 32, 64 + 60, 0, 11}, {2 * 64 + 37, 40, 2, 18}, {96, 124, 1, 17}};
    for (const Row& row : expected) {
        Row got{};
        in >> got.x >> got.y >> got.type >> got.what;
        EXPECT_EQ(got.x, row.x);
        EXPECT_EQ(got.y, row.y);
        EXPECT_EQ(got.type, row.type);
        EXPECT_EQ(got.what, row.what);
    }
}

TEST(LevelCompiler, AutoTilesByNeighbourhood)
{
    struct Case {
        const char* name;
        const char* grid;  // the probe is the block at column 1, row 1
        char type;
        // Names acceptable for the probe: where a tile has variants, the test accepts whichever of
        // them the compiler picks.
        std::vector<std::string> fg, bg;
        const char* legend = "";
    };
    // The neighbours decide the picture. With air above and to the left the probe takes
    // hard_dirt_7, with air above and to the right hard_dirt_9. A crate above takes the grass away
    // although it is not ground. Background characters such as % and h leave the type blank and
    // show in bg alone.
    const Case cases[] = {
        {"grass on top", "...\n###\n###\n", 'F', {"new_dirt/hard_dirt_8"}, {"0_workaround"}},
        {"top left corner", "...\n.##\n.##\n", 'F', {"new_dirt/hard_dirt_7"}, {"0_workaround"}},
        {"top right corner", "...\n##.\n##.\n", 'F', {"new_dirt/hard_dirt_9"}, {"0_workaround"}},
        {"left wall", ".##\n.##\n.##\n", 'F', {"new_dirt/vertical_dirt_7_a", "new_dirt/vertical_dirt_7_b"}, {"0_workaround"}},
        {"ceiling", "###\n###\n...\n", 'F', {"fg/ceiling_roots_1", "fg/ceiling_roots_2", "fg/ceiling_roots_3"}, {"0_workaround"}},
        {"inner corner", ".##\n###\n###\n", 'F', {"new_dirt/dirt_cliff_left_up"}, {"0_workaround"}},
        {"slope up", "...\n.[#\n###\n", '[', {"new_dirt/flat_dirt_7_a", "new_dirt/flat_dirt_7_b"}, {"0_workaround"}},
        {"slope down", "...\n#].\n###\n", ']', {"new_dirt/flat_dirt_9_a", "new_dirt/flat_dirt_9_b"}, {"0_workaround"}},
        {"plateau beside a slope keeps its grass", "...\n[##\n###\n", 'F', {"new_dirt/hard_dirt_8"}, {"0_workaround"}},
        {"ground under a crate loses its grass", ".x.\n###\n###\n", 'F',
         {"new_dirt/hard_dirt_2_a", "new_dirt/hard_dirt_2_b", "new_dirt/hard_dirt_2_c", "new_dirt/hard_dirt_2_d",
          "new_dirt/hard_dirt_2_e", "new_dirt/hard_dirt_2_f"},
         {"0_workaround"}},
        {"castle top", "...\nCCC\nCCC\n", 'F', {"castle/roof_a"}, {"0_workaround"}},
        {"castle left side", ".CC\n.CC\n.CC\n", 'F', {"castle/concrete_left_a", "castle/concrete_left_b"}, {"0_workaround"}},
        {"cave wall edge", "%%%\n%%.\n%%%\n", ' ', {"0_workaround"}, {"bg/dark_dirt_6"}},
        {"cave wall corner", "...\n.%%\n.%%\n", ' ', {"0_workaround"}, {"bg/dark_dirt_convex_7"}},
        {"hill top", "...\nhhh\nhhh\n", ' ', {"0_workaround"}, {"bg/8+_dirt"}},
        {"exit", "...\n.W.\n###\n", 'W', {"0_workaround"}, {"0_workaround"}},
        {"torch on the castle wall", "BBB\nBiB\nBBB\n", ' ', {"bg/lighted_torch"}, {"castle/concrete_bg"}},
        {"castle wall running into a gate", "CCC\nCCg\nCCC\n", 'F',
         {"castle/concrete_center_a", "castle/concrete_center_b", "castle/concrete_center_c", "castle/concrete_center_d"},
         {"0_workaround"}, "legend\n  g empty bg=castle/concrete_gate_left_5\nend\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Level level = parse(compileLevel(c.legend + withStart(c.grid), "tiles.txt", LevelRules::skip));
        const FileBlock& probe = level.at(1, 1);
        EXPECT_EQ(probe.type, c.type);
        EXPECT_NE(std::find(c.fg.begin(), c.fg.end(), pictureName(probe.fg)), c.fg.end()) << pictureName(probe.fg);
        EXPECT_NE(std::find(c.bg.begin(), c.bg.end(), pictureName(probe.bg)), c.bg.end()) << pictureName(probe.bg);
    }
}

TEST(LevelCompiler, ALegendAddsCharactersWithFixedOrChosenPictures)
{
    // The fg names one picture, bg=61 gives one by its number, and names parted by '|' leave the
    // choice to the compiler.
    const std::string source = "legend\n"
                               "  k solid fg=castle/wood_box_1x1 bg=61\n"
                               "  v empty bg=woods_misc/grassdeath_2|woods_misc/grassdeath_3\n"
                               "end\n" +
                               withStart("kv\n");
    const Level level = parse(compileLevel(source, "legend.txt", LevelRules::skip));
    EXPECT_EQ(level.at(0, 0).type, 'F');
    EXPECT_EQ(pictureName(level.at(0, 0).fg), "castle/wood_box_1x1");
    EXPECT_EQ(pictureName(level.at(0, 0).bg), "castle/concrete_bg");
    const std::string grass = pictureName(level.at(1, 0).bg);
    EXPECT_TRUE(grass == "woods_misc/grassdeath_2" || grass == "woods_misc/grassdeath_3") << grass;
}

namespace {

// The object records of a compiled level.
std::vector<std::array<float, 4>> objectsOf(const std::string& text)
{
    std::istringstream in(text);
    int width = 0, height = 0, count = 0;
    in >> width >> height;
    // A block takes three numbers, so a 2 by 1 grid has 6 to skip before the object count.
    for (int value = 0, n = 0; n < width * height * 3; ++n)
        in >> value;
    in >> count;
    std::vector<std::array<float, 4>> objects(count);
    for (auto& object : objects)
        in >> object[0] >> object[1] >> object[2] >> object[3];
    return objects;
}

}  // namespace

TEST(LevelCompiler, EveryWayOutGetsASignInTheLookOfItsBlocks)
{
    struct Case {
        const char* name;
        std::string source;
        std::vector<std::array<float, 4>> signs;  // x, y, type, what after the start
    };
    // A way out three blocks high on the floor at row 4; the hero comes from the left.
    const std::string woods = "......\n...WW.\n...WW.\n...WW.\n######\n";
    // A sign stands in the middle of the way out's outer column, its foot at the top of the floor.
    // The woods exit fills columns 3 and 4 above floor row 4, so from the left the sign is at 3 *
    // 64 + 32 = 224, 4 * 64 = 256. Approached from the right, as in "#WW.", it takes the right
    // column, 2.
    const Case cases[] = {
        {"in the woods, at the side he comes from, on the ground", withStart(woods),
         {{3 * 64 + 32, 4 * 64, SpecialEntity, WhatWoodsExit}}},
        {"two ways out, two signs",
         withStart("..........\n.WW.....WW\n##########\n"),
         {{64 + 32, 2 * 64, SpecialEntity, WhatWoodsExit}, {8 * 64 + 32, 2 * 64, SpecialEntity, WhatWoodsExit}}},
        {"a wall on the left: he comes from the right", withStart("....\n#WW.\n####\n"),
         {{2 * 64 + 32, 2 * 64, SpecialEntity, WhatWoodsExit}}},
        {"in a cave", withStart("%%%%%%\n%%%WW%\n======\n"), {{3 * 64 + 32, 2 * 64, SpecialEntity, WhatCaveExit}}},
        {"by castle walls, come to from the right", withStart("......\n.CCWW.\nCCCCCC\n"),
         {{4 * 64 + 32, 2 * 64, SpecialEntity, WhatCastleExit}}},
        {"a sign in view already", withStart(woods) + "objects\n  WoodsExit 1 3\nend\n", {}},
        {"the source places its own", "placed-signs\n" + withStart(woods), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto objects = objectsOf(compileLevel(c.source, "signs.txt", LevelRules::skip));
        // The source's own objects come first in the file: the start, and WoodsExit where the
        // source places one. The added signs follow from this index.
        const std::size_t placed = c.source.find("WoodsExit") != std::string::npos ? 2 : 1;
        ASSERT_EQ(objects.size(), placed + c.signs.size());
        for (std::size_t k = 0; k < c.signs.size(); ++k)
            EXPECT_EQ(objects[placed + k], c.signs[k]);
    }
}

namespace {

// Whether a point of the compiled level lies in the ground: a full block, or below a slope's surface.
bool inGround(const Level& level, float x, float y)
{
    const int col = static_cast<int>(x / 64), row = static_cast<int>(y / 64);
    // Outside the map there is no ground, so a post past its side or bottom edge counts as
    // floating.
    if (col < 0 || col >= level.width || row < 0 || row >= level.height)
        return false;
    const float across = x - col * 64, down = y - row * 64;
    switch (level.at(col, row).type) {
    case 'F':
        return true;
    case '[':
        // The surface rises to the right: 16 pixels across it lies 64 - 16 = 48 down, and at 48
        // across only 16 down.
        return down > 64 - across;
    case ']':
        // The mirror image: the surface falls to the right, as far down as the point is across.
        return down > across;
    default:
        return false;
    }
}

}  // namespace

// The signs the compiler adds keep every rule of a level whose blocks keep them: each stands with
// both posts, 56 pixels either side of its middle, on the ground, or hangs in its way out where
// no ground near it holds it.
TEST(LevelCompiler, ASignStandsOnBothPostsOrHangsInItsWayOut)
{
    // The start is the column and row as they go into the source; hangs picks the check, either a
    // foot inside the way out or ground under both posts.
    struct Case {
        const char* name;
        std::vector<std::string> grid;
        const char* start;
        bool hangs;
    };
    const Case cases[] = {
        // The hero's feet sink a little into the ground he walks on, so a sound way out reaches
        // down into the row of the ground's top.
        {"down to the map's bottom: on the ground before it",
         {"=.......WWW=", "=.......WWW=", "=.......WWW=", "=.......WWW=", "=#######WWW="}, "1 3", false},
        {"down to the map's bottom with no ground near: hung in it",
         {"=........=", "=........=", "=........=", "=........=", "=###.....=", "=###WWWWW="}, "1 3", true},
        {"over a shaft ten blocks deep: across its mouth",
         [] {
             // The way out is one block wide, column 7, pixels 448 to 512. A sign in its middle at
             // 480 has its posts at 424 and 536, past both rims, so it can span the mouth.
             std::vector<std::string> rows = {"=..........=", "=..........=", "=..........=", "=......W...=",
                                              "=######W####"};
             for (int row = 5; row < 14; ++row)
                 rows.push_back("=######.####");
             rows.push_back("============");
             return rows;
         }(),
         "1 3", false},
        {"over a shaft three blocks wide: before it",
         [] {
             // Three blocks are 192 pixels, more than the 112 between the posts, so a sign cannot
             // span this mouth and has to stand beside it.
             std::vector<std::string> rows = {"=............=", "=............=", "=............=",
                                              "=......WWW...=", "=######WWW####"};
             for (int row = 5; row < 14; ++row)
                 rows.push_back("=######...####");
             rows.push_back("==============");
             return rows;
         }(),
         "1 3", false},
        {"at the top of a slope",
         {"=..........=", "=..........=", "=......WW..=", "=.....[####=", "=....[#####=", "============"}, "1 4",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string grid;
        for (const std::string& row : c.grid)
            grid += row + "\n";
        const std::string source = "grid\n" + grid + "end\nobjects\n  StartPosition " + c.start + "\nend\n";
        std::string text;
        try {
            // Compiled under the default rules, so a level that breaks one with its sign throws a
            // LevelError. That case is recorded as failed and the next one still runs.
            text = compileLevel(source, "sign.txt");
        } catch (const LevelError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const Level level = parse(text);
        const auto objects = objectsOf(text);
        ASSERT_EQ(objects.size(), 2u);
        const float x = objects[1][0], y = objects[1][1];
        if (c.hangs) {
            // Looks one pixel up from the foot, since a foot on a block boundary divides to the
            // row below: y 384 gives row 6, y 383 gives row 5.
            EXPECT_EQ(level.at(static_cast<int>(x / 64), static_cast<int>((y - 1) / 64)).type, 'W');
        } else {
            // Looks one pixel below the foot, inside the ground. In the slope case a sign at 480,
            // 192 would fail: its left post at 424 is 40 pixels into the slope block of column 6,
            // where the surface lies 24 down, and the tested point is only 1 down.
            EXPECT_TRUE(inGround(level, x - 56, y + 1)) << "the left post floats at " << x << ", " << y;
            EXPECT_TRUE(inGround(level, x + 56, y + 1)) << "the right post floats at " << x << ", " << y;
        }
    }
}

TEST(LevelCompiler, NeighbouringWaysOutShareOneSign)
{
    // Two single blocks of exit two blocks apart, whose gateways three blocks wide would overlap.
    const std::string source = "grid\n=..........=\n=..........=\n=.....W.W..=\n============\nend\n"
                               "objects\n  StartPosition 1 2\nend\n";
    const auto objects = objectsOf(compileLevel(source, "two.txt"));
    ASSERT_EQ(objects.size(), 2u);
    // The exits are at columns 6 and 8 and the hero starts on the left, so the shared sign stands
    // at the nearer one, 6 * 64 + 32 = 416, on top of floor row 3.
    EXPECT_EQ(objects[1], (std::array<float, 4>{6 * 64 + 32, 3 * 64, SpecialEntity, WhatWoodsExit}));
}

TEST(LevelCompiler, TheBossGateGetsItsMark)
{
    std::string grid;
    for (int row = 0; row < 20; ++row)
        grid += (row == 17 ? std::string(90, '#') : std::string(90, '.')) + "\n";
    // A row takes 91 characters with its newline, so index 17 * 91 + 82 = 1629 opens the floor at
    // column 82.
    grid[17 * 91 + 82] = '.';
    const auto objects = objectsOf(compileLevel("boss\n" + withStart(grid), "boss.txt", LevelRules::skip));
    ASSERT_EQ(objects.size(), 2u);
    // The mark is centred on the gap, 82 * 64 + 32 = 5280, at the height of the floor's top, 17 *
    // 64 = 1088.
    EXPECT_EQ(objects[1], (std::array<float, 4>{82 * 64 + 32, 17 * 64, SpecialEntity, WhatBossGateMark}));
}

TEST(LevelCompiler, ShortRowsArePaddedWithAir)
{
    // The longest row sets the width, so the single '#' above '###' gets two blocks of air after
    // it.
    const Level level = parse(compileLevel(withStart("#\n###\n"), "ragged.txt", LevelRules::skip));
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    EXPECT_EQ(level.at(2, 0).type, ' ');
    EXPECT_EQ(level.at(2, 0).fg, 0);
}

TEST(LevelCompiler, BadInputNamesTheFileLineAndColumn)
{
    struct Case {
        const char* name;
        std::string source;
        const char* message;
    };
    // The column points at the wrong part itself: in "  k solid fg=castle/nope" the picture's name
    // starts at column 14, after fg=. A section left open is reported on the line after the last,
    // or at the header found in place of its end.
    const Case cases[] = {
        {"unknown grid character", "grid\n....\n..Q.\nend\nobjects\n StartPosition 0 0\nend\n",
         "bad.txt:3:3: unknown character 'Q' in the grid"},
        {"unknown object", withStart("...\n") + "objects\n  Ogre 1 0\nend\n", "bad.txt:8:3: unknown object 'Ogre'"},
        {"unknown picture", "legend\n  k solid fg=castle/nope\nend\n" + withStart("k\n"),
         "bad.txt:2:14: unknown block picture 'castle/nope'"},
        {"unknown block type", "legend\n  k wobbly\nend\n" + withStart("k\n"), "bad.txt:2:5: unknown block type 'wobbly' (empty, solid, slope-up, slope-down, exit)"},
        {"unknown tile set", "legend\n  k solid fg=@lava\nend\n" + withStart("k\n"), "bad.txt:2:14: unknown tile set '@lava'"},
        {"object outside the grid", withStart("...\n") + "objects\n  Ale 3 0\nend\n",
         "bad.txt:8:7: column 3 is outside the grid (0 to 2)"},
        {"not a number", withStart("...\n") + "objects\n  Ale one 0\nend\n",
         "bad.txt:8:7: expected a number for the column, not 'one'"},
        {"unterminated grid", "grid\n...\n", "bad.txt:3:1: the grid has no 'end'"},
        {"stray word", "grid\n.\nend\nmonsters\n", "bad.txt:4:1: expected boss, placed-signs, legend, grid or objects, not 'monsters'"},
        // Numbers that once became an int or a float they do not fit, or words in the level file.
        {"column beyond a float", withStart("...\n") + "objects\n  Ale 4.4e40 0\nend\n",
         "bad.txt:8:7: expected a number for the column, not '4.4e40'"},
        {"column beyond an int", withStart("...\n") + "objects\n  Ale 44444444444 0\nend\n",
         "bad.txt:8:7: column 44444444444 is outside any grid"},
        {"row NaN", withStart("...\n") + "objects\n  Ale 0 nan\nend\n", "bad.txt:8:9: expected a number for the row, not 'nan'"},
        {"infinite position", withStart("...\n") + "objects\n  Keg px inf 0\nend\n",
         "bad.txt:8:10: expected a number for the x, not 'inf'"},
        {"offset beyond a float", withStart("...\n") + "objects\n  Keg 0 0 1 -1e39\nend\n",
         "bad.txt:8:13: expected a number for the y offset, not '-1e39'"},
        // Every message names a line and a column, even where the source has none to show.
        {"empty file", "", "bad.txt:1:1: no grid"},
        {"only a comment", "; nothing yet\n", "bad.txt:2:1: no grid"},
        {"grid with no rows", "grid\nend\n", "bad.txt:1:1: the grid is empty"},
        {"grid of empty rows", "grid\n\nend\n", "bad.txt:2:1: the grid is empty"},
        {"legend without end", "legend\n  k solid\ngrid\n", "bad.txt:3:1: the legend has no 'end' before 'grid'"},
        {"legend without end at the end", "legend\n  k solid\n", "bad.txt:3:1: the legend has no 'end'"},
        {"objects without end", "objects\n  StartPosition 0 0\ngrid\n",
         "bad.txt:3:1: the objects have no 'end' before 'grid'"},
        {"objects without end at the end", withStart(".\n") + "objects\n  Ale 0 0\n",
         "bad.txt:9:1: the objects have no 'end'"},
        // Bytes outside printable ASCII in hex: UTF-8's lead and continuation bytes of 'é'.
        {"a byte beyond ASCII", withStart(".\xC3\xA9\n"), "bad.txt:2:2: unknown character '\\xC3' in the grid"},
        {"a control byte", withStart(".\x01\n"), "bad.txt:2:2: unknown character '\\x01' in the grid"},
        {"a byte-order mark inside", withStart(".\xEF\xBB\xBF\n"), "bad.txt:2:2: unknown character '\\xEF' in the grid"},
        {"grid wider than any level", withStart(std::string(10001, '.') + "\n"),
         "bad.txt:2:1: the grid is 10001 by 1 blocks; a level holds at most 4000000 blocks, 4096 a side"},
        // Past 2^18 pixels the hero's float position cannot hold the collision's nudges.
        {"grid wider than the game's positions hold", withStart(std::string(4097, '.') + "\n"),
         "bad.txt:2:1: the grid is 4097 by 1 blocks; a level holds at most 4000000 blocks, 4096 a side"},
        {"grid taller than the game's positions hold", [] {
             std::string rows;
             // Only the side limit is broken here: 1 by 4097 is far below 4000000 blocks.
             for (int row = 0; row < 4097; ++row)
                 rows += ".\n";
             return withStart(rows);
         }(),
         "bad.txt:2:1: the grid is 1 by 4097 blocks; a level holds at most 4000000 blocks, 4096 a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            compileLevel(c.source, "bad.txt");
            ADD_FAILURE() << "compiled";
        } catch (const LevelError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(LevelCompiler, AByteOrderMarkAtTheStartIsSkipped)
{
    const std::string source = withStart("#.W#\n####\n");
    EXPECT_EQ(compileLevel("\xEF\xBB\xBF" + source, "bom.txt", LevelRules::skip),
              compileLevel(source, "bom.txt", LevelRules::skip));
    // Columns count from after it.
    try {
        // Counted in, the mark's three bytes would put the word at column 4. The escape \xBF ends
        // at g, which is no hex digit; a word starting with a to f would run into it.
        compileLevel("\xEF\xBB\xBFgrids\n", "bom.txt");
        ADD_FAILURE() << "compiled";
    } catch (const LevelError& error) {
        EXPECT_STREQ(error.what(), "bom.txt:1:1: expected boss, placed-signs, legend, grid or objects, not 'grids'");
    }
}

TEST(LevelCompiler, TheCommandLeavesNoLevelFileOnBadInput)
{
    ScratchDir scratch;
    // A closed room with a start and a way out, since it is compiled below under the default
    // rules.
    const std::string good = "grid\n#...#\n#...#\n#..W#\n#####\nend\nobjects\n  StartPosition 1 2\nend\n";
    writeFile("good.txt", good);
    writeFile("bad.txt", "grid\n.Q\nend\n");
    const std::string levelc = VARROK_LEVELC;

    // Asserted because the failing run below needs an out.lvl to remove. The redirection empties
    // errors.txt first, so it holds the last run's messages only.
    ASSERT_EQ(std::system((levelc + " good.txt out.lvl 2> errors.txt").c_str()), 0);
    EXPECT_EQ(readFile("out.lvl"), compileLevel(good, "good.txt"));

    // A failing source also removes the level an earlier good source left behind.
    EXPECT_NE(std::system((levelc + " bad.txt out.lvl 2> errors.txt").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists("out.lvl"));
    // A half-written file must not stay behind under the .part name either.
    EXPECT_FALSE(std::filesystem::exists("out.lvl.part"));
    EXPECT_EQ(readFile("errors.txt"), "bad.txt:2:2: unknown character 'Q' in the grid\n");
}

TEST(LevelCompiler, TheCommandNeverWritesOverASourceOrADirectory)
{
    ScratchDir scratch;
    const std::string good = "grid\n#...#\n#...#\n#..W#\n#####\nend\nobjects\n  StartPosition 1 2\nend\n";
    const std::string bad = "grid\n.Q\nend\n";
    writeFile("good.txt", good);
    writeFile("bad.txt", bad);
    std::filesystem::create_directory("out");
    std::filesystem::create_directory("source.txt");
    const std::string levelc = VARROK_LEVELC;
    // The message repeats the path as typed: ./bad.txt is another spelling of bad.txt and must
    // still be recognised as the source.
    struct Case {
        const char* name;
        const char* arguments;
        const char* message;
    } const cases[] = {
        {"a good source onto itself", "good.txt good.txt", "good.txt: the output is the source itself\n"},
        {"a broken source onto itself", "bad.txt ./bad.txt", "./bad.txt: the output is the source itself\n"},
        {"onto another source", "good.txt bad.txt", "bad.txt: is not a level file; it is left as it is\n"},
        {"onto a directory", "good.txt out", "out: is a directory\n"},
        {"from a directory", "source.txt out.lvl", "source.txt: is a directory\n"},
        {"a level back onto itself", "--decompile good.txt good.txt", "good.txt: the output is the source itself\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(std::system((levelc + " " + c.arguments + " 2> errors.txt").c_str()), 0);
        EXPECT_EQ(readFile("errors.txt"), c.message);
        // Checked after each case, since the cases share one directory and a source overwritten by
        // one would spoil the next.
        EXPECT_EQ(readFile("good.txt"), good);
        EXPECT_EQ(readFile("bad.txt"), bad);
        EXPECT_TRUE(std::filesystem::is_directory("out"));
        EXPECT_FALSE(std::filesystem::exists("out.lvl"));
    }
    // A level the compiler wrote before is replaced.
    writeFile("old.lvl", "1 1\n 32 0 0\n0\n");
    EXPECT_EQ(std::system((levelc + " good.txt old.lvl 2> errors.txt").c_str()), 0) << readFile("errors.txt");
    EXPECT_EQ(readFile("old.lvl"), compileLevel(good, "good.txt"));
}

TEST(LevelCompiler, AnOutputThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    ScratchDir scratch;
    writeFile("good.txt", "grid\n#...#\n#...#\n#..W#\n#####\nend\nobjects\n  StartPosition 1 2\nend\n");
    const std::string levelc = VARROK_LEVELC;
    EXPECT_NE(std::system((levelc + " good.txt missing/out.lvl 2> errors.txt").c_str()), 0);
    EXPECT_EQ(readFile("errors.txt"), "missing/out.lvl: cannot write: No such file or directory\n");
    // A disk that fills up while the level is written: no file may grow past 512 bytes, room
    // for the message but not for the level.
    const std::string wall = "#" + std::string(60, '.') + "#\n";
    // Four rows of 62 make 248 blocks, and a block takes at least 7 characters, as in " 32 0 0",
    // so the level needs at least 1736 bytes, well past the limit.
    writeFile("wide.txt", "grid\n" + wall + wall + "#" + std::string(59, '.') + "W#\n" + std::string(62, '#') +
                              "\nend\nobjects\n  StartPosition 1 2\nend\n");
    // The empty trap ignores the signal for a file grown too large, and exec hands that on to the
    // command. Its write then fails with an error it can report, where the signal would have ended
    // it.
    EXPECT_NE(std::system(("sh -c \"trap '' XFSZ; ulimit -f 1; exec " + levelc + " wide.txt out.lvl\" 2> errors.txt").c_str()), 0);
    EXPECT_EQ(readFile("errors.txt"), "out.lvl: cannot write: File too large\n");
    // What was written before the limit struck must not remain under either name.
    EXPECT_FALSE(std::filesystem::exists("out.lvl"));
    EXPECT_FALSE(std::filesystem::exists("out.lvl.part"));
}

TEST(LevelCompiler, TheBuildCompiledTheTestLevelIntoTheDataDirectory)
{
    const std::string source = readFile(std::filesystem::path(VARROK_LEVEL_SOURCES) / "test.txt");
    // Compared byte for byte, so this also fails when the level in the data directory was made
    // from an older source or by a compiler with other output.
    EXPECT_EQ(readFile(std::filesystem::path(VARROK_DATA_DIR) / "test.lvl"), compileLevel(source, "test.txt"));
}
