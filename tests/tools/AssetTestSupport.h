// Shared helpers for the tests that read the asset files the build made.
#pragma once

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string>
#include <vector>

// Every path of the asset manifest, as the game names it ("./images/...").
std::vector<std::string> manifestPaths();

// The file of a manifest path in the build's data directory.
std::filesystem::path dataFile(const std::string& path);

// Loads a picture of the data directory; fails the calling test when it cannot.
sf::Image loadPicture(const std::string& path);

struct Extent {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when empty
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The bounding box of the pixels whose alpha is at least minAlpha, within rows [fromRow, toRow].
Extent opaqueExtent(const sf::Image& image, int minAlpha = 128, int fromRow = 0, int toRow = -1);
