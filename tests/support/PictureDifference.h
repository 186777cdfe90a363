// How far apart two pictures of the same size are, for drawings that may round a colour.
#pragma once

#include <SFML/Graphics/Image.hpp>

// The largest difference of one colour channel (red, green or blue) at any pixel.
int largestDifference(const sf::Image& a, const sf::Image& b);
