/*
 * Loads a level from its text file into a grid of blocks and a list of placed objects, writes it
 * back, and paints it. Each painting pass turns the target's view into a clamped range of blocks
 * with visibleBlocks() and moves reusable sprites or shapes across it. The foreground tint and the
 * table of opaque pictures also decide what may be left out: the background pass skips blocks the
 * foreground will hide, and coveredArea() reports those same blocks so the backdrop can skip them
 * too. Both savings rely on the foreground being drawn afterwards in the same view.
 */
#include "map/Map.h"

#include "app/AtomicFile.h"
#include "app/DataFiles.h"
#include "app/InputFile.h"
#include "app/Globals.h"
#include "app/PictureCoverage.h"
#include "map/BlockImages.h"
#include "map/MapReader.h"
#include "map/MapWriter.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <stdexcept>

namespace {

// Truncates toward zero and clamps to 0..limit without ever converting an out-of-range float.
int clampedIndex(float blocks, int limit)
{
    const float whole = std::trunc(blocks);
    if (!(whole > 0.0f))  // also catches NaN
        return 0;
    // The limit itself is a valid result: it serves as the end of a half-open range, and as a
    // first index it makes the range empty.
    if (whole >= static_cast<float>(limit))
        return limit;
    return static_cast<int>(whole);
}

}  // namespace

// On a large enough map, a view from x = 100 to 900 gives firstColumn 1 and endColumn 15: 100 / 64
// truncates to 1, and 1 − trunc(−14.06) is 15, so column 14 is the last one shown. A view wholly
// past the right or bottom edge gets an empty range.
BlockRange visibleBlocks(const sf::FloatRect& view, int width, int height)
{
    const float right = view.left + view.width;
    const float bottom = view.top + view.height;
    BlockRange range;
    range.firstColumn = clampedIndex(view.left / blockSize, width);
    // 1 − trunc(−right / 64) includes the column holding the right edge, even when it lies on a boundary.
    range.endColumn = clampedIndex(1.0f - std::trunc(-right / blockSize), width);
    range.firstRow = clampedIndex(view.top / blockSize, height);
    range.endRow = clampedIndex(1.0f - std::trunc(-bottom / blockSize), height);
    return range;
}

// Uses the centre and size alone, so a rotation of the view is not taken into account. Centre
// (400, 300) with size (800, 600) gives a rectangle starting at (0, 0).
sf::FloatRect viewRectangle(const sf::View& view)
{
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f topLeft = view.getCenter() - size / 2.0f;
    return sf::FloatRect(topLeft, size);
}

Map::Map(const std::string& path)
{
    std::cout << "Reading Map at " << path << std::endl;
    std::string problem;
    const std::optional<std::string> text = readInputFile(dataFile(path), largestLevelFile, "level", problem);
    if (!text)
        throw std::runtime_error("FATAL ERROR: \"Error reading map\": " + path + " " + problem);
    MapContents contents;
    try {
        contents = readMapText(*text);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + ": " + path + " is damaged");
    }

    // Comes after reading and parsing, so an unreadable or damaged level throws before this step
    // is reached.
    loadBlockImages();
    width_ = contents.width;
    height_ = contents.height;
    blocks_ = std::move(contents.blocks);
    // Makes the grid exactly width × height, which block() relies on for its index: a short list
    // is filled up with empty blocks and a longer one is cut.
    blocks_.resize(static_cast<std::size_t>(width_) * height_, Block{0, 0, BlockType::empty});
    entities_ = std::move(contents.entities);
}

void Map::setBlock(Block& block, BlockType type, int fg, int bg)
{
    block.type = type;
    block.fg = fg;
    block.bg = bg;
    // Runs after the stores, so values it rejects are already in the block.
    checkBlock(type, fg, bg);
}

bool Map::write(const std::string& path, std::string& problem) const
{
    std::cout << "Writing Map at " << path << std::endl;
    // A full disk must not leave a cut-off level where the old one was.
    if (writeFileAtomically(path, writeMapText(width_, height_, blocks_, entities_)))
        return true;
    // errno is read straight after the failed call, because later library calls may change it.
    problem = std::strerror(errno);
    return false;
}

// Sets only what all blocks of a layer share; placeSprite() must add the picture and position
// before the sprite is drawn.
sf::Sprite Map::layerSprite(Layer layer) const
{
    sf::Sprite sprite;
    sprite.setTextureRect(sf::IntRect(0, 0, blockSize, blockSize));
    // 65 / 64, so the cut of 64 texels is drawn 65 units wide and high.
    const float scale = static_cast<float>(blockSize + 1) / blockSize;
    sprite.setScale(scale, scale);
    sprite.setColor(layer == Foreground ? foregroundTint_ : backgroundTint_);
    return sprite;
}

void Map::placeSprite(sf::Sprite& sprite, int column, int row, Layer layer) const
{
    const Block& shown = block(column, row);
    // The block's number for this layer is the index into blockImages, so it must lie within that
    // table.
    showPicture(sprite, *blockImages[layer == Foreground ? shown.fg : shown.bg], false);
    sprite.setPosition(static_cast<float>(column * blockSize), static_cast<float>(row * blockSize));
}

sf::Sprite Map::blockSprite(int column, int row, Layer layer) const
{
    sf::Sprite sprite = layerSprite(layer);
    placeSprite(sprite, column, row, layer);
    return sprite;
}

void Map::drawLayer(sf::RenderTarget& target, Layer layer) const
{
    // One sprite moved from block to block: only the picture and the place change.
    sf::Sprite sprite = layerSprite(layer);
    // The foreground sprite covers exactly the background sprite of its block.
    const bool frontCanHide = layer == Background && foregroundTint_.a == 255;
    const BlockRange range = visibleBlocks(viewRectangle(target.getView()), width_, height_);
    for (int row = range.firstRow; row < range.endRow; ++row)
        for (int column = range.firstColumn; column < range.endColumn; ++column) {
            const Block& shown = block(column, row);
            // Only a block with 0 on both layers is skipped. With fg 0 and bg 5, the foreground
            // pass still draws picture 0.
            if (shown.fg == 0 && shown.bg == 0)
                continue;
            // Can only happen in the background pass, since frontCanHide is false for the
            // foreground, which therefore never skips a block for being opaque.
            if (frontCanHide && opaqueBlockImages[shown.fg])
                continue;
            placeSprite(sprite, column, row, layer);
            drawShown(target, sprite);
        }
}

void Map::drawBackground(sf::RenderTarget& target) const
{
    drawLayer(target, Background);
}

void Map::drawForeground(sf::RenderTarget& target) const
{
    drawLayer(target, Foreground);
}

void Map::drawBackground() const
{
    drawBackground(*theWindow);
}

void Map::drawForeground() const
{
    drawForeground(*theWindow);
}

// Adds to `covered` without clearing it. The boxes are whole blocks and may reach past the view,
// which uncoveredParts() allows for by clipping them. A translucent foreground tint hides nothing,
// so nothing is added.
void Map::coveredArea(const sf::FloatRect& view, std::vector<WorldBox>& covered) const
{
    if (foregroundTint_.a != 255)
        return;
    // Drawn at all (not both pictures 0) and with an opaque front picture.
    auto hides = [&](int column, int row) {
        const Block& shown = block(column, row);
        // Must agree with the skip in drawLayer(): a block reported here but not painted there
        // would leave a hole in the backdrop.
        return (shown.fg != 0 || shown.bg != 0) && opaqueBlockImages[shown.fg];
    };
    const BlockRange range = visibleBlocks(view, width_, height_);
    for (int row = range.firstRow; row < range.endRow; ++row) {
        const float top = static_cast<float>(row * blockSize);
        // The loop header has no step because both paths through the body move `column` on.
        for (int column = range.firstColumn; column < range.endColumn;) {
            if (!hides(column, row)) {
                ++column;
                continue;
            }
            // Neighbouring hiding blocks are joined into one box to keep the list short: columns
            // 3, 4 and 5 give a single box from x = 192 to 384.
            const int first = column;
            while (column < range.endColumn && hides(column, row))
                ++column;
            // A front sprite is a pixel larger than its block, so the blocks themselves are surely covered.
            covered.push_back({static_cast<float>(first * blockSize), top, static_cast<float>(column * blockSize),
                               top + blockSize});
        }
    }
}

void Map::drawTypes(sf::RenderTarget& target) const
{
    // An alpha of 64 out of 255 lets the block pictures show through at about three quarters
    // strength.
    const sf::Color solid(0, 0, 255, 64);
    const sf::Color exit(0, 255, 0, 64);
    const float size = static_cast<float>(blockSize);

    sf::RectangleShape full(sf::Vector2f(size, size));
    full.setFillColor(solid);
    sf::RectangleShape exitArea(sf::Vector2f(size, size));
    exitArea.setFillColor(exit);
    sf::ConvexShape rising(3);  // solid below the diagonal that climbs to the right
    rising.setPoint(0, sf::Vector2f(size, 0));
    rising.setPoint(1, sf::Vector2f(size, size));
    rising.setPoint(2, sf::Vector2f(0, size));
    rising.setFillColor(solid);
    // Solid below the diagonal that drops to the right; the points are relative to the block's top
    // left corner, with y growing downwards.
    sf::ConvexShape falling(3);
    falling.setPoint(0, sf::Vector2f(0, 0));
    falling.setPoint(1, sf::Vector2f(0, size));
    falling.setPoint(2, sf::Vector2f(size, size));
    falling.setFillColor(solid);

    const BlockRange range = visibleBlocks(viewRectangle(target.getView()), width_, height_);
    for (int row = range.firstRow; row < range.endRow; ++row)
        for (int column = range.firstColumn; column < range.endColumn; ++column) {
            sf::Shape* shape = nullptr;
            switch (block(column, row).type) {
            case BlockType::solid: shape = &full; break;
            case BlockType::exit: shape = &exitArea; break;
            case BlockType::slopeUp: shape = &rising; break;
            case BlockType::slopeDown: shape = &falling; break;
            default: break;
            }
            // Block types without a shape of their own are left unmarked.
            if (!shape)
                continue;
            shape->setPosition(static_cast<float>(column * blockSize), static_cast<float>(row * blockSize));
            target.draw(*shape);
        }
}

void Map::drawTypes() const
{
    drawTypes(*theWindow);
}

// The alpha matters beyond the colour: below 255, drawLayer() stops skipping hidden background
// blocks and coveredArea() reports nothing.
void Map::setForegroundColor(sf::Color color)
{
    foregroundTint_ = color;
}

void Map::setBackgroundColor(sf::Color color)
{
    backgroundTint_ = color;
}
