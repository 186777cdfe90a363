#include "map/MapWriter.h"

#include <cassert>
#include <charconv>
#include <sstream>

std::string writeMapText(int width, int height, std::span<const Block> blocks, std::span<const MapEntity> entities)
{
    assert(blocks.size() == static_cast<std::size_t>(width) * height);
    // The grid is most of the file; its numbers go straight into the text, past the stream.
    std::string text;
    text.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 9 + 1) + 32);
    auto number = [&text](long long value) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    number(width);
    text += ' ';
    number(height);
    text += '\n';
    for (int row = 0; row < height; ++row) {
        for (const Block& block : blocks.subspan(static_cast<std::size_t>(row) * width, width)) {
            text += ' ';
            number(blockCharacter(block.type));
            text += ' ';
            number(block.fg);
            text += ' ';
            number(block.bg);
        }
        text += '\n';
    }
    number(static_cast<long long>(entities.size()));
    text += '\n';
    // The stream's default float format: six significant digits, so large coordinates lose their fractions.
    std::ostringstream records;
    for (const MapEntity& entity : entities)
        records << entity.x << ' ' << entity.y << ' ' << entity.type << ' ' << entity.what << '\n';
    text += records.str();
    return text;
}
