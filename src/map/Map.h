// A level's scenery: a grid of 64 × 64 blocks, each with a background and a foreground picture
// and a collision type, plus the objects placed on it; read from and written to a level file.
#pragma once

#include "map/Block.h"
#include "map/MapContents.h"
#include "map/WorldBox.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

// The blocks a view shows, as half-open column and row ranges clamped to the map.
struct BlockRange {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
};
BlockRange visibleBlocks(const sf::FloatRect& view, int width, int height);

// The world rectangle a view shows.
sf::FloatRect viewRectangle(const sf::View& view);

// Four million blocks of the widest numbers, " 93 108 108", and room for many objects: a larger
// file is no level.
inline constexpr std::uintmax_t largestLevelFile = 128u << 20;

class Map {
public:
    // Reads a level file; throws "FATAL ERROR: \"Error reading map\": PATH REASON", or the error of
    // a bad block followed by ": PATH is damaged".
    explicit Map(const std::string& path);

    // Replaces the file whole or not at all; false with the system's reason in `problem` if it cannot.
    bool write(const std::string& path, std::string& problem) const;

    // Stores the values, then checks them (type, then fg, then bg).
    void setBlock(Block& block, BlockType type, int fg, int bg);

    int width() const { return width_; }
    int height() const { return height_; }
    Block& block(int column, int row)
    {
        assert(column >= 0 && column < width_ && row >= 0 && row < height_);
        return blocks_[column + row * width_];
    }
    const Block& block(int column, int row) const
    {
        assert(column >= 0 && column < width_ && row >= 0 && row < height_);
        return blocks_[column + row * width_];
    }
    std::vector<MapEntity>& entities() { return entities_; }
    const std::vector<MapEntity>& entities() const { return entities_; }

    enum Layer { Background, Foreground };

    // The sprite a block's layer is drawn with: its picture cut to one block, a pixel larger than
    // the block so neighbours overlap without seams, tinted with the layer's colour.
    sf::Sprite blockSprite(int column, int row, Layer layer) const;

    // The block layers of the blocks inside the target's view; blocks showing 0 on both layers are skipped.
    void drawBackground(sf::RenderTarget& target) const;
    void drawForeground(sf::RenderTarget& target) const;
    void drawBackground() const;  // into theWindow
    void drawForeground() const;

    // Appends the parts of `view` that drawForeground() paints opaque: runs of blocks in a row
    // whose front pictures are opaque all over.
    void coveredArea(const sf::FloatRect& view, std::vector<WorldBox>& covered) const;

    // Translucent collision shapes over the visible blocks, for the editor.
    void drawTypes(sf::RenderTarget& target) const;
    void drawTypes() const;

    // The per-level tints; the library multiplies each picture by its colour.
    void setForegroundColor(sf::Color color);
    void setBackgroundColor(sf::Color color);
    sf::Color backgroundColor() const { return backgroundTint_; }

private:
    sf::Sprite layerSprite(Layer layer) const;
    // Gives a layer's sprite the block's picture and place; size and tint stay.
    void placeSprite(sf::Sprite& sprite, int column, int row, Layer layer) const;
    void drawLayer(sf::RenderTarget& target, Layer layer) const;

    std::vector<Block> blocks_;  // row-major: (col, row) is blocks_[col + row * width_]
    int width_ = 0;              // columns
    int height_ = 0;             // rows
    std::vector<MapEntity> entities_;  // in file order
    sf::Color foregroundTint_ = sf::Color::White;
    sf::Color backgroundTint_ = sf::Color::White;
};
