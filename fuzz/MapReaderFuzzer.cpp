// libFuzzer target: any bytes as a level file are read exactly as formatted stream extraction
// reads them, and either give a map within the level bounds or end with one of the map's messages.
#include "map/MapReader.h"
#include "support/StreamMapReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReadOutcome fast = readOutcome(readMapText, text);
    const ReadOutcome reference = readOutcome(readMapWithStream, text);
    if (const std::string different = difference(fast, reference); !different.empty()) {
        std::fprintf(stderr, "the reader and stream extraction disagree: %s\n", different.c_str());
        std::abort();
    }
    if (!fast.error.empty()) {
        const char* const messages[] = {"FATAL ERROR: \"Error reading map\"", "FATAL ERROR: \"invalid block type\"",
                                        "FATAL ERROR: \"invalid block fg index\"",
                                        "FATAL ERROR: \"invalid block bg index\""};
        bool known = false;
        for (const char* message : messages)
            known = known || fast.error == message;
        if (!known)
            std::abort();
        return 0;
    }
    const MapContents& map = fast.contents;
    if (map.width <= 0 || map.height <= 0 || static_cast<long>(map.width) * map.height > maxMapBlocks ||
        map.blocks.size() > static_cast<std::size_t>(map.width) * map.height)
        std::abort();
    for (const Block& block : map.blocks)
        if (!blockTypeOf(blockCharacter(block.type)) || block.fg < 0 || block.fg > 108 || block.bg < 0 || block.bg > 108)
            std::abort();
    return 0;
}
