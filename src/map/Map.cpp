#include "map/Map.h"

#include "app/AtomicFile.h"
#include "app/Globals.h"
#include "map/BlockImages.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

const char* const readError = "FATAL ERROR: \"Error reading map\"";

// Every block picture is cut to one block and drawn a pixel larger, so neighbours overlap and no seams show.
void showPicture(sf::Sprite& sprite, int index)
{
    sprite.setTexture(*blockImages[index]);
    sprite.setTextureRect(sf::IntRect(0, 0, blockSize, blockSize));
    const float scale = static_cast<float>(blockSize + 1) / blockSize;
    sprite.setScale(scale, scale);
}

// Truncates toward zero and clamps to 0..limit without ever converting an out-of-range float.
int clampedIndex(float blocks, int limit)
{
    const float whole = std::trunc(blocks);
    if (!(whole > 0.0f))  // also catches NaN
        return 0;
    if (whole >= static_cast<float>(limit))
        return limit;
    return static_cast<int>(whole);
}

}  // namespace

bool isBlockType(char type)
{
    return type == ' ' || type == 'F' || type == 'W' || type == '[' || type == ']';
}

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

sf::FloatRect viewRectangle(const sf::View& view)
{
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f topLeft = view.getCenter() - size / 2.0f;
    return sf::FloatRect(topLeft, size);
}

Map::Map(const std::string& path)
{
    std::cout << "Reading Map at " << path << std::endl;
    std::ifstream file(path);
    if (!file.is_open() || !file.good())
        throw std::runtime_error(readError);

    int width = 0;
    int height = 0;
    if (!(file >> width >> height) || width <= 0 || height <= 0 || width > maxMapSide || height > maxMapSide ||
        static_cast<long>(width) * height > maxMapBlocks)
        throw std::runtime_error(readError);
    initialize(width, height);

    for (int row = 0; row < height_; ++row)
        for (int column = 0; column < width_; ++column) {
            int code = 0;
            int fg = 0;
            int bg = 0;
            if (!(file >> code >> fg >> bg)) {
                // A grid cut short leaves the rest of the blocks empty and the map without objects.
                if (file.eof())
                    return;
                throw std::runtime_error(readError);
            }
            // A code outside the character range must not wrap around onto a valid type.
            const char type = code >= 0 && code < 128 ? static_cast<char>(code) : '\0';
            setBlock(block(column, row), type, fg, bg);
        }

    int count = 0;
    file >> count;
    if (!file.good() || count <= 0)
        return;
    for (int index = 0; index < count; ++index) {
        MapEntity entity;
        if (!(file >> entity.x >> entity.y >> entity.type >> entity.what))
            break;  // a cut-off list keeps the whole records before the cut
        entities_.push_back(entity);
    }
}

void Map::initialize(int width, int height)
{
    loadBlockImages();
    width_ = width;
    height_ = height;
    blocks_.assign(static_cast<std::size_t>(width) * height, Block());
    for (int row = 0; row < height_; ++row)
        for (int column = 0; column < width_; ++column) {
            Block& target = block(column, row);
            const sf::Vector2f corner(static_cast<float>(column * blockSize), static_cast<float>(row * blockSize));
            target.bgSprite.setPosition(corner);
            target.fgSprite.setPosition(corner);
            target.type = ' ';
            target.fg = 0;
            target.bg = 0;
            showPicture(target.bgSprite, 0);
            showPicture(target.fgSprite, 0);
        }
    entities_.clear();
}

void Map::setBlock(Block& block, char type, int fg, int bg)
{
    block.type = type;
    block.fg = fg;
    block.bg = bg;
    const int pictures = static_cast<int>(blockImages.size());
    if (!isBlockType(type))
        throw std::runtime_error("FATAL ERROR: \"invalid block type\"");
    if (fg < 0 || fg >= pictures)
        throw std::runtime_error("FATAL ERROR: \"invalid block fg index\"");
    if (bg < 0 || bg >= pictures)
        throw std::runtime_error("FATAL ERROR: \"invalid block bg index\"");
    showPicture(block.bgSprite, bg);
    showPicture(block.fgSprite, fg);
}

void Map::save(const std::string& path) const
{
    std::cout << "Writing Map at " << path << std::endl;
    std::ostringstream file;
    file << width_ << ' ' << height_ << '\n';
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            const Block& saved = block(column, row);
            file << ' ' << static_cast<int>(saved.type) << ' ' << saved.fg << ' ' << saved.bg;
        }
        file << '\n';
    }
    file << entities_.size() << '\n';
    // The stream's default float format: six significant digits, so large coordinates lose their fractions.
    for (const MapEntity& entity : entities_)
        file << entity.x << ' ' << entity.y << ' ' << entity.type << ' ' << entity.what << '\n';
    // A full disk must not leave a cut-off level where the old one was.
    if (!writeFileAtomically(path, file.view()))
        throw std::runtime_error("FATAL ERROR: \"Error writing map\"");
}

void Map::drawBackground(sf::RenderTarget& target) const
{
    const BlockRange range = visibleBlocks(viewRectangle(target.getView()), width_, height_);
    for (int row = range.firstRow; row < range.endRow; ++row)
        for (int column = range.firstColumn; column < range.endColumn; ++column) {
            const Block& shown = block(column, row);
            if (shown.fg != 0 || shown.bg != 0)
                target.draw(shown.bgSprite);
        }
}

void Map::drawForeground(sf::RenderTarget& target) const
{
    const BlockRange range = visibleBlocks(viewRectangle(target.getView()), width_, height_);
    for (int row = range.firstRow; row < range.endRow; ++row)
        for (int column = range.firstColumn; column < range.endColumn; ++column) {
            const Block& shown = block(column, row);
            if (shown.fg != 0 || shown.bg != 0)
                target.draw(shown.fgSprite);
        }
}

void Map::drawBackground() const
{
    drawBackground(*theWindow);
}

void Map::drawForeground() const
{
    drawForeground(*theWindow);
}

void Map::drawTypes(sf::RenderTarget& target) const
{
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
            case 'F': shape = &full; break;
            case 'W': shape = &exitArea; break;
            case '[': shape = &rising; break;
            case ']': shape = &falling; break;
            default: break;
            }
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

void Map::setForegroundColor(sf::Color color)
{
    for (Block& each : blocks_)
        each.fgSprite.setColor(color);
}

void Map::setBackgroundColor(sf::Color color)
{
    for (Block& each : blocks_)
        each.bgSprite.setColor(color);
}
