/*
 * Reads a level with a string stream and compares the result of two readers. readOutcome() turns a
 * reader's result or its runtime error into one value, and difference() names the first thing in
 * which two such values disagree.
 */
#include "support/StreamMapReader.h"

#include <sstream>
#include <stdexcept>
#include <string>

MapContents readMapWithStream(std::string_view text)
{
    const char* const readError = "FATAL ERROR: \"Error reading map\"";
    std::istringstream file{std::string(text)};
    MapContents contents;
    // The sides are checked before their product, which is computed as a long and limited
    // separately.
    if (!(file >> contents.width >> contents.height) || contents.width <= 0 || contents.height <= 0 ||
        contents.width > maxMapSide || contents.height > maxMapSide ||
        static_cast<long>(contents.width) * contents.height > maxMapBlocks)
        throw std::runtime_error(readError);
    for (long index = 0; index < static_cast<long>(contents.width) * contents.height; ++index) {
        int code = 0;
        int fg = 0;
        int bg = 0;
        if (!(file >> code >> fg >> bg))
            throw std::runtime_error(readError);
        // Codes from 1 to 127 are kept as they are; others, such as 0, -5 or 200, become the zero
        // block type.
        const BlockType type = code > 0 && code < 128 ? static_cast<BlockType>(code) : BlockType{};
        checkBlock(type, fg, bg);
        contents.blocks.push_back(Block{fg, bg, type});
    }
    // A text may end after its blocks, with or without trailing white space, and then has no
    // records. Anything else there must be a record count.
    if (file.eof() || (file >> std::ws).eof())
        return contents;
    int count = 0;
    if (!(file >> count) || count < 0)
        throw std::runtime_error(readError);
    for (int index = 0; index < count; ++index) {
        MapEntity entity;
        if (!(file >> entity.x >> entity.y >> entity.type >> entity.what))
            throw std::runtime_error(readError);
        contents.entities.push_back(entity);
    }
    return contents;
}

ReadOutcome readOutcome(MapContents (*reader)(std::string_view), std::string_view text)
{
    ReadOutcome outcome;
    try {
        // If the reader throws, contents keeps its default value. Exceptions other than runtime
        // errors pass through to the caller.
        outcome.contents = reader(text);
    } catch (const std::runtime_error& error) {
        outcome.error = error.what();
    }
    return outcome;
}

std::string difference(const ReadOutcome& a, const ReadOutcome& b)
{
    if (a.error != b.error)
        return "error \"" + a.error + "\" against \"" + b.error + "\"";
    // Both failed with the same message, which counts as agreement; there are no contents to
    // compare.
    if (!a.error.empty())
        return {};
    const MapContents& x = a.contents;
    const MapContents& y = b.contents;
    if (x.width != y.width || x.height != y.height)
        return "size " + std::to_string(x.width) + "x" + std::to_string(x.height) + " against " +
               std::to_string(y.width) + "x" + std::to_string(y.height);
    // Equal lengths are needed before the loop below may use one index for both.
    if (x.blocks.size() != y.blocks.size())
        return std::to_string(x.blocks.size()) + " blocks against " + std::to_string(y.blocks.size());
    for (std::size_t i = 0; i < x.blocks.size(); ++i)
        if (x.blocks[i].type != y.blocks[i].type || x.blocks[i].fg != y.blocks[i].fg || x.blocks[i].bg != y.blocks[i].bg)
            return "block " + std::to_string(i);
    if (x.entities.size() != y.entities.size())
        return std::to_string(x.entities.size()) + " records against " + std::to_string(y.entities.size());
    for (std::size_t i = 0; i < x.entities.size(); ++i) {
        const MapEntity& p = x.entities[i];
        const MapEntity& q = y.entities[i];
        // Coordinates are compared exactly, without a tolerance, so a last-digit rounding
        // difference is reported.
        if (p.x != q.x || p.y != q.y || p.type != q.type || p.what != q.what)
            return "record " + std::to_string(i);
    }
    return {};
}
