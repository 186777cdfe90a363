// The game's block picture list as the level tools name the pictures: the paths below
// ./images/blocks/ without ".png". A level file stores block pictures as indices into it.
#pragma once

#include "map/BlockImagePaths.h"

#include <array>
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
