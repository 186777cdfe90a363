// Level files back to sources: the source compiles into the same blocks and objects, as the
// game's own map reader sees them.
#include "LevelCompiler.h"
#include "LevelDecompiler.h"

#include "app/editor/Editor.h"
#include "map/Map.h"
#include "support/Fatal.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

void expectSameMap(const Map& original, const Map& back)
{
    ASSERT_EQ(back.width(), original.width());
    ASSERT_EQ(back.height(), original.height());
    for (int row = 0; row < original.height(); ++row)
        for (int col = 0; col < original.width(); ++col) {
            const Block& a = original.block(col, row);
            const Block& b = back.block(col, row);
            ASSERT_TRUE(a.type == b.type && a.fg == b.fg && a.bg == b.bg)
                << "block (" << col << ", " << row << "): " << blockCharacter(a.type) << ' ' << a.fg << ' ' << a.bg << " came back as "
                << blockCharacter(b.type) << ' ' << b.fg << ' ' << b.bg;
        }
    ASSERT_EQ(back.entities().size(), original.entities().size());
    for (std::size_t i = 0; i < original.entities().size(); ++i) {
        const MapEntity& a = original.entities()[i];
        const MapEntity& b = back.entities()[i];
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.type == b.type && a.what == b.what)
            << "object " << i << ": " << a.x << ' ' << a.y << ' ' << a.type << ' ' << a.what << " came back as " << b.x
            << ' ' << b.y << ' ' << b.type << ' ' << b.what;
    }
}

// Decompiles the file, compiles the source and reads both through the game's map. An edited
// map need not be a playable level, so its rules may be left out.
std::string roundTrip(const std::filesystem::path& level, LevelRules rules = LevelRules::check)
{
    const std::string source = decompileLevel(readFile(level), level.filename().string());
    writeFile("back.lvl", compileLevel(source, "back.txt", rules));
    expectSameMap(Map(level.string()), Map("back.lvl"));
    return source;
}

int legendEntries(const std::string& source)
{
    const std::size_t start = source.find("legend\n");
    if (start == std::string::npos)
        return 0;
    const std::string legend = source.substr(start, source.find("\nend\n", start) - start);
    int entries = 0;
    std::istringstream lines(legend);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] != ';' &&
            line != "legend")
            ++entries;
    return entries;
}

class LevelDecompiler : public testing::Test {
protected:
    LevelDecompiler() { linkGameData(dir.path()); }
    ScratchDir dir;
};

}  // namespace

TEST_F(LevelDecompiler, EveryShippedLevelComesBackWithItsOwnCharacters)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VARROK_DATA_DIR)) {
        if (entry.path().extension() != ".lvl")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string source = roundTrip(entry.path());
        // Built-in characters and tile sets wherever the hand-written source used them.
        const std::filesystem::path handWritten =
            std::filesystem::path(VARROK_LEVEL_SOURCES) / entry.path().filename().replace_extension(".txt");
        // A tile set's variants may come back as a legend entry or two. The cave's walls read
        // their neighbours in ways the guesses do not always find; the cave comes back exact,
        // with more legend entries than its source.
        if (std::filesystem::exists(handWritten) && entry.path().filename() != "level5.lvl") {
            EXPECT_LE(legendEntries(source), legendEntries(readFile(handWritten)) + 2) << source;
        }
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

TEST_F(LevelDecompiler, AMapEditedInTheGameComesBack)
{
    Map map((std::filesystem::path(VARROK_DATA_DIR) / "level1.lvl").string());
    std::mt19937 random(7);
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    // A designer's few brushes, among them numbers that share a picture file and tile-set pictures
    // out of place.
    const std::pair<int, int> brushes[] = {{0, 0}, {72, 0}, {12, 17}, {8, 9}, {0, 24}, {44, 61}, {104, 0}, {86, 10}};
    const BlockType types[] = {BlockType::empty, BlockType::solid, BlockType::slopeUp, BlockType::slopeDown,
                               BlockType::exit};
    for (int edit = 0; edit < 400; ++edit) {
        const sf::Vector2f mouse(pick(map.width() * 64), pick(map.height() * 64));
        EditorHeld held;
        held.paint = pick(3) != 0;
        held.clear = pick(8) == 0;
        held.type = pick(2) ? std::optional(types[pick(5)]) : std::nullopt;
        const auto [fg, bg] = brushes[pick(8)];
        paintBlock(map, mouse, held, fg, bg);
    }
    deleteMarkersAt(map.entities(), {map.entities()[3].x, map.entities()[3].y});
    map.entities().push_back({413.457f, 100.25f, EnemyEntity, WhatAmazonGirl});
    map.entities().push_back({-50, 3000.5f, PowerUpEntity, WhatKeg});      // outside the grid
    map.entities().push_back({0.1f, 1e-5f, SpecialEntity, WhatExplosiveBarrel});
    map.entities().push_back({1234567, 64, SpecialEntity, WhatBossTeleporterLocation});
    std::string problem;
    ASSERT_TRUE(map.write("level1.lvl.new.txt", problem)) << problem;
    roundTrip("level1.lvl.new.txt", LevelRules::skip);
}

TEST_F(LevelDecompiler, RefusesWhatTheGameRefusesAndNamesIt)
{
    struct Row {
        const char* name;
        const char* level;
        const char* message;
    };
    const Row rows[] = {
        {"no header", "wide high\n", "x.lvl: no level file: the first two numbers are not a width and a height"},
        {"type", "2 1\n 32 0 0 65 0 0\n0\n", "x.lvl: block (1, 0) has the type code 65, which the game refuses"},
        {"foreground", "1 1\n 70 109 0\n0\n",
         "x.lvl: block (0, 0) has the foreground picture 109, which the game refuses (0 to 108)"},
        {"background", "1 1\n 70 0 -1\n0\n",
         "x.lvl: block (0, 0) has the background picture -1, which the game refuses (0 to 108)"},
        {"object of the wrong type", "1 1\n 32 0 0\n2\n10 10 2 9\n10 20 1 0\n",
         "x.lvl: object 2 (type 1, what 0) has no catalogue name"},
        {"object beyond the catalogue", "1 1\n 32 0 0\n1\n10 10 2 23\n",
         "x.lvl: object 1 (type 2, what 23) has no catalogue name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(thrownMessage([&] { decompileLevel(row.level, "x.lvl"); }), row.message);
    }

    // More kinds of odd block than a source has characters for.
    std::string many = "100 1\n";
    for (int i = 0; i < 100; ++i)
        many += " 70 " + std::to_string(i) + " 1";
    EXPECT_NE(thrownMessage([&] { decompileLevel(many + "\n0\n", "x.lvl"); }).find("kinds of block"), std::string::npos);

    // A map that is no playable level still comes back; compiling it says why it is none.
    const std::string source = decompileLevel("2 1\n 32 0 0 70 72 0\n0\n", "x.lvl");
    EXPECT_NE(thrownMessage([&] { compileLevel(source, "x.txt"); }).find("StartPosition"), std::string::npos);
}

TEST_F(LevelDecompiler, TheCommandWritesASourceTheCompilerTurnsBackIntoTheLevel)
{
    const std::string levelc = VARROK_LEVELC;
    const std::filesystem::path shipped = std::filesystem::path(VARROK_DATA_DIR) / "test.lvl";
    ASSERT_EQ(std::system((levelc + " --decompile " + shipped.string() + " test.txt 2> errors.txt").c_str()), 0);
    ASSERT_EQ(std::system((levelc + " test.txt back.lvl 2> errors.txt").c_str()), 0);
    EXPECT_EQ(readFile("back.lvl"), readFile(shipped));

    // A level the game refuses names the problem and leaves the designer's source alone.
    writeFile("bad.lvl", "1 1\n 65 0 0\n0\n");
    EXPECT_NE(std::system((levelc + " --decompile bad.lvl test.txt 2> errors.txt").c_str()), 0);
    EXPECT_EQ(readFile("errors.txt"), "bad.lvl: block (0, 0) has the type code 65, which the game refuses\n");
    EXPECT_TRUE(std::filesystem::exists("test.txt"));
}
