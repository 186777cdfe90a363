// Stand-in block pictures: every file of the block table as a plain 64 × 64 square of
// its own colour, written below the current working directory.
#pragma once

#include <SFML/Graphics/Color.hpp>

// The colour of the picture shown by block picture index `index`; indices naming the same file share it.
sf::Color blockPictureColour(int index);

void writeBlockPictures();
