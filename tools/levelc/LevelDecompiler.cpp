#include "LevelDecompiler.h"

#include "BlockTable.h"
#include "LevelCompiler.h"

#include "map/Block.h"
#include "map/Catalogue.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// The game's reader refuses larger headers as damaged files.
constexpr int maxMapSide = 10000;
constexpr long maxMapBlocks = 1000000;

// A block as the file holds it; ordered, so that equal blocks share a legend character.
struct FileBlock {
    BlockType type = BlockType::empty;
    int fg = 0;
    int bg = 0;

    auto operator<=>(const FileBlock&) const = default;
};

struct Object {
    float x, y;
    int type, what;
};

struct LevelFile {
    int width = 0, height = 0;
    std::vector<FileBlock> blocks;  // row-major
    std::vector<Object> objects;
};

std::string blockName(int col, int row)
{
    return "block (" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

// Reads the file as the game's map reader does: a grid cut short leaves the rest empty and
// the level without objects, a cut-off object list keeps the whole records before the cut.
LevelFile readLevelFile(const std::string& text, const std::string& name)
{
    std::istringstream file(text);
    LevelFile level;
    if (!(file >> level.width >> level.height) || level.width <= 0 || level.height <= 0 ||
        level.width > maxMapSide || level.height > maxMapSide ||
        static_cast<long>(level.width) * level.height > maxMapBlocks)
        throw LevelError(name + ": no level file: the first two numbers are not a width and a height");
    level.blocks.assign(static_cast<std::size_t>(level.width) * level.height, FileBlock{});
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            int code = 0, fg = 0, bg = 0;
            if (!(file >> code >> fg >> bg)) {
                if (file.eof())
                    return level;
                throw LevelError(name + ": " + blockName(col, row) + " is not three numbers");
            }
            const std::optional<BlockType> type =
                code >= 0 && code < 128 ? blockTypeOf(static_cast<char>(code)) : std::nullopt;
            if (!type)
                throw LevelError(name + ": " + blockName(col, row) + " has the type code " + std::to_string(code) +
                                 ", which the game refuses");
            for (const auto& [index, layer] : {std::pair{fg, "foreground"}, std::pair{bg, "background"}})
                if (index < 0 || index >= blockImageCount)
                    throw LevelError(name + ": " + blockName(col, row) + " has the " + layer + " picture " +
                                     std::to_string(index) + ", which the game refuses (0 to " +
                                     std::to_string(blockImageCount - 1) + ")");
            level.blocks[col + row * level.width] = {*type, fg, bg};
        }
    int count = 0;
    file >> count;
    if (!file.good() || count <= 0)
        return level;
    for (int index = 0; index < count; ++index) {
        Object object;
        if (!(file >> object.x >> object.y >> object.type >> object.what))
            break;
        level.objects.push_back(object);
    }
    return level;
}

// What a built-in character puts on one layer: nothing, fixed pictures, or a tile set.
struct Layer {
    std::vector<int> choices;
    std::string set;
};

struct BuiltIn {
    char character;
    BlockType type;
    Layer fg, bg;
};

std::string typeWord(BlockType type)
{
    for (const BlockTypeWord& named : blockTypeWords)
        if (named.type == type)
            return std::string(named.word);
    return "empty";
}

int pictureIndex(std::string_view name)
{
    for (int index = 0; index < blockImageCount; ++index)
        if (blockPictures[index] == name)
            return index;
    return -1;
}

std::vector<BuiltIn> builtIns()
{
    std::vector<BuiltIn> result;
    for (const char* line : builtInCharacters()) {
        std::istringstream words(line);
        std::string character, type, layer;
        words >> character >> type;
        BuiltIn builtIn{character[0], *blockTypeNamed(type), {}, {}};
        while (words >> layer) {
            Layer& target = layer[0] == 'f' ? builtIn.fg : builtIn.bg;
            const std::string picture = layer.substr(3);
            if (picture[0] == '@') {
                target.set = picture;
                continue;
            }
            std::istringstream names(picture);
            for (std::string name; std::getline(names, name, '|');)
                target.choices.push_back(pictureIndex(name));
        }
        result.push_back(builtIn);
    }
    return result;
}

// The pictures each tile set draws from, by name. Only the order of the guesses depends on
// it: every guess is checked by compiling.
const std::map<std::string, std::vector<std::string_view>, std::less<>> tileSetPictures = {
    {"@ground", {"new_dirt/", "fg/ceiling_roots_"}},
    {"@dirt", {"fg/", "5_dirt_debris1_fg"}},
    {"@castle", {"castle/"}},
    {"@cave", {"bg/dark_dirt"}},
    {"@hill", {"bg/7_dirt", "bg/9_dirt", "bg/8+_dirt", "bg/dark_dirt_5"}},
    {"@hill-up", {"bg/7+_dirt"}},
    {"@hill-down", {"bg/9+_dirt"}},
};

enum class Fit { no, maybe, exact };

Fit fits(const Layer& layer, int index)
{
    if (!layer.set.empty()) {
        const auto family = tileSetPictures.find(layer.set);
        if (family == tileSetPictures.end())
            return Fit::maybe;
        for (std::string_view prefix : family->second)
            if (blockPictures[index].starts_with(prefix))
                return Fit::maybe;
        return Fit::no;
    }
    if (layer.choices.empty())
        return index == 0 ? Fit::exact : Fit::no;
    if (std::find(layer.choices.begin(), layer.choices.end(), index) == layer.choices.end())
        return Fit::no;
    return layer.choices.size() == 1 ? Fit::exact : Fit::maybe;
}

// The built-in characters that may give this block back, the surest first.
std::vector<char> candidates(const std::vector<BuiltIn>& builtIns, const FileBlock& block)
{
    std::vector<char> exact, maybe;
    for (const BuiltIn& builtIn : builtIns) {
        if (builtIn.type != block.type)
            continue;
        const Fit fg = fits(builtIn.fg, block.fg), bg = fits(builtIn.bg, block.bg);
        if (fg == Fit::no || bg == Fit::no)
            continue;
        (fg == Fit::exact && bg == Fit::exact ? exact : maybe).push_back(builtIn.character);
    }
    exact.insert(exact.end(), maybe.begin(), maybe.end());
    return exact;
}

// Characters for legend entries, the plainest first. Never ';' (a comment) or 'e' (a row
// reading "end" would close the grid).
std::string legendCharacters(const std::vector<BuiltIn>& builtIns)
{
    std::string pool;
    auto add = [&](char first, char last) {
        for (char c = first; c <= last; ++c)
            pool += c;
    };
    add('a', 'z');
    add('A', 'Z');
    add('0', '9');
    add('!', '/');
    add(':', '@');
    add('[', '`');
    add('{', '~');
    std::string usable;
    for (char c : pool) {
        const bool builtIn = std::any_of(builtIns.begin(), builtIns.end(),
                                         [&](const BuiltIn& each) { return each.character == c; });
        if (!builtIn && c != ';' && c != 'e')
            usable += c;
    }
    return usable;
}

std::string pictureText(int index)
{
    // A file that two numbers share is named by its first number; the second needs the number.
    return pictureIndex(blockPictures[index]) == index ? std::string(blockPictures[index]) : std::to_string(index);
}

std::string legendLine(char character, const FileBlock& block)
{
    std::string line = "  ";
    line += character;
    line += "  " + typeWord(block.type);
    if (block.fg != 0)
        line += "  fg=" + pictureText(block.fg);
    if (block.bg != 0)
        line += "  bg=" + pictureText(block.bg);
    return line + '\n';
}

std::string shortest(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string shortest(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A number the compiler reads back into exactly `target` as float(base + number): the short
// float spelling where it does, the exact double spelling otherwise.
std::string exactNumber(double base, float target)
{
    const double offset = static_cast<double>(target) - base;  // exact: both are small binary fractions
    const std::string brief = shortest(static_cast<float>(offset));
    if (static_cast<float>(base + std::stod(brief)) == target)
        return brief;
    return shortest(offset);
}

std::string objectLine(const Object& object, const LevelFile& level, std::size_t number, const std::string& name)
{
    const CatalogueEntry* entry = placedEntry(object.type, object.what);
    if (!entry)
        throw LevelError(name + ": object " + std::to_string(number + 1) + " (type " + std::to_string(object.type) +
                         ", what " + std::to_string(object.what) + ") has no catalogue name");
    std::string line = "  " + std::string(entry->name);
    line.resize(std::max<std::size_t>(line.size(), 28), ' ');
    // Placed by block where it stands in one, so the source reads like a hand-written one.
    if (object.x >= 0 && object.x < level.width * double{blockSize} && object.y >= 0 &&
        object.y < level.height * double{blockSize}) {
        const int col = static_cast<int>(object.x / blockSize), row = static_cast<int>(object.y / blockSize);
        const double x = col * blockSize + blockSize / 2, y = row * blockSize + blockSize - 4;  // where the compiler stands an object in its block
        line += " " + std::to_string(col) + " " + std::to_string(row);
        if (static_cast<double>(object.x) != x || static_cast<double>(object.y) != y)
            line += "  " + exactNumber(x, object.x) + " " + exactNumber(y, object.y);
    } else {
        line += " px " + exactNumber(0, object.x) + " " + exactNumber(0, object.y);
    }
    return line + '\n';
}

// The source of a grid written with the given characters, legend entries for the rest.
struct GridSource {
    std::string legend;
    std::string grid;
};

GridSource writeGrid(const LevelFile& level, const std::vector<char>& characters, const std::string& pool,
                     const std::string& name)
{
    GridSource source;
    std::map<FileBlock, char> legend;
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            const std::size_t at = col + row * level.width;
            char character = characters[at];
            if (character == 0) {
                const FileBlock& block = level.blocks[at];
                auto [entry, added] = legend.try_emplace(block, '\0');
                if (added) {
                    if (legend.size() > pool.size())
                        throw LevelError(name + ": more than " + std::to_string(pool.size()) +
                                         " kinds of block unlike any built-in character, more than a source can name");
                    entry->second = pool[legend.size() - 1];
                    source.legend += legendLine(entry->second, block);
                }
                character = entry->second;
            }
            source.grid += character;
        }
        source.grid += '\n';
    }
    return source;
}

std::string assemble(const GridSource& grid, const std::string& objects, const std::string& header)
{
    std::string source = header;
    if (!grid.legend.empty())
        source += "legend\n" + grid.legend + "end\n\n";
    source += "grid\n" + grid.grid + "end\n\nobjects\n" + objects + "end\n";
    return source;
}

std::vector<FileBlock> compiledBlocks(const std::string& levelText)
{
    std::istringstream file(levelText);
    int width = 0, height = 0;
    file >> width >> height;
    std::vector<FileBlock> blocks(static_cast<std::size_t>(width) * height);
    for (FileBlock& block : blocks) {
        int code = 0;
        file >> code >> block.fg >> block.bg;
        block.type = static_cast<BlockType>(code);
    }
    return blocks;
}

}  // namespace

std::string decompileLevel(const std::string& levelFile, const std::string& levelName)
{
    const LevelFile level = readLevelFile(levelFile, levelName);
    const std::vector<BuiltIn> known = builtIns();
    const std::string pool = legendCharacters(known);

    std::vector<std::vector<char>> choices;
    for (const FileBlock& block : level.blocks)
        choices.push_back(candidates(known, block));
    std::vector<std::size_t> tried(level.blocks.size(), 0);

    // A tile set's picture depends on the neighbours' characters, so guesses are checked by
    // compiling; a block that does not come back tries its next guess, and a legend entry last,
    // which always does. Every round moves at least one block on, so this ends.
    std::vector<char> characters(level.blocks.size());
    // The tiling reads only the grid; any start position lets it compile. This is no level to
    // play, so no playability rule applies to it.
    const std::string anyStart = "  StartPosition px 0 0\n";
    for (;;) {
        for (std::size_t at = 0; at < characters.size(); ++at)
            characters[at] = tried[at] < choices[at].size() ? choices[at][tried[at]] : '\0';
        const GridSource grid = writeGrid(level, characters, pool, levelName);
        const std::vector<FileBlock> compiled = compiledBlocks(compileLevel(assemble(grid, anyStart, ""), levelName, LevelRules::skip));
        bool same = true;
        for (std::size_t at = 0; at < compiled.size(); ++at)
            if (compiled[at] != level.blocks[at]) {
                if (tried[at] >= choices[at].size())
                    throw LevelError(levelName + ": the legend entry of " +
                                     blockName(static_cast<int>(at) % level.width, static_cast<int>(at) / level.width) +
                                     " compiles into another block");
                ++tried[at];
                same = false;
            }
        if (same)
            break;
    }

    std::string objects;
    for (std::size_t number = 0; number < level.objects.size(); ++number)
        objects += objectLine(level.objects[number], level, number, levelName);
    std::string header = "; " + levelName + ", turned back into a level source.\n\n";
    // A level with the boss and no exit is his level: his death ends it.
    const bool boss = std::any_of(level.objects.begin(), level.objects.end(),
                                  [](const Object& object) {
                                      return object.type == EnemyEntity && object.what == WhatDarkGuild;
                                  }) &&
                      std::none_of(level.blocks.begin(), level.blocks.end(), [](const FileBlock& block) { return block.type == BlockType::exit; });
    if (boss)
        header += "boss\n\n";
    // The file's own signs come back among its objects, and none is added to them.
    header += "placed-signs\n\n";
    return assemble(writeGrid(level, characters, pool, levelName), objects, header);
}
