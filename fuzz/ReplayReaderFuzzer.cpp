// Any bytes given to the replay reader: it returns a replay or a problem, never crashes.
#include "app/replays/Replay.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string problem;
    const std::optional<ReplayFile> replay = parseReplay(std::string(reinterpret_cast<const char*>(data), size), problem);
    if (!replay && problem.empty())
        __builtin_trap();
    if (replay && replay->runs.empty())
        __builtin_trap();
    return 0;
}
