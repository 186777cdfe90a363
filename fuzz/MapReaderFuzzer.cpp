// libFuzzer target: any bytes as a level file either load or end with one of the map's messages.
#include "map/BlockImages.h"
#include "map/Map.h"
#include "support/BlockPictures.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader loads the block pictures from the working directory: give it stand-ins.
    std::string pattern = (std::filesystem::temp_directory_path() / "varrok-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    std::filesystem::current_path(pattern);
    writeBlockPictures();
    std::cout.rdbuf(nullptr);  // the reader's log lines
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file("fuzz.lvl", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        Map map("fuzz.lvl");
        if (map.width() <= 0 || static_cast<long>(map.width()) * map.height() > maxMapBlocks)
            std::abort();
    } catch (const std::runtime_error& error) {
        const char* const messages[] = {"FATAL ERROR: \"Error reading map\"", "FATAL ERROR: \"invalid block type\"",
                                        "FATAL ERROR: \"invalid block fg index\"",
                                        "FATAL ERROR: \"invalid block bg index\""};
        bool known = false;
        for (const char* message : messages)
            known = known || std::strcmp(error.what(), message) == 0;
        if (!known)
            std::abort();
    }
    return 0;
}
