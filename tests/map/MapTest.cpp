/*
 * Checks loading, saving, editing and drawing of level maps, and the choice of blocks that a view
 * needs. The fixture's SetUp puts the block pictures in place before a test builds a Map; the
 * tests then write a level as text, load it and compare blocks, entities and sprites with plain
 * values. Saves are checked by reading the file back, as text or as a second Map. Refused input is
 * checked through the exact message the load throws.
 */
#include "map/Map.h"

#include "map/BlockImages.h"
#include "support/BlockPictures.h"
#include "support/CapturedStream.h"
#include "support/Fatal.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <fstream>
#include <sys/stat.h>

namespace {

// A block reduced to the three values the level file holds for it, with the type as a character:
// 70 72 0 becomes {'F', 72, 0}. The defaulted comparison lets whole vectors be compared at once.
struct BlockValues {
    char type;
    int fg;
    int bg;
    bool operator==(const BlockValues&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BlockValues; without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const BlockValues& b)
{
    return out << "('" << b.type << "', " << b.fg << ", " << b.bg << ")";
}

// Flattens the grid row by row, as the file does, so a block sits at index row * width + column.
// In a map 3 wide, index 4 is column 1 of row 1.
std::vector<BlockValues> blockValues(const Map& map)
{
    std::vector<BlockValues> values;
    for (int row = 0; row < map.height(); ++row)
        for (int column = 0; column < map.width(); ++column) {
            const Block& b = map.block(column, row);
            values.push_back({blockCharacter(b.type), b.fg, b.bg});
        }
    return values;
}

class MapFile : public testing::Test {
protected:
    void SetUp() override { writeBlockPictures(); }

    Map load(const std::string& text)
    {
        writeFile("level.lvl", text);
        return Map("level.lvl");
    }

    ScratchDir dir_;
};

// Whether the map wrote itself there; a failure names its reason.
bool writes(const Map& map, const std::string& path)
{
    std::string problem;
    if (map.write(path, problem))
        return true;
    // Callers that expect a failure look only at the returned false, so the demand for a reason is
    // made here. It cannot be an ASSERT, which needs a function returning void.
    EXPECT_FALSE(problem.empty());
    return false;
}

// Width and height, then type, foreground and background of each block, the entity count, and x,
// y, type and what of the entity. Spacing matters: the first test expects a save to reproduce this
// text byte for byte.
const std::string example = "2 1\n 32 0 0 70 72 0\n1\n100 32 2 9\n";

}  // namespace

TEST_F(MapFile, ReadsALevelAndWritesItBackInTheSameLayout)
{
    writeFile("level.lvl", example);
    CapturedOutput output;
    Map map("level.lvl");
    ASSERT_TRUE(writes(map, "copy.lvl"));

    EXPECT_EQ(readFile("copy.lvl"), example);
    // The block pictures' own load lines come between the two.
    EXPECT_EQ(output.text().rfind("Reading Map at level.lvl\n", 0), 0u) << output.text();
    EXPECT_TRUE(output.text().ends_with("\nWriting Map at copy.lvl\n")) << output.text();
    ASSERT_EQ(map.width(), 2);
    ASSERT_EQ(map.height(), 1);
    EXPECT_EQ(blockValues(map), (std::vector<BlockValues>{{' ', 0, 0}, {'F', 72, 0}}));
    ASSERT_EQ(map.entities().size(), 1u);
    EXPECT_EQ(map.entities()[0].x, 100.0f);
    EXPECT_EQ(map.entities()[0].y, 32.0f);
    EXPECT_EQ(map.entities()[0].type, 2);
    EXPECT_EQ(map.entities()[0].what, 9);

    // The solid block shows picture 72 in front and 0 behind, at its corner, one pixel oversized.
    ASSERT_EQ(blockImages.size(), 109u);
    EXPECT_EQ(blockImages[8], blockImages[12]);  // two numbers for one file share the picture
    EXPECT_NE(blockImages[8], blockImages[9]);
    const sf::Sprite front = map.blockSprite(1, 0, Map::Foreground);
    const sf::Sprite back = map.blockSprite(1, 0, Map::Background);
    // getTexture returns a pointer, so the sprite has to draw from the very texture held in
    // blockImages, not from an equal copy.
    EXPECT_EQ(front.getTexture(), blockImages[72]->texture());
    EXPECT_EQ(back.getTexture(), blockImages[0]->texture());
    EXPECT_EQ(front.getTextureRect(), sf::IntRect(0, 0, 64, 64));
    // Column 1 starts at 1 * 64 = 64. The 64-pixel picture is stretched to 65, so it reaches one
    // pixel into the column that starts at 128.
    EXPECT_EQ(front.getGlobalBounds(), sf::FloatRect(64, 0, 65, 65));
    EXPECT_EQ(back.getGlobalBounds(), sf::FloatRect(64, 0, 65, 65));
}

TEST_F(MapFile, ASavedMapLoadsBackWithSixDigitsOfEachCoordinate)
{
    // The coordinates are picked to lose digits or change form when saved: 1234567.5 becomes
    // 1.23457e+06, 999999.4 becomes 999999 and 0.00001 becomes 1e-05, while -12.25 and 10.5 come
    // through whole.
    Map map = load("3 2\n"
                   " 87 1 2 91 108 108 93 3 4\n"
                   " 70 5 6 32 0 0 70 12 8\n"
                   "4\n"
                   "1234567.5 -12.25 0 0\n"
                   "0.00001 999999.4 1 42\n"
                   "64 128 3 17\n"
                   "10.5 20.25 2 12\n");
    ASSERT_TRUE(writes(map, "saved.lvl"));
    const std::string saved = readFile("saved.lvl");
    EXPECT_NE(saved.find("\n4\n1.23457e+06 -12.25 0 0\n1e-05 999999 1 42\n64 128 3 17\n10.5 20.25 2 12\n"),
              std::string::npos)
        << saved;

    // Blocks must match the first map exactly, but coordinates are compared with their rounded
    // values: the first entity has moved from 1234567.5 to 1234570.
    Map again("saved.lvl");
    EXPECT_EQ(blockValues(again), blockValues(map));
    EXPECT_EQ(blockValues(again)[1], (BlockValues{'[', 108, 108}));
    ASSERT_EQ(again.entities().size(), 4u);
    EXPECT_EQ(again.entities()[0].x, 1234570.0f);
    EXPECT_EQ(again.entities()[1].y, 999999.0f);
    // Records the game does not spawn (what 42, type 3) stay, in file order.
    EXPECT_EQ(again.entities()[1].what, 42);
    EXPECT_EQ(again.entities()[2].type, 3);
    EXPECT_EQ(again.entities()[3].what, 12);
}

TEST_F(MapFile, DamagedFilesEndTheLoadWithTheirMessage)
{
    const std::string readError = "FATAL ERROR: \"Error reading map\"";
    const std::string typeError = "FATAL ERROR: \"invalid block type\"";
    const std::string fgError = "FATAL ERROR: \"invalid block fg index\"";
    const std::string bgError = "FATAL ERROR: \"invalid block bg index\"";
    struct Row {
        const char* name;
        const char* text;  // null: no file at all
        std::string message;
    };
    // A width of 10001 is refused even with a single row, and 10000 * 401 = 4010000 blocks are
    // over the four million allowed. Type 288 is 256 + 32, so it would pass for a space if it were
    // cut down to a char before the check. With 200 and -5 both indices are out of range, and the
    // foreground's message wins.
    const Row rows[] = {
        {"missing file", nullptr, readError},
        {"empty file", "", readError},
        {"header not a number", "wide 3\n", readError},
        {"height missing", "3", readError},
        {"zero width", "0 3\n", readError},
        {"negative height", "3 -1\n", readError},
        {"too many columns", "10001 1\n", readError},
        {"too many blocks", "5000 5000\n", readError},
        {"one block too many", "10000 401\n", readError},
        {"header overflows", "99999999999 1\n", readError},
        {"word inside the grid", "2 1\n 32 0 0 70 dirt 0\n", readError},
        {"fraction inside the grid", "2 1\n 32 0 0 70.5 1 0\n", readError},
        {"type 'A'", "1 1\n 65 0 0\n", typeError},
        {"type 0", "1 1\n 0 0 0\n", typeError},
        {"type wrapping onto ' '", "1 1\n 288 0 0\n", typeError},
        {"fg 109", "1 1\n 70 109 0\n", fgError},
        {"fg -1", "1 1\n 70 -1 0\n", fgError},
        {"fg before bg", "1 1\n 70 200 -5\n", fgError},
        {"bg 109", "1 1\n 70 0 109\n", bgError},
        {"bg -1", "1 1\n 70 108 -1\n", bgError},
        {"error after good blocks", "2 2\n 70 1 1 70 2 2\n 91 3 3 93 4 999\n", bgError},
    };
    // The message says which file, and that it is damaged rather than missing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove("level.lvl");
        if (row.text)
            writeFile("level.lvl", row.text);
        EXPECT_EQ(thrownMessage([] { Map map("level.lvl"); }),
                  row.message + (row.text ? ": level.lvl is damaged" : ": level.lvl does not exist"));
    }

    Map map = load(example);
    EXPECT_FALSE(writes(map, "no/such/folder/level.lvl"));

    // Four million blocks are still a level.
    std::string largestText = "10000 400\n";
    // Only the very last block differs from the others, so a block lost or shifted on the way
    // would show at (9999, 399).
    for (int row = 0; row < 400; ++row) {
        for (int column = 0; column < 10000; ++column)
            largestText += row == 399 && column == 9999 ? " 93 1 2" : " 70 72 9";
        largestText += '\n';
    }
    Map largest = load(largestText + "0\n");
    EXPECT_EQ(largest.width() * largest.height(), 4000000);
    EXPECT_EQ((BlockValues{blockCharacter(largest.block(0, 0).type), largest.block(0, 0).fg, largest.block(0, 0).bg}),
              (BlockValues{'F', 72, 9}));
    EXPECT_EQ((BlockValues{blockCharacter(largest.block(9999, 399).type), largest.block(9999, 399).fg, largest.block(9999, 399).bg}),
              (BlockValues{']', 1, 2}));
}

TEST_F(MapFile, WhatIsNoPlainFileOfALevelsSizeIsRefusedBeforeItIsRead)
{
    ASSERT_EQ(mkfifo("pipe.lvl", 0600), 0);  // would hold the game for good at its first read
    // The link is followed, so the refusal speaks of the device behind it. /dev/zero has no end,
    // and reading until one came would not return.
    std::filesystem::create_symlink("/dev/zero", "endless.lvl");
    std::filesystem::create_directory("folder.lvl");
    {
        // The text is a valid 2 by 1 level, which leaves size as the only ground for refusal. The
        // inner scope closes the stream, so the text is written out before the file is stretched.
        std::ofstream huge("huge.lvl");
        huge << "2 1\n 32 0 0 32 0 0\n0\n";
    }
    // 20 * 2^30 = 21474836480 bytes, the number the message must give. Without the ull suffix the
    // shift would overflow a 32-bit int.
    std::filesystem::resize_file("huge.lvl", 20ull << 30);  // sparse: no room taken on the disk
    const std::string readError = "FATAL ERROR: \"Error reading map\"";
    EXPECT_EQ(thrownMessage([] { Map map("pipe.lvl"); }), readError + ": pipe.lvl is a FIFO, not a file");
    EXPECT_EQ(thrownMessage([] { Map map("endless.lvl"); }), readError + ": endless.lvl is a device, not a file");
    EXPECT_EQ(thrownMessage([] { Map map("folder.lvl"); }), readError + ": folder.lvl is a directory, not a file");
    EXPECT_EQ(thrownMessage([] { Map map("huge.lvl"); }),
              readError + ": huge.lvl is larger than any level (21474836480 bytes)");
}

namespace {

// Sorted because directory_iterator promises no order and two listings are compared for equality.
std::vector<std::string> directoryListing()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(MapFile, AFailedSaveLeavesTheOldFileAsItWas)
{
    // Each row takes 40 * 8 + 1 = 321 bytes, so the text has 5 + 2 * 321 + 2 = 649 and cannot be
    // saved whole under the 100-byte limit below.
    std::string wide = "40 2\n";
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 40; ++column)
            wide += " 70 72 9";
        wide += "\n";
    }
    wide += "0\n";
    Map map = load(wide);
    const std::string old = "1 1\n 32 0 0\n0\n";
    writeFile("old.lvl", old);
    writeFile("plain", "not a folder");
    std::filesystem::create_directories("taken.lvl/inside");
    const std::vector<std::string> before = directoryListing();

    EXPECT_FALSE(writes(map, "plain/level.lvl"));
    EXPECT_FALSE(writes(map, "taken.lvl"));
    EXPECT_TRUE(std::filesystem::exists("taken.lvl/inside"));
    {
        // Scoped so that the limit is gone before the last save, which needs all 649 bytes.
        FileSizeLimit diskFull(100);
        EXPECT_FALSE(writes(map, "old.lvl"));
    }
    EXPECT_EQ(readFile("old.lvl"), old);
    EXPECT_EQ(directoryListing(), before);  // no half-written copies left behind

    ASSERT_TRUE(writes(map, "old.lvl"));
    EXPECT_EQ(readFile("old.lvl"), wide);
}

TEST_F(MapFile, SetBlockKeepsTheValuesItRejects)
{
    Map map = load(example);
    Block& target = map.block(0, 0);
    // 108 is the highest valid index of the 109 pictures, and the sprite must show it without a
    // reload.
    map.setBlock(target, BlockType::slopeDown, 108, 108);
    EXPECT_EQ(map.blockSprite(0, 0, Map::Foreground).getTexture(), blockImages[108]->texture());

    EXPECT_EQ(thrownMessage([&] { map.setBlock(target, BlockType::solid, 3, 109); }), "FATAL ERROR: \"invalid block bg index\"");
    // The block is changed before the exception leaves setBlock. Afterwards it holds the new type,
    // foreground 3 and the refused 109, so catching the exception does not bring back the earlier
    // slope with 108 and 108.
    EXPECT_EQ((BlockValues{blockCharacter(target.type), target.fg, target.bg}), (BlockValues{'F', 3, 109}));
}

TEST_F(MapFile, AFileCutShortIsDamagedUnlessItEndsRightAfterTheGrid)
{
    const BlockValues empty{' ', 0, 0};
    const std::string damaged = "FATAL ERROR: \"Error reading map\": level.lvl is damaged";
    struct Row {
        const char* name;
        const char* text;
        // Empty marks a row that must be refused, which is unambiguous because a level that loads
        // has at least one block.
        std::vector<BlockValues> blocks;  // when it is read
        std::vector<int> entityWhats;
    };
    // The count decides how the end of the file is taken. Without a count the level has no
    // objects, but a count of 1 with nothing after it is damage, as is a 9 followed by two
    // records. Anything after the counted records is ignored.
    const Row rows[] = {
        // A level played with half its blocks missing is not the level.
        {"grid cut inside a block", "2 2\n 70 1 2 87 3 4\n 91 5", {}, {}},
        {"grid cut between rows", "2 2\n 70 1 2 87 3 4\n", {}, {}},
        {"grid cut right after the header", "2 2\n", {}, {}},
        {"count not a number", "1 1\n 32 0 0\nsome\n1 2 0 5\n", {}, {}},
        {"count negative", "1 1\n 32 0 0\n-2\n1 2 0 5\n", {}, {}},
        {"list cut inside a record", "1 1\n 32 0 0\n3\n1 2 0 5\n3 4 1\n", {}, {}},
        {"garbled record", "1 1\n 32 0 0\n3\n1 2 0 5\nx 4 1 3\n5 6 1 4\n", {}, {}},
        {"fewer records than counted", "1 1\n 32 0 0\n9\n1 2 0 5\n3 4 1 4\n", {}, {}},
        {"a count and no records", "1 1\n 32 0 0\n1", {}, {}},
        // The whole grid is there: a file that ends with it holds no objects.
        {"last value right at the end", "2 1\n 70 1 2 93 3 4", {{'F', 1, 2}, {']', 3, 4}}, {}},
        {"no entity count", "1 1\n 87 0 0\n", {{'W', 0, 0}}, {}},
        {"count zero", "1 1\n 32 0 0\n0\n1 2 0 5\n", {empty}, {}},
        {"last record right at the end", "1 1\n 32 0 0\n2\n1 2 0 5\n3 4 1 4", {empty}, {5, 4}},
        {"more after the records", "1 1\n 32 0 0\n1\n1 2 0 5\n3 4 1 4\n", {empty}, {5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile("level.lvl", row.text);
        if (row.blocks.empty()) {
            EXPECT_EQ(thrownMessage([] { Map map("level.lvl"); }), damaged);
            continue;
        }
        Map map("level.lvl");
        EXPECT_EQ(blockValues(map), row.blocks);
        std::vector<int> whats;
        for (const MapEntity& entity : map.entities())
            whats.push_back(entity.what);
        EXPECT_EQ(whats, row.entityWhats);
    }
}

TEST(VisibleBlocks, ClampsTheViewToTheMap)
{
    struct Row {
        const char* name;
        sf::FloatRect view;
        BlockRange expected;
    };
    // A 20 × 15 map; ranges are first..end with the end excluded.
    const Row rows[] = {
        {"inside", {100, 70, 300, 200}, {1, 7, 1, 5}},
        {"right edge on a boundary", {0, 0, 640, 480}, {0, 11, 0, 8}},
        {"left and top outside", {-200, -100, 400, 300}, {0, 4, 0, 4}},
        {"past the right and bottom", {1000, 800, 800, 600}, {15, 20, 12, 15}},
        {"far left", {-2000, 0, 800, 600}, {0, 0, 0, 10}},
        {"far right", {5000, 0, 800, 600}, {20, 20, 0, 10}},
        {"far below", {0, 3000, 800, 600}, {0, 13, 15, 15}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Blocks are 64 pixels, and an end is the block at the view's far edge plus one: for
        // "inside", 100 / 64 gives first column 1 and 400 / 64 = 6.25 gives end 7. A right edge at
        // 640 falls on column 10, which still counts, hence 11. A view wholly outside gives an
        // empty range at the nearer border, 0 to 0 or 20 to 20.
        const BlockRange range = visibleBlocks(row.view, 20, 15);
        EXPECT_EQ(range.firstColumn, row.expected.firstColumn);
        EXPECT_EQ(range.endColumn, row.expected.endColumn);
        EXPECT_EQ(range.firstRow, row.expected.firstRow);
        EXPECT_EQ(range.endRow, row.expected.endRow);
    }
}
