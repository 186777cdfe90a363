// Every level source, compiled, reads back through the game's own map reader into the grid
// it was drawn as.
#include "LevelCompiler.h"

#include "map/Catalogue.h"
#include "map/Map.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// What a level source says, read without the compiler, so that the compiled map is checked against
// something independent.
struct Source {
    std::vector<std::string> grid;
    int objects = 0;
    // The collision type of each grid character: the built-in ones, then the level's legend.
    std::map<char, BlockType> types = {
        {'#', BlockType::solid},   {'=', BlockType::solid},    {'C', BlockType::solid},
        {'x', BlockType::solid},   {'X', BlockType::solid},    {'[', BlockType::slopeUp},
        {'/', BlockType::slopeUp}, {']', BlockType::slopeDown}, {'\\', BlockType::slopeDown},
        {'W', BlockType::exit}};

    BlockType typeOf(char c) const
    {
        // A character missing from the table counts as empty: '.' is not among the built-in ones,
        // so it reads as air.
        const auto found = types.find(c);
        return found == types.end() ? BlockType::empty : found->second;
    }
};

Source readSource(const std::string& text)
{
    Source source;
    std::istringstream lines(text);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
        // The word stops at the first blank, tab or semicolon, so an indented line gives an empty
        // word and cannot open a section.
        const std::string word = line.substr(0, line.find_first_of(" \t;"));
        if (section.empty() && (word == "grid" || word == "objects" || word == "legend")) {
            section = word;
            continue;
        }
        // Tested before the line is stored, so the end line, indented or not, does not become a
        // grid row or an object.
        if (!section.empty() && line.find_first_not_of(" \t") != std::string::npos &&
            line.substr(line.find_first_not_of(" \t"), 3) == "end") {
            section.clear();
            continue;
        }
        if (section == "grid") {
            // Rows are kept as written, blank ones too, since a row's index here must equal its
            // row in the map.
            source.grid.push_back(line);
        } else if (section == "legend") {
            std::istringstream words(line);
            std::string character, type;
            // A blank line does not yield two words and is passed over.
            if (words >> character >> type) {
                const std::map<std::string, BlockType> named = {
                    {"empty", BlockType::empty},         {"solid", BlockType::solid},
                    {"slope-up", BlockType::slopeUp},    {"slope-down", BlockType::slopeDown},
                    {"exit", BlockType::exit}};
                // Replaces a built-in meaning of the same character; at() throws on a type name
                // outside the five above.
                source.types[character[0]] = named.at(type);
            }
        }
        else if (section == "objects" && line.find_first_not_of(" \t") != std::string::npos &&
                 line[line.find_first_not_of(" \t")] != ';')
            ++source.objects;
    }
    return source;
}

}  // namespace

TEST(CompiledLevels, ReadBackThroughTheGamesMapIntoTheSameGrid)
{
    ScratchDir dir;
    linkGameData(dir.path());
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VARROK_LEVEL_SOURCES)) {
        if (entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = readFile(entry.path());
        const std::string compiled = compileLevel(text, entry.path().filename().string());
        writeFile("compiled.lvl", compiled);
        const Map map("compiled.lvl");
        // The editor saves through the compiler's writer: the level comes back byte for byte.
        std::string problem;
        ASSERT_TRUE(map.write("saved.lvl", problem)) << problem;
        EXPECT_EQ(readFile("saved.lvl"), compiled);
        const Source source = readSource(text);
        // Asserted, not just expected, because the loop below indexes the source's rows by the
        // map's height.
        ASSERT_EQ(map.height(), static_cast<int>(source.grid.size()));
        for (int row = 0; row < map.height(); ++row)
            for (int col = 0; col < map.width(); ++col) {
                // A row may be shorter than the map is wide; its rest reads as '.'.
                const char c = col < static_cast<int>(source.grid[row].size()) ? source.grid[row][col] : '.';
                ASSERT_EQ(map.block(col, row).type, source.typeOf(c)) << "at column " << col << ", row " << row;
            }
        // The compiler adds a sign at every way out, or the mark over the boss's gate.
        int signs = 0;
        for (const MapEntity& record : map.entities()) {
            const CatalogueEntry* entry = placedEntry(record.type, record.what);
            // Picture entries are counted apart, since the source has no line for a sign the
            // compiler adds: 5 entities with 1 sign must match 4 object lines.
            signs += entry && isPicture(entry->role) ? 1 : 0;
        }
        EXPECT_GE(signs, 1);
        EXPECT_EQ(static_cast<int>(map.entities().size()) - signs, source.objects);
        ++checked;
    }
    // Without a minimum, a source directory with no levels would pass with nothing compared.
    EXPECT_GE(checked, 3);
}
