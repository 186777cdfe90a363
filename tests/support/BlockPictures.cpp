#include "support/BlockPictures.h"

#include "map/BlockImages.h"

#include <SFML/Graphics/Image.hpp>

#include <cstring>
#include <filesystem>
#include <stdexcept>

sf::Color blockPictureColour(int index)
{
    // Colour by the first index naming the file, so repeated files agree with themselves.
    int first = index;
    for (int earlier = 0; earlier < index; ++earlier)
        if (blockImagePaths[earlier] == blockImagePaths[index]) {
            first = earlier;
            break;
        }
    // Green never drops to 128, so no picture holds the colour key (255, 128, 64).
    return sf::Color(static_cast<sf::Uint8>(first * 2), static_cast<sf::Uint8>(255 - first),
                     static_cast<sf::Uint8>((first * 71) % 256));
}

void writeBlockPictures()
{
    for (int index = 0; index < blockImageCount; ++index) {
        const std::filesystem::path path = blockImagePaths[index];
        if (std::filesystem::exists(path))
            continue;
        std::filesystem::create_directories(path.parent_path());
        sf::Image picture;
        picture.create(64, 64, blockPictureColour(index));
        if (!picture.saveToFile(path.string()))
            throw std::runtime_error("cannot write " + path.string());
    }
}
