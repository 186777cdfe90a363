// The game's block pictures and block types as the level tools name them. A picture's name is
// its path below ./images/blocks/ without ".png"; a level file stores pictures as indices into the list.
#pragma once

#include "map/Block.h"
#include "map/BlockImagePaths.h"

#include <array>
#include <optional>
#include <string_view>

inline constexpr std::array<std::string_view, blockImageCount> blockPictures = [] {
    constexpr std::string_view folder = "./images/blocks/";
    constexpr std::string_view extension = ".png";
    std::array<std::string_view, blockImageCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view path = blockImagePaths[i];
        path.remove_prefix(folder.size());
        path.remove_suffix(extension.size());
        names[i] = path;
    }
    return names;
}();

// The word a level source names each block type by.
struct BlockTypeWord {
    BlockType type;
    std::string_view word;
};
inline constexpr BlockTypeWord blockTypeWords[] = {
    {BlockType::empty, "empty"},         {BlockType::solid, "solid"}, {BlockType::slopeUp, "slope-up"},
    {BlockType::slopeDown, "slope-down"}, {BlockType::exit, "exit"},
};

constexpr std::optional<BlockType> blockTypeNamed(std::string_view word)
{
    for (const BlockTypeWord& named : blockTypeWords)
        if (named.word == word)
            return named.type;
    return std::nullopt;
}
