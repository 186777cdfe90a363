// The numbered block pictures every map draws from, one table for the whole run.
#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <vector>

inline constexpr int blockImageCount = 109;

// Index → picture file. Some files appear under two numbers (8 and 12, 9 and 17, 10 and 24);
// level files use both numbers, so they stay distinct entries.
extern const std::array<const char*, blockImageCount> blockImagePaths;

// blockImages[i] shows blockImagePaths[i]; the image cache owns the textures.
extern std::vector<const sf::Texture*> blockImages;

// Refills blockImages through the image cache; a missing picture is fatal ("Loading image").
void loadBlockImages();
