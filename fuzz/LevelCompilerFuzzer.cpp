// Any bytes as a level source: either the compiler names the source in its message, or the
// level file it writes is one the game reads whole, every block and every object.
//
// The rules search every block the hero can stand in, a few milliseconds each under the
// sanitizers, so a real level takes seconds; they are checked on grids of up to 256 blocks,
// and larger ones are compiled without them. The parser and the tiling see every grid.
#include "LevelCompiler.h"
#include "map/MapReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr long largestCheckedGrid = 256;

// Traps unless the message names the source.
void expectNamed(const LevelError& error)
{
    if (std::string(error.what()).rfind("fuzz.txt", 0) != 0)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    std::string level;
    try {
        level = compileLevel(source, "fuzz.txt", LevelRules::skip);
    } catch (const LevelError& error) {
        expectNamed(error);
        return 0;
    }
    MapContents map;
    try {
        map = readMapText(level);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "the game refuses the compiled level: %s\n", error.what());
        __builtin_trap();
    }
    // A header line, a line per row, the object count, then a line per object.
    const long lines = std::count(level.begin(), level.end(), '\n');
    const long objects = lines - 2 - map.height;
    if (map.blocks.size() != static_cast<std::size_t>(map.width) * map.height ||
        static_cast<long>(map.entities.size()) != objects)
        __builtin_trap();
    if (static_cast<long>(map.width) * map.height > largestCheckedGrid)
        return 0;
    try {
        // The rules only refuse a level; one they pass is the same level.
        if (compileLevel(source, "fuzz.txt") != level)
            __builtin_trap();
    } catch (const LevelError& error) {
        expectNamed(error);
    }
    return 0;
}
