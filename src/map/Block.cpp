/*
 * Checks block values against the list of known types and the number of block pictures.
 */
#include "map/Block.h"

#include "map/BlockImagePaths.h"

#include <stdexcept>

std::optional<BlockType> blockTypeOf(char character)
{
    for (BlockType type : blockTypes)
        if (blockCharacter(type) == character)
            return type;
    return std::nullopt;
}

void checkBlock(BlockType type, int fg, int bg)
{
    // A cast can put any character into a BlockType, so the value is looked up again through its
    // character.
    if (!blockTypeOf(blockCharacter(type)))
        throw std::runtime_error("FATAL ERROR: \"invalid block type\"");
    if (fg < 0 || fg >= blockImageCount)
        throw std::runtime_error("FATAL ERROR: \"invalid block fg index\"");
    if (bg < 0 || bg >= blockImageCount)
        throw std::runtime_error("FATAL ERROR: \"invalid block bg index\"");
}
