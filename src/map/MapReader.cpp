#include "map/MapReader.h"

#include <algorithm>
#include <istream>
#include <stdexcept>
#include <streambuf>

namespace {

const char* const readError = "FATAL ERROR: \"Error reading map\"";

// A read-only stream buffer over text held elsewhere, so the object list can be read with the
// library's own float extraction without copying the file.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string_view text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Integers one after another with the outcome of `stream >> int`: whitespace skipped, an optional
// sign, decimal digits; a missing number or one beyond int fails, and running into the end of
// the text is noted either way. Once failed, it stays failed, like a stream.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    bool read(int& value)
    {
        if (failed_)
            return false;
        while (position_ < text_.size() && isSpace(text_[position_]))
            ++position_;
        if (position_ == text_.size())
            return fail(true);

        const bool negative = text_[position_] == '-';
        if (negative || text_[position_] == '+')
            ++position_;
        // One past int's range on the negative side is still an int.
        const unsigned long long limit = negative ? 2147483648ull : 2147483647ull;
        unsigned long long magnitude = 0;
        bool digits = false;
        bool tooLarge = false;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            digits = true;
            if (!tooLarge) {
                magnitude = magnitude * 10 + static_cast<unsigned>(text_[position_] - '0');
                tooLarge = magnitude > limit;
            }
            ++position_;
        }
        const bool atEnd = position_ == text_.size();
        if (!digits || tooLarge)
            return fail(atEnd);
        ended_ = atEnd;
        value = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
        return true;
    }

    bool ended() const { return ended_; }
    bool good() const { return !failed_ && !ended_; }
    std::string_view rest() const { return text_.substr(position_); }

private:
    // The classic locale's white space.
    static bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    bool fail(bool atEnd)
    {
        failed_ = true;
        ended_ = ended_ || atEnd;
        return false;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    bool failed_ = false;
    bool ended_ = false;  // the end of the text was reached
};

}  // namespace

MapContents readMapText(std::string_view text)
{
    NumberReader numbers(text);
    MapContents contents;
    int width = 0;
    int height = 0;
    if (!numbers.read(width) || !numbers.read(height) || width <= 0 || height <= 0 || width > maxMapSide ||
        height > maxMapSide || static_cast<long>(width) * height > maxMapBlocks)
        throw std::runtime_error(readError);
    contents.width = width;
    contents.height = height;

    // A block takes at least six characters, so a short file never reserves a large map's grid.
    const std::size_t blocks = static_cast<std::size_t>(width) * height;
    contents.blocks.reserve(std::min(blocks, text.size() / 6 + 1));
    for (std::size_t index = 0; index < blocks; ++index) {
        int code = 0;
        int fg = 0;
        int bg = 0;
        // A grid cut short is a damaged file, not a level with empty blocks.
        if (!numbers.read(code) || !numbers.read(fg) || !numbers.read(bg))
            throw std::runtime_error(readError);
        // A code outside the character range must not wrap around onto a valid type; checkBlock refuses 0.
        const BlockType type = code > 0 && code < 128 ? static_cast<BlockType>(code) : BlockType{};
        checkBlock(type, fg, bg);
        contents.blocks.push_back(Block{fg, bg, type});
    }

    // A file that ends with its grid holds no objects; a list that is there is read whole.
    if (numbers.ended())
        return contents;
    TextBuffer rest(numbers.rest());
    std::istream objects(&rest);
    if ((objects >> std::ws).eof())
        return contents;
    int count = 0;
    if (!(objects >> count) || count < 0)
        throw std::runtime_error(readError);
    for (int index = 0; index < count; ++index) {
        MapEntity entity;
        if (!(objects >> entity.x >> entity.y >> entity.type >> entity.what))
            throw std::runtime_error(readError);
        contents.entities.push_back(entity);
    }
    return contents;
}
