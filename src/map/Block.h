// What one block of a level is: its collision type and its two pictures. A level file stores
// a type as the number of its character, so the characters below are part of the format.
#pragma once

#include <optional>

inline constexpr int blockSize = 64;  // world pixels per block side

enum class BlockType : char {
    empty = ' ',
    solid = 'F',
    slopeUp = '[',    // solid below the diagonal that rises to the right
    slopeDown = ']',  // solid below the diagonal that falls to the right
    exit = 'W',       // open; the hero inside it has finished the level
};

// Every type a level may hold.
inline constexpr BlockType blockTypes[] = {BlockType::empty, BlockType::solid, BlockType::slopeUp,
                                           BlockType::slopeDown, BlockType::exit};

// Only what a block is: its sprites are made when it is drawn.
struct Block {
    int fg = -1;         // foreground picture, 0..108 once the map has set the block
    int bg = -1;         // background picture, 0..108
    BlockType type{};    // none of the types until the map sets the block
};
static_assert(sizeof(Block) <= 16, "the largest level holds four million blocks");

// The character a level file and a grid of text write for a type.
constexpr char blockCharacter(BlockType type)
{
    return static_cast<char>(type);
}

// The type a character names, or none for a character no level may hold.
std::optional<BlockType> blockTypeOf(char character);

// Whether the collision treats a block as ground: full, or solid below a slope.
constexpr bool isSolid(BlockType type)
{
    return type == BlockType::solid || type == BlockType::slopeUp || type == BlockType::slopeDown;
}

constexpr bool isSlope(BlockType type)
{
    return type == BlockType::slopeUp || type == BlockType::slopeDown;
}

// Throws "FATAL ERROR: \"invalid block type\"", then "...fg index\"", then "...bg index\"" for
// the first value a block cannot hold.
void checkBlock(BlockType type, int fg, int bg);
