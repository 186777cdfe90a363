/*
 * Compiles the text of a level source into the text of a map file. The statements are parsed into
 * a legend, grid rows and objects, the grid is checked and turned into cells, signs are added for
 * ways out that show none, the playability rules run if asked for, and the pictures are picked
 * last. Cells point into the legend held by the LevelSource, so that legend must stay alive and
 * unchanged once the grid is built. Mistakes in the source are thrown as LevelError with the
 * source's name, line and column.
 */
#include "LevelCompiler.h"

#include "BlockTable.h"
#include "ExitSigns.h"
#include "LevelValidator.h"

#include "enemies/BossGate.h"
#include "map/Catalogue.h"
#include "map/MapContents.h"
#include "map/MapWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace {

// The sets ground, dirt and castle choose a picture from the block types and foreground sets of
// the neighbours, cave and the hills from the neighbours' background sets. parsePicture accepts a
// set in either layer; the layer it is written for does not change which neighbour data it reads.
enum class TileSet { none, ground, dirt, castle, cave, hill, hillUp, hillDown };

// parsePicture fills either the choices or the set, not both. With neither, the layer has no
// picture of its own and Tiler::pick answers 0.
struct Picture {
    std::vector<int> choices;  // fixed pictures, one picked per block; empty with a tile set
    TileSet set = TileSet::none;
};

// A default entry is an empty block without pictures; it serves for the space character and for
// the sky above the map.
struct Entry {
    BlockType type = BlockType::empty;
    Picture fg, bg;
};

// Both numbers count from one, as editors show them; a token starting at index 0 of its line has
// column 1.
struct Location {
    int line = 0, column = 0;
};

// Both forms of fail throw and are marked noreturn, so callers go on to use an optional or a
// pointer right after the check without an else branch.
class Reporter {
public:
    explicit Reporter(std::string name) : name_(std::move(name)) {}
    [[noreturn]] void fail(Location at, const std::string& message) const
    {
        throw LevelError(name_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message);
    }
    [[noreturn]] void fail(const std::string& message) const { throw LevelError(name_ + ": " + message); }

private:
    std::string name_;
};

// The first index of a name: a few pictures are listed twice.
int pictureIndex(std::string_view name)
{
    // The keys are views into blockPictures, which lives as long as the program, so no names are
    // copied. emplace leaves an existing key alone, and that is what keeps the first index of a
    // name listed twice; assigning through [] would keep the last.
    static const std::unordered_map<std::string_view, int> indices = [] {
        std::unordered_map<std::string_view, int> first;
        for (std::size_t i = 0; i < blockPictures.size(); ++i)
            first.emplace(blockPictures[i], static_cast<int>(i));
        return first;
    }();
    // -1 stands for an unknown name; 0 cannot, as it is a valid index.
    const auto found = indices.find(name);
    return found == indices.end() ? -1 : found->second;
}

// The '@' belongs to the key, so parsePicture looks the whole word up without cutting it.
const std::map<std::string, TileSet, std::less<>> tileSets = {
    {"@ground", TileSet::ground}, {"@dirt", TileSet::dirt},       {"@castle", TileSet::castle},
    {"@cave", TileSet::cave},     {"@hill", TileSet::hill},       {"@hill-up", TileSet::hillUp},
    {"@hill-down", TileSet::hillDown},
};

// Parses "name", "12", "a|b|c" or "@set"; the error names what could not be understood.
std::optional<Picture> parsePicture(const std::string& text, std::string& problem)
{
    Picture picture;
    // "-" and an empty name succeed with an empty picture, which is different from nullopt: a
    // legend line may say fg=- on purpose, while nullopt always comes with a problem text.
    if (text == "-" || text.empty())
        return picture;
    if (text[0] == '@') {
        auto found = tileSets.find(text);
        if (found == tileSets.end()) {
            problem = "unknown tile set '" + text + "'";
            return std::nullopt;
        }
        picture.set = found->second;
        return picture;
    }
    std::size_t start = 0;
    // The comparison is <= so that a trailing bar is noticed: for "a|" the second round starts at
    // 2, the text's size, finds an empty part and reports it as an unknown picture. With < the
    // stray bar would pass silently.
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        int index = -1;
        // all_of is true for an empty range, so the empty part has to be ruled out first or it
        // would reach std::stoi, which throws on it. A part made of digits alone is always taken
        // as an index and never looked up as a name.
        if (!part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // At most three digits keeps std::stoi from throwing on a huge number; "0012" is
            // therefore refused too, although its value is small. An index past the end of
            // blockPictures becomes -1 and gets the same message as an unknown name.
            index = part.size() <= 3 ? std::stoi(part) : -1;
            if (index >= static_cast<int>(blockPictures.size()))
                index = -1;
        } else {
            index = pictureIndex(part);
        }
        if (index < 0) {
            problem = "unknown block picture '" + part + "'";
            return std::nullopt;
        }
        // Repeated pictures are kept, so a source can weight its choices: "a|a|b" gives a two of
        // the three slots.
        picture.choices.push_back(index);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return picture;
}

// Written like a source legend so the built-ins read the same as a level's own.
const char* const builtInLines[] = {
    ". empty",
    "# solid fg=@ground",
    "[ slope-up fg=@ground",
    "] slope-down fg=@ground",
    "W exit",
    "= solid fg=@dirt",
    "/ slope-up fg=@dirt",
    "\\ slope-down fg=@dirt",
    "C solid fg=@castle",
    "B empty bg=castle/concrete_bg",
    "% empty bg=@cave",
    "h empty bg=@hill",
    "( empty bg=@hill-up",
    ") empty bg=@hill-down",
    "g empty bg=woods_misc/grassdeath_1_a|woods_misc/grassdeath_1_b|woods_misc/grassdeath_2|"
    "woods_misc/grassdeath_3|woods_misc/grassdeath_4",
    "t empty bg=woods_misc/tent1",
    "T empty bg=woods_misc/tent_2_a",
    "Y empty bg=woods_misc/tent_2_b",
    "f empty bg=woods_misc/campfire",
    "x solid fg=castle/wood_box_1x1",
    "X solid fg=castle/wood_boxes_1x1_7",
    "b empty bg=castle/barrel",
    "i empty fg=bg/lighted_torch bg=castle/concrete_bg",
    "c empty bg=cave/chain_b",
};

// Reads the table above with the same type words and picture parser as a level's own legend. The
// results are dereferenced without a check, so a line added to the table must hold a known type
// word and known pictures.
std::map<char, Entry> builtInLegend()
{
    std::map<char, Entry> legend;
    // The space is entered by hand because the table's lines are split at blanks and could not
    // name it. A level cannot redefine it for the same reason, so a space in a grid is always an
    // empty block.
    legend[' '] = Entry{};
    for (const char* line : builtInLines) {
        std::istringstream words(line);
        std::string character, type, layer;
        words >> character >> type;
        Entry entry;
        entry.type = *blockTypeNamed(type);
        while (words >> layer) {
            std::string problem;
            // Dropping three characters removes "fg=" or "bg="; the first letter then tells the
            // layer.
            const Picture picture = *parsePicture(layer.substr(3), problem);
            (layer[0] == 'f' ? entry.fg : entry.bg) = picture;
        }
        legend[character[0]] = entry;
    }
    return legend;
}

// The entry points into the legend's map, whose nodes stay where they are when other keys are
// added. checkGrid sets it for each cell, so the code after that dereferences it without asking.
struct Cell {
    BlockType type = BlockType::empty;
    const Entry* entry = nullptr;
};

// Which sides and corners of a block are solid: its outline as the collision sees it.
struct Shape {
    // The corners are kept apart from the sides because a slope fills some corners only: one
    // rising to the right has its top side open but its top right corner solid.
    bool top, bottom, left, right;
    bool topLeft, topRight, bottomLeft, bottomRight;
};

// The way out falls under default and counts as open like air, so ground beside an exit block gets
// an edge there.
Shape shapeOf(BlockType type)
{
    switch (type) {
    case BlockType::solid:
        return {true, true, true, true, true, true, true, true};
    case BlockType::slopeUp:  // solid lower right: the surface rises to the right
        return {false, true, false, true, false, true, true, true};
    case BlockType::slopeDown:
        return {false, true, true, false, true, false, true, true};
    default:
        return {false, false, false, false, false, false, false, false};
    }
}

// Chooses the picture index for one layer of one block from the legend entry and the blocks around
// it. It keeps a reference to the grid, which must outlive it, and reads grid[0], so the grid
// needs at least one row and one column; checkGrid refuses anything smaller.
class Tiler {
public:
    Tiler(const std::vector<std::vector<Cell>>& grid) : grid_(grid), height_(grid.size()), width_(grid[0].size()) {}

    int pick(int col, int row, bool foreground) const
    {
        const Entry& entry = *grid_[row][col].entry;
        const Picture& picture = foreground ? entry.fg : entry.bg;
        if (picture.set == TileSet::none) {
            // This check also protects variant, which divides by the number of choices.
            if (picture.choices.empty())
                return 0;
            return picture.choices[variant(col, row, picture.choices.size())];
        }
        switch (picture.set) {
        case TileSet::ground:
            return ground(col, row);
        case TileSet::dirt:
            return dirt(col, row);
        case TileSet::castle:
            return castle(col, row);
        case TileSet::cave:
            return cave(col, row);
        case TileSet::hill:
        case TileSet::hillUp:
        case TileSet::hillDown:
            return hill(col, row, picture.set);
        case TileSet::none:
            break;
        }
        return 0;
    }

private:
    const std::vector<std::vector<Cell>>& grid_;
    std::size_t height_, width_;

    // Beside and below the map the nearest block continues, so the border shows no false
    // edges; above it is open sky.
    const Cell& at(int col, int row) const
    {
        // The sky cell points to a real, empty entry instead of null, so callers can read its
        // pictures like those of any other cell.
        static const Entry air;
        static const Cell sky{BlockType::empty, &air};
        // This must come before the clamp, which would otherwise turn row -1 into row 0 and leave
        // the top row without a surface. In a map ten blocks wide, at(-1, 3) is the cell (0, 3),
        // while at(4, -1) is the sky.
        if (row < 0)
            return sky;
        col = std::clamp(col, 0, static_cast<int>(width_) - 1);
        row = std::clamp(row, 0, static_cast<int>(height_) - 1);
        return grid_[row][col];
    }

    // Hashes the position, so the same block gets the same picture each time a level is compiled,
    // without any stored random state. The arithmetic is unsigned and meant to wrap around. Column
    // 0, row 0 hashes to 0 and so takes the first choice whatever the count; count must not be 0.
    static std::size_t variant(int col, int row, std::size_t count)
    {
        std::uint32_t h = static_cast<std::uint32_t>(col) * 73856093U ^ static_cast<std::uint32_t>(row) * 19349663U;
        h ^= h >> 13;
        h *= 0x5bd1e995U;
        h ^= h >> 15;
        return h % count;
    }

    // Solid ground joins any solid block, so ground meets masonry and crates without a seam.
    Shape solidAround(int col, int row, int dc, int dr) const { return shapeOf(at(col + dc, row + dr).type); }

    // True means the block goes on in that direction, false that it needs an edge or an inner
    // corner there.
    struct Sides {
        bool up, down, left, right, upLeft, upRight, downLeft, downRight;
    };

    // Asks each neighbour for the side that faces this block, not merely whether it is solid. A
    // slope rising to the right joins the block on its right, because its right side is solid, but
    // leaves the block on its left with an open side.
    Sides solidSides(int col, int row, TileSet set) const
    {
        Sides s;
        s.up = solidAround(col, row, 0, -1).bottom;
        s.down = solidAround(col, row, 0, 1).top;
        s.left = solidAround(col, row, -1, 0).right;
        s.right = solidAround(col, row, 1, 0).left;
        // An inner corner only where two full blocks of the same set meet; along slopes the
        // surface runs through the corner point, and other materials bring their own edges.
        auto full = [&](int dc, int dr) {
            // The set is compared on the foreground, so a crate with a fixed picture is solid but
            // not full in this sense.
            const Cell& cell = at(col + dc, row + dr);
            return cell.type == BlockType::solid && cell.entry->fg.set == set;
        };
        // With ground above and to the left and air diagonally between them, all three terms are
        // false and the inner corner shows. If the left neighbour is a crate, the last term makes
        // it true and no corner is drawn.
        s.upLeft = solidAround(col, row, -1, -1).bottomRight || !full(0, -1) || !full(-1, 0);
        s.upRight = solidAround(col, row, 1, -1).bottomLeft || !full(0, -1) || !full(1, 0);
        s.downLeft = solidAround(col, row, -1, 1).topRight || !full(0, 1) || !full(-1, 0);
        s.downRight = solidAround(col, row, 1, 1).topLeft || !full(0, 1) || !full(1, 0);
        return s;
    }

    // A name added to the rules below has to stand in blockPictures, since pictureIndex answers -1
    // for others and the number goes into the block as it is.
    int named(std::string_view name) const { return pictureIndex(name); }

    // Repeating a name makes it more frequent. In the plain earth at the end of ground,
    // hard_dirt_2_a fills 7 of the 16 slots and hard_dirt_2_f one, so about 44 percent against 6.
    int among(int col, int row, std::initializer_list<std::string_view> names) const
    {
        const std::size_t k = variant(col, row, names.size());
        return named(*(names.begin() + k));
    }

    // The first rule that fits wins, so the order is the priority: slopes, open top, open bottom,
    // open sides, then inner corners. A block open at the top and the bottom is thus drawn as
    // surface.
    int ground(int col, int row) const
    {
        // A slope's picture depends on its type alone; its neighbours are not looked at.
        const BlockType type = at(col, row).type;
        if (type == BlockType::slopeUp)
            return among(col, row, {"new_dirt/flat_dirt_7_a", "new_dirt/flat_dirt_7_b"});
        if (type == BlockType::slopeDown)
            return among(col, row, {"new_dirt/flat_dirt_9_a", "new_dirt/flat_dirt_9_b"});
        const Sides s = solidSides(col, row, TileSet::ground);
        // Only a block open on exactly one side gets an end piece. One standing alone, open left
        // and right, gets the same middle piece as one joined on both sides.
        if (!s.up) {
            if (!s.left && s.right)
                return named("new_dirt/hard_dirt_7");
            if (!s.right && s.left)
                return named("new_dirt/hard_dirt_9");
            return named("new_dirt/hard_dirt_8");
        }
        // Here the left side is tested first and alone, so a block one wide hanging from above
        // shows its left edge, not its right. In the map's bottom row this does not apply to a
        // solid block: the neighbour below is the block itself, repeated by at.
        if (!s.down) {
            if (!s.left)
                return named("new_dirt/vertical_dirt_1_a");
            if (!s.right)
                return among(col, row, {"new_dirt/vertical_dirt_3_a", "new_dirt/vertical_dirt_3_b",
                                        "new_dirt/vertical_dirt_3_b-24"});
            return among(col, row, {"fg/ceiling_roots_1", "fg/ceiling_roots_2", "fg/ceiling_roots_3"});
        }
        if (!s.left)
            return among(col, row, {"new_dirt/vertical_dirt_7_a", "new_dirt/vertical_dirt_7_b"});
        if (!s.right)
            return among(col, row, {"new_dirt/vertical_dirt_9_a", "new_dirt/vertical_dirt_9_b"});
        // From here on all four sides are solid, so a missing corner can only be an inner one.
        if (!s.upLeft)
            return named("new_dirt/dirt_cliff_left_up");
        if (!s.upRight)
            return named("new_dirt/dirt_cliff_right_up");
        if (!s.downLeft)
            return named("new_dirt/dirt_cliff_left_down");
        if (!s.downRight)
            return named("new_dirt/dirt_cliff_right_down");
        // Mostly plain earth; stones and roots now and then, a skull or a worm rarely.
        return among(col, row, {"new_dirt/hard_dirt_2_a", "new_dirt/hard_dirt_2_a", "new_dirt/hard_dirt_2_a",
                                "new_dirt/hard_dirt_2_a", "new_dirt/hard_dirt_2_a", "new_dirt/hard_dirt_2_a",
                                "new_dirt/hard_dirt_2_b", "new_dirt/hard_dirt_2_b", "new_dirt/hard_dirt_2_b",
                                "new_dirt/hard_dirt_2_c", "new_dirt/hard_dirt_2_c", "new_dirt/hard_dirt_2_d",
                                "new_dirt/hard_dirt_2_d", "new_dirt/hard_dirt_2_e", "new_dirt/hard_dirt_2_f",
                                "new_dirt/hard_dirt_2_a"});
    }

    // Follows the order of ground but with fewer pictures: below the surface an open left or right
    // side is not looked at, so such a block gets the same picture as one deep inside.
    int dirt(int col, int row) const
    {
        const BlockType type = at(col, row).type;
        if (type == BlockType::slopeUp)
            return named("fg/7+_dirt");
        if (type == BlockType::slopeDown)
            return named("fg/9+_dirt");
        const Sides s = solidSides(col, row, TileSet::dirt);
        if (!s.up) {
            if (!s.left && s.right)
                return named("fg/7_dirt");
            if (!s.right && s.left)
                return named("fg/9_dirt");
            return among(col, row, {"fg/8_dirt", "fg/8_dirt", "fg/8+_dirt"});
        }
        if (!s.down)
            return among(col, row, {"fg/ceiling_roots_1", "fg/ceiling_roots_2", "fg/ceiling_roots_3"});
        return among(col, row, {"fg/5_dirt", "fg/5_dirt", "fg/5_dirt", "5_dirt_debris1_fg"});
    }

    // Gates and windows are masonry too, whatever their block type: walls run into them
    // without an edge.
    bool showsMasonry(int col, int row) const
    {
        // Only fixed pictures are searched. Blocks drawn with @castle need no mention here when
        // they are solid, since solidSides joins them already. One matching choice is enough, even
        // if variant picks another for that block.
        const Entry* entry = at(col, row).entry;
        for (const Picture* picture : {&entry->fg, &entry->bg})
            for (int index : picture->choices) {
                // The plain backdrop castle/concrete_bg is left out, or a wall beside an open room
                // would lose its edge.
                const std::string_view name = blockPictures[index];
                if (name.starts_with("castle/concrete_") && name != "castle/concrete_bg")
                    return true;
            }
        return false;
    }

    // The bottom side and the corners play no part, so a castle block with air below it looks like
    // one inside the wall.
    int castle(int col, int row) const
    {
        Sides s = solidSides(col, row, TileSet::castle);
        // A solid block of any material joins already; showsMasonry adds the ones that are not
        // solid, such as an empty block or a way out drawn with a masonry picture.
        s.up = s.up || showsMasonry(col, row - 1);
        s.left = s.left || showsMasonry(col - 1, row);
        s.right = s.right || showsMasonry(col + 1, row);
        // The roof comes before the sides, so the ends of a wall's top row show roof as well.
        if (!s.up)
            return named("castle/roof_a");
        if (!s.left)
            return among(col, row, {"castle/concrete_left_a", "castle/concrete_left_b"});
        if (!s.right)
            return among(col, row, {"castle/concrete_right_a", "castle/concrete_right_b"});
        return among(col, row, {"castle/concrete_center_a", "castle/concrete_center_b", "castle/concrete_center_c",
                                "castle/concrete_center_d"});
    }

    // Takes its neighbour through at, so a background reaching the left, right or bottom border
    // goes on there without an edge, while in row 0 it gets an upper edge against the sky.
    bool sameBackground(int col, int row, std::initializer_list<TileSet> family) const
    {
        const Entry* entry = at(col, row).entry;
        return std::find(family.begin(), family.end(), entry->bg.set) != family.end();
    }

    // Outlines the area by its background set alone; block types do not matter, so a solid block
    // without @cave behind it ends the cave wall.
    int cave(int col, int row) const
    {
        auto in = [&](int dc, int dr) { return sameBackground(col + dc, row + dr, {TileSet::cave}); };
        const bool up = in(0, -1), down = in(0, 1), left = in(-1, 0), right = in(1, 0);
        // Corners with two open sides must be tested before the single sides, or the plain edges
        // below would take them. In a column one block wide, its top block is open on three sides
        // and takes the first match, the upper left corner.
        if (!up && !left)
            return named("bg/dark_dirt_convex_7");
        if (!up && !right)
            return named("bg/dark_dirt_convex_9");
        if (!down && !left)
            return named("bg/dark_dirt_convex_1");
        if (!down && !right)
            return named("bg/dark_dirt_convex_3");
        if (!up)
            return named("bg/dark_dirt_8");
        if (!down)
            return named("bg/dark_dirt_2");
        if (!left)
            return named("bg/dark_dirt_4");
        if (!right)
            return named("bg/dark_dirt_6");
        // All four direct neighbours are cave by now, so only a missing diagonal one is left to
        // draw.
        if (!in(-1, -1))
            return named("bg/dark_dirt_concave_7");
        if (!in(1, -1))
            return named("bg/dark_dirt_concave_9");
        if (!in(-1, 1))
            return named("bg/dark_dirt_concave_1");
        if (!in(1, 1))
            return named("bg/dark_dirt_concave_3");
        // Mostly plain wall; a hole now and then, or a wide cave wall looks like a sieve.
        return among(col, row, {"bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5",
                                "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5",
                                "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5", "bg/dark_dirt_5",
                                "bg/dark_dirt_hole_b", "bg/dark_dirt_hole_d"});
    }

    // The sloped sets name their picture directly; the plain hill is outlined at its top only.
    // Below the top row an open side gets the same inner picture as the middle.
    int hill(int col, int row, TileSet shape) const
    {
        if (shape == TileSet::hillUp)
            return named("bg/7+_dirt");
        if (shape == TileSet::hillDown)
            return named("bg/9+_dirt");
        // The three hill sets count as one family, so a hill runs into its slopes without an edge.
        auto in = [&](int dc, int dr) {
            return sameBackground(col + dc, row + dr, {TileSet::hill, TileSet::hillUp, TileSet::hillDown});
        };
        if (!in(0, -1)) {
            if (!in(-1, 0))
                return named("bg/7_dirt");
            if (!in(1, 0))
                return named("bg/9_dirt");
            return named("bg/8+_dirt");
        }
        return named("bg/dark_dirt_5");
    }
};

constexpr float block = blockSize;  // world pixels, for the signs' places
constexpr float halfBlock = block / 2;

// A sign a level gets from the compiler: a catalogue number and where it stands.
struct Sign {
    // An index into the catalogue, used for both the role and the name.
    int what;
    float x, y;
    GridBlock at;  // the block it belongs to: the way out's first, or the boss's gate
};

// The look of the scenery around a way out: in a cave the cave's, by castle walls the castle's,
// elsewhere the woods'.
int exitLook(const std::vector<std::vector<Cell>>& grid, const ExitZone& zone)
{
    // Looks three columns and two rows beyond the zone's rectangle, cut at the map's border. A way
    // out in columns 10 to 11 and rows 5 to 6 is judged by columns 7 to 14 and rows 3 to 8. One
    // matching block is enough, and a cave wins over a castle.
    bool cave = false, castle = false;
    const int height = static_cast<int>(grid.size()), width = static_cast<int>(grid[0].size());
    for (int row = std::max(0, zone.top - 2); row <= std::min(height - 1, zone.bottom + 2); ++row)
        for (int col = std::max(0, zone.left - 3); col <= std::min(width - 1, zone.right + 3); ++col) {
            const Entry& entry = *grid[row][col].entry;
            cave = cave || entry.bg.set == TileSet::cave;
            castle = castle || entry.fg.set == TileSet::castle;
            // Unlike showsMasonry this prefix takes in castle/concrete_bg, because a castle's back
            // wall is a good sign of castle scenery.
            for (int index : entry.bg.choices)
                castle = castle || blockPictures[index].starts_with("castle/concrete");
        }
    return cave ? WhatCaveExit : (castle ? WhatCastleExit : WhatWoodsExit);
}

// A sign for every way out that shows none in view, in the look of the blocks around it (so
// neighbouring ways out share one); on the boss's level, the mark over his gate unless one is
// there already.
std::vector<Sign> missingSigns(const std::vector<std::vector<Cell>>& grid, bool bossLevel, const std::vector<Sign>& placed)
{
    const int height = static_cast<int>(grid.size()), width = static_cast<int>(grid[0].size());
    // exitZones and signPlace index by column plus row times width, so the types are laid out row
    // after row.
    std::vector<BlockType> types;
    for (const auto& row : grid)
        for (const Cell& cell : row)
            types.push_back(cell.type);
    std::vector<Sign> signs;
    // Searches the signs of the source and those added so far in this call. The second part lets
    // one new sign serve several ways out, and makes the result depend on the order of the zones.
    // The role is compared too, so a gate's mark does not count as an exit picture.
    auto shown = [&](PlacedRole role, auto&& inView) {
        auto showing = [&](const Sign& sign) { return catalogue[sign.what].role == role && inView(sign); };
        return std::any_of(placed.begin(), placed.end(), showing) || std::any_of(signs.begin(), signs.end(), showing);
    };
    for (const ExitZone& zone : exitZones(width, height, types)) {
        if (shown(PlacedRole::ExitPicture, [&](const Sign& sign) { return inViewOf(zone, sign.x, sign.y); }))
            continue;
        const SignPlace place = signPlace(width, height, types, zone);
        // The upper left corner of the zone's rectangle is kept so that a message about this sign
        // can point into the grid.
        signs.push_back({exitLook(grid, zone), place.x, place.y, {zone.left, zone.top}});
    }
    // A boss level too small to hold the gate's block gets no mark here. The mark is put at the
    // block's top edge, half a block in from its left side.
    const GridBlock gate{bossGateColumn, bossGateRow};
    if (bossLevel && gate.col < width && gate.row < height &&
        !shown(PlacedRole::GatePicture, [&](const Sign& sign) { return inViewOf(gate, sign.x, sign.y); }))
        signs.push_back({WhatBossGateMark, gate.col * block + halfBlock, gate.row * block, gate});
    return signs;
}

// Takes off the carriage return that std::getline leaves from Windows line ends, and trailing
// blanks, which would otherwise widen a grid; checkGrid fills short rows up again.
std::string trimRight(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// The column counts from one and belongs to the word's first character.
struct Token {
    std::string text;
    int column;
};

// Splits a statement into words, dropping a ';' comment.
std::vector<Token> words(const std::string& line)
{
    // A ';' starts a comment only at the beginning of a word: "a;b" stays one word, "a ;b" is just
    // a. It follows that ';' cannot be defined as a legend character.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ';')
            break;
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

// The whole word has to be a number: std::stod stops at the first character it cannot use, so
// "12abc" would otherwise read as 12. Words such as "inf" and "nan" do pass, which is why
// parseObject checks the range itself.
std::optional<double> number(const std::string& text)
{
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // std::stod throws both for text that is no number and for values beyond a double; either
        // way the caller gets nullopt and words the message.
        return std::nullopt;
    }
}

// An object as the source places it, with the places its numbers came from for the messages.
struct PendingObject {
    // Column, row and their places are filled only for an object placed by block; for one in
    // pixels inBlocks is false and checkGrid skips it.
    std::string name;
    MapEntity object;
    Location where;
    bool inBlocks;
    int col, row;
    Location colWhere, rowWhere;
};

// What a level's source says, statement by statement, before its grid is checked.
struct LevelSource {
    // Holds the entries the grid's cells point to. A copy of this struct has its own entries, so a
    // grid belongs to the very LevelSource it was built from.
    std::map<char, Entry> legend;
    std::vector<std::string> rows;
    std::vector<int> rowLines;  // the source line of each row
    std::vector<PendingObject> objects;
    LevelPlan plan;             // so far the places of the statements and whether it is the boss's level
    bool sawObjects = false;
    bool placedSigns = false;   // the source places the signs itself
};

// The blocks of the grid, row by row, each with its legend entry.
using CellGrid = std::vector<std::vector<Cell>>;

// "empty, solid, ...": the words a legend entry may use.
std::string typeWordList()
{
    // Built from blockTypeWords, so the message keeps up when a type is added.
    std::string list;
    for (const BlockTypeWord& named : blockTypeWords)
        list += (list.empty() ? "" : ", ") + std::string(named.word);
    return list;
}

// "C  TYPE  fg=PICTURE  bg=PICTURE": a character's block type and pictures.
Entry parseLegendEntry(const std::vector<Token>& tokens, int lineNumber, const Reporter& report)
{
    // The caller skips lines without words, so there is a first token.
    const Token& first = tokens[0];
    // Size counts bytes, so a character that takes several bytes in UTF-8 is refused; the grid is
    // read byte by byte and could not match it.
    if (first.text.size() != 1)
        report.fail({lineNumber, first.column}, "a legend entry starts with one character, not '" + first.text + "'");
    if (tokens.size() < 2)
        report.fail({lineNumber, first.column + 1}, "the legend entry for '" + first.text + "' needs a block type");
    Entry entry;
    const auto type = blockTypeNamed(tokens[1].text);
    if (!type)
        report.fail({lineNumber, tokens[1].column}, "unknown block type '" + tokens[1].text + "' (" + typeWordList() + ")");
    entry.type = *type;
    // The layers may come in either order or be left out; if one is given twice the last counts.
    for (std::size_t k = 2; k < tokens.size(); ++k) {
        const std::string& layer = tokens[k].text;
        const bool fg = layer.rfind("fg=", 0) == 0, bg = layer.rfind("bg=", 0) == 0;
        if (!fg && !bg)
            report.fail({lineNumber, tokens[k].column}, "expected fg=PICTURE or bg=PICTURE, not '" + layer + "'");
        std::string problem;
        const auto picture = parsePicture(layer.substr(3), problem);
        // Three columns on, the place points at the picture itself, past "fg=" or "bg=".
        if (!picture)
            report.fail({lineNumber, tokens[k].column + 3}, problem);
        (fg ? entry.fg : entry.bg) = *picture;
    }
    return entry;
}

// "NAME COLUMN ROW [DX DY]" or "NAME px X Y": a catalogue object and where it stands.
PendingObject parseObject(const std::vector<Token>& tokens, int lineNumber, int lineLength, const Reporter& report)
{
    // Reads one placement and leaves the check against the real grid to checkGrid, since objects
    // may stand before the grid in the source.
    const Token& first = tokens[0];
    const CatalogueEntry* kind = catalogueEntry(std::string_view(first.text));
    if (!kind)
        report.fail({lineNumber, first.column}, "unknown object '" + first.text + "'");
    PendingObject pending{};
    pending.name = first.text;
    pending.where = {lineNumber, first.column};
    pending.object.type = kind->type;
    pending.object.what = kind->what;
    // Fetches one number or fails: a missing one is reported just past the line's end, where it
    // should be typed. The range test is negated on purpose, because a comparison with NaN is
    // false and "greater than the maximum" would let it through.
    auto need = [&](std::size_t k, const char* what) -> double {
        if (k >= tokens.size())
            report.fail({lineNumber, lineLength + 1}, std::string("missing ") + what + " of " + first.text);
        const auto value = number(tokens[k].text);
        // Infinities, NaN and numbers beyond a float would be written as words the game cannot read.
        if (!value || !(std::abs(*value) <= std::numeric_limits<float>::max()))
            report.fail({lineNumber, tokens[k].column}, "expected a number for the " + std::string(what) + ", not '" +
                                                            tokens[k].text + "'");
        return *value;
    };
    // Counts the tokens the chosen form has used up; whatever follows is refused at the end.
    std::size_t used;
    if (tokens.size() > 1 && tokens[1].text == "px") {
        pending.object.x = static_cast<float>(need(2, "x"));
        pending.object.y = static_cast<float>(need(3, "y"));
        pending.inBlocks = false;
        used = 4;
    } else {
        // The two are read one after the other, so with both missing the message names the column.
        const double col = need(1, "column"), row = need(2, "row");
        if (col != std::trunc(col) || row != std::trunc(row))
            report.fail({lineNumber, tokens[1].column}, "block column and row are whole numbers");
        pending.colWhere = {lineNumber, tokens[1].column};
        pending.rowWhere = {lineNumber, tokens[2].column};
        // Past any level's side it is outside the grid whatever the grid; said before it becomes an int.
        if (std::abs(col) > maxMapSide)
            report.fail(pending.colWhere, "column " + tokens[1].text + " is outside any grid");
        // Only far values stop here. A row of -1 gets through and is refused by checkGrid, which
        // can name the valid range.
        if (std::abs(row) > maxMapSide)
            report.fail(pending.rowWhere, "row " + tokens[2].text + " is outside any grid");
        pending.inBlocks = true;
        pending.col = static_cast<int>(col);
        pending.row = static_cast<int>(row);
        double dx = 0, dy = 0;
        used = 3;
        // Offsets come in pairs: with a fourth word present the fifth is required, so "NAME 3 4 5"
        // fails for its missing y offset.
        if (tokens.size() > 3) {
            dx = need(3, "x offset");
            dy = need(4, "y offset");
            used = 5;
        }
        // The object stands in the middle of its block, just above the block's floor,
        // so it settles onto the ground below at its first frame.
        pending.object.x = static_cast<float>(pending.col * blockSize + blockSize / 2 + dx);
        // With blocks of 64 pixels, column 2 and row 3 without offsets give x = 2 * 64 + 32 = 160
        // and y = 3 * 64 + 64 - 4 = 252, four pixels above the floor at 256.
        pending.object.y = static_cast<float>(pending.row * blockSize + blockSize - 4 + dy);
    }
    if (tokens.size() > used)
        report.fail({lineNumber, tokens[used].column}, "unexpected '" + tokens[used].text + "'");
    return pending;
}

// Reads the statements; throws for the first one it cannot understand and for a section left open.
LevelSource parseSource(const std::string& source, const Reporter& report)
{
    // Parsed once; every level starts from a copy.
    static const std::map<char, Entry> builtIns = builtInLegend();
    LevelSource level;
    // Starting from the built-in characters lets a level use them without a legend and replace
    // single ones.
    level.legend = builtIns;
    std::map<char, Entry>& legend = level.legend;
    std::vector<std::string>& rows = level.rows;
    std::vector<int>& rowLines = level.rowLines;
    std::vector<PendingObject>& objects = level.objects;
    LevelPlan& plan = level.plan;
    bool& sawObjects = level.sawObjects;
    bool& placedSigns = level.placedSigns;
    bool sawGrid = false;

    // The section decides how a line is read: single words at the top, entries in the legend, raw
    // text in the grid, placements among the objects. Sections do not nest; "end" leads back to
    // the top.
    enum class Section { top, legend, grid, objects } section = Section::top;
    auto unended = [](Section open) { return open == Section::legend ? "the legend has" : "the objects have"; };
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no statement.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::istringstream input(source.starts_with(byteOrderMark) ? source.substr(byteOrderMark.size()) : source);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(input, raw)) {
        ++lineNumber;
        const std::string line = trimRight(raw);
        if (section == Section::grid) {
            // The words serve only to recognise "end", with or without a comment behind it. Any
            // other line is kept whole, so a blank line is a row of empty blocks and a ';' is a
            // grid character, not a comment.
            const std::vector<Token> tokens = words(line);
            if (tokens.size() == 1 && tokens[0].text == "end" && line.find_first_not_of(" \t") == static_cast<std::size_t>(tokens[0].column - 1)) {
                section = Section::top;
                continue;
            }
            rows.push_back(line);
            rowLines.push_back(lineNumber);
            continue;
        }
        const std::vector<Token> tokens = words(line);
        if (tokens.empty())
            continue;
        const Token& first = tokens[0];
        if (section == Section::top) {
            if (tokens.size() != 1)
                report.fail({lineNumber, tokens[1].column}, "unexpected '" + tokens[1].text + "' after '" + first.text + "'");
            if (first.text == "boss") {
                plan.bossLevel = true;
                plan.bossPlace = {lineNumber, first.column};
            } else if (first.text == "placed-signs") {
                placedSigns = true;
            } else if (first.text == "legend")
                section = Section::legend;
            else if (first.text == "grid") {
                // One grid per level, while legend and objects may be opened again and add to what
                // came before.
                if (sawGrid)
                    report.fail({lineNumber, first.column}, "a second grid");
                sawGrid = true;
                plan.gridPlace = {lineNumber, first.column};
                section = Section::grid;
            } else if (first.text == "objects") {
                // Keeps the place of the first objects section when there are several.
                if (!sawObjects)
                    plan.objectsPlace = {lineNumber, first.column};
                sawObjects = true;
                section = Section::objects;
            } else {
                report.fail({lineNumber, first.column}, "expected boss, placed-signs, legend, grid or objects, not '" + first.text + "'");
            }
            continue;
        }
        if (first.text == "end" && tokens.size() == 1) {
            section = Section::top;
            continue;
        }
        // Catches a forgotten "end" where it matters. No valid line is lost by it, as a legend
        // entry needs at least two words and an object at least three; without it the message
        // would complain about an odd entry or an unknown object.
        if (tokens.size() == 1 && (first.text == "grid" || first.text == "legend" || first.text == "objects" ||
                                   first.text == "boss"))
            report.fail({lineNumber, first.column},
                        std::string(unended(section)) + " no 'end' before '" + first.text + "'");
        // A later entry replaces an earlier or built-in one for the same character. As the grid is
        // looked up after the whole source is read, this holds for a legend below the grid too.
        if (section == Section::legend)
            legend[first.text[0]] = parseLegendEntry(tokens, lineNumber, report);
        else
            objects.push_back(parseObject(tokens, lineNumber, static_cast<int>(line.size()), report));
    }
    // An open section is reported on the line after the last, where the "end" should be. The grid
    // has its own message because unended knows only the legend and the objects.
    if (section == Section::grid)
        report.fail({lineNumber + 1, 1}, "the grid has no 'end'");
    if (section != Section::top)
        report.fail({lineNumber + 1, 1}, std::string(unended(section)) + " no 'end'");
    if (!sawGrid)
        report.fail({lineNumber + 1, 1}, "no grid");

    return level;
}

// Builds the grid and checks what the statements alone cannot: its size, its characters and
// that every object placed by block lies on it.
CellGrid checkGrid(const LevelSource& level, const Reporter& report)
{
    // Runs after the whole source is read, when the legend is final, and returns cells that point
    // into it.
    const std::vector<std::string>& rows = level.rows;
    const std::vector<int>& rowLines = level.rowLines;
    if (rows.empty())
        report.fail({level.plan.gridPlace.line, level.plan.gridPlace.column}, "the grid is empty");

    // The longest row sets the width; shorter ones are filled with spaces below.
    std::size_t width = 0;
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    // Rows that are all blank were trimmed to nothing. Stopping here means later code can rely on
    // grid[0] having a cell.
    if (width == 0)
        report.fail({rowLines[0], 1}, "the grid is empty");
    // The game refuses a larger map outright; and beyond 4096 blocks (2^18 pixels) its float
    // positions are too coarse for the fractions of a pixel its collision moves the hero by, so
    // he passes through ceilings and walls there.
    constexpr auto side = static_cast<std::size_t>(std::min(maxMapSide, largestPlayableSide));
    // The sides are tested first, so the product is only formed from two numbers within the limit.
    if (width > side || rows.size() > side || width * rows.size() > static_cast<std::size_t>(maxMapBlocks))
        report.fail({rowLines[0], 1}, "the grid is " + std::to_string(width) + " by " + std::to_string(rows.size()) +
                                          " blocks; a level holds at most " + std::to_string(maxMapBlocks) +
                                          " blocks, " + std::to_string(side) + " a side");
    std::vector<std::vector<Cell>> grid(rows.size(), std::vector<Cell>(width));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < width; ++c) {
            // Past its end a row reads as spaces, so rows need not be padded in the source.
            const char ch = c < rows[r].size() ? rows[r][c] : ' ';
            auto found = level.legend.find(ch);
            if (found == level.legend.end()) {
                static const char digits[] = "0123456789ABCDEF";
                // The unsigned type keeps bytes from 128 up from turning negative, which would
                // break the digit lookup. A tab, byte 9, is shown as \x09.
                const auto byte = static_cast<unsigned char>(ch);
                const std::string shown =
                    byte >= 32 && byte < 127 ? std::string(1, ch) : std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
                report.fail({rowLines[r], static_cast<int>(c) + 1}, "unknown character '" + shown + "' in the grid");
            }
            grid[r][c] = {found->second.type, &found->second};
        }

    // Objects placed in pixels are not checked here and may lie outside the grid.
    for (const PendingObject& pending : level.objects) {
        if (pending.inBlocks) {
            // The width is cast to a signed number, or a negative column would be compared as a
            // huge unsigned one. In a grid 20 wide, 0 to 19 are valid.
            if (pending.col < 0 || pending.col >= static_cast<int>(width))
                report.fail(pending.colWhere, "column " + std::to_string(pending.col) + " is outside the grid (0 to " +
                                                  std::to_string(width - 1) + ")");
            if (pending.row < 0 || pending.row >= static_cast<int>(rows.size()))
                report.fail(pending.rowWhere, "row " + std::to_string(pending.row) + " is outside the grid (0 to " +
                                                  std::to_string(rows.size() - 1) + ")");
        }
    }

    return grid;
}

// Adds a sign at every way out that shows none, unless the source places its own.
void addMissingSigns(LevelSource& level, const CellGrid& grid)
{
    // Runs before checkRules, so that the rules see the added signs as well.
    if (level.placedSigns)
        return;
    // Only pictures are handed on; other objects cannot mark a way out. Their block stays at its
    // default, as missingSigns reads just the kind and the position of placed signs.
    std::vector<Sign> signs;
    for (const PendingObject& pending : level.objects)
        if (isPicture(catalogue[pending.object.what].role))
            signs.push_back({pending.object.what, pending.object.x, pending.object.y, {}});
    const std::vector<int>& rowLines = level.rowLines;
    for (const Sign& sign : missingSigns(grid, level.plan.bossLevel, signs)) {
        PendingObject pending{};
        pending.name = catalogue[sign.what].name;
        // An added sign has no statement of its own, so messages point to its block in the grid: a
        // way out at column 7 of the third row gives that row's source line and column 8.
        pending.where = {rowLines[std::min<std::size_t>(sign.at.row, rowLines.size() - 1)], sign.at.col + 1};
        pending.object = {sign.x, sign.y, catalogue[sign.what].type, sign.what};
        level.objects.push_back(pending);
    }
}

// The playability rules, on the grid and the objects as the level file will hold them.
void checkRules(LevelSource& level, const CellGrid& grid, const std::string& sourceName)
{
    // Completes the plan begun by parseSource. Types and objects are appended, so this may run
    // once per level only.
    LevelPlan& plan = level.plan;
    plan.width = static_cast<int>(grid[0].size());
    plan.height = static_cast<int>(grid.size());
    for (const auto& row : grid)
        for (const Cell& cell : row)
            plan.types.push_back(cell.type);
    plan.rowLines = level.rowLines;
    // Without an objects section, messages about missing objects point to the grid instead.
    if (!level.sawObjects)
        plan.objectsPlace = plan.gridPlace;
    for (const PendingObject& pending : level.objects)
        plan.objects.push_back({pending.name, pending.object.x, pending.object.y,
                                {pending.where.line, pending.where.column}, pending.object.type == PowerUpEntity,
                                pending.object.what});
    // Comes last, since the rules need the full plan, added signs included.
    validateLevel(plan, sourceName);
}

// Every block with its type and the pictures its neighbours call for, row-major.
std::vector<Block> tileGrid(const CellGrid& grid)
{
    // Works on the finished grid because a picture depends on blocks to the right and below as
    // well, which do not exist yet while the grid is being built.
    const Tiler tiler(grid);
    std::vector<Block> blocks;
    blocks.reserve(grid.size() * grid[0].size());
    for (std::size_t r = 0; r < grid.size(); ++r)
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            const int col = static_cast<int>(c), row = static_cast<int>(r);
            // The foreground comes first, then the background; both are picked from the same
            // position.
            blocks.push_back(Block{tiler.pick(col, row, true), tiler.pick(col, row, false), grid[r][c].type});
        }
    return blocks;
}

}  // namespace

std::string compileLevel(const std::string& source, const std::string& sourceName, LevelRules rules)
{
    // The order of the steps is fixed: the grid needs the complete legend, the signs need the
    // grid, and the rules need the signs. Without LevelRules::check only the playability rules are
    // left out; errors in the text and the grid still throw, and missing signs are still added.
    const Reporter report(sourceName);
    LevelSource level = parseSource(source, report);
    const CellGrid grid = checkGrid(level, report);
    addMissingSigns(level, grid);
    if (rules == LevelRules::check)
        checkRules(level, grid, sourceName);
    // By now all positions are world pixels, whichever form the source used. Added signs follow
    // the source's own objects.
    std::vector<MapEntity> entities;
    entities.reserve(level.objects.size());
    for (const PendingObject& pending : level.objects)
        entities.push_back(pending.object);
    return writeMapText(static_cast<int>(grid[0].size()), static_cast<int>(grid.size()), tileGrid(grid), entities);
}

// The span refers to an array that lives as long as the program, so it can be kept. Each string is
// a whole legend line, starting with its character.
std::span<const char* const> builtInCharacters()
{
    return builtInLines;
}
