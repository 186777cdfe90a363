/*
 * Gives the asset tests their inputs: the manifest's lines, paths joined to the data directory,
 * loaded pictures and the box of their opaque pixels.
 */
#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

std::vector<std::string> manifestPaths()
{
    std::ifstream file(VARROK_ASSET_MANIFEST);
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(file, line))
        if (!line.empty())
            paths.push_back(line);
    return paths;
}

std::filesystem::path dataFile(const std::string& path)
{
    return std::filesystem::path(VARROK_DATA_DIR) / path;
}

sf::Image loadPicture(const std::string& path)
{
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(dataFile(path).string())) << path;
    return image;
}

Extent opaqueExtent(const sf::Image& image, int minAlpha, int fromRow, int toRow)
{
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    // A negative or too large toRow means the last row; the default -1 thus takes in the whole
    // height.
    if (toRow < 0 || toRow >= h)
        toRow = h - 1;
    // Inside out, so the first hit sets four sides; with none, right stays -1 and the box is
    // empty.
    Extent e{w, h, -1, -1};
    for (int y = std::max(0, fromRow); y <= toRow; ++y)
        for (int x = 0; x < w; ++x)
            if (image.getPixel(x, y).a >= minAlpha) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}
