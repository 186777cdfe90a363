// Scales the picture read back from the renderer up to its area on the screen, on the CPU:
// what a software renderer spends far longer on when it draws a large quad.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <cstdint>

// The bands worth scaling in: one per core, up to four.
unsigned scalingBands();

// `from` holds `fromSize` 32-bit pixels in rows from the bottom up, as the renderer reads them
// back; `to` receives `toSize` pixels top down, `toStride` pixels apart, in the same byte order.
// Smoothed: bilinear, the edges held; otherwise each picture pixel becomes a block of whole
// pixels when the sizes are whole multiples. The rows are shared out in `bands` of about equal
// height, scaled on the calling thread and a pool of helpers made once (one fewer than
// scalingBands(), fewer if the system starts fewer); the pixels are the same for any number.
void scalePicture(const std::uint32_t* from, sf::Vector2u fromSize, std::uint32_t* to, sf::Vector2u toSize,
                  std::size_t toStride, bool smooth, unsigned bands = scalingBands());
