// Any bytes as a save file: a game the menu may start, written back as the same text, or a
// reason it is no save; never a crash.
#include "app/LevelTable.h"
#include "app/SaveGame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string problem;
    const std::optional<SavedGame> game =
        parseSave(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!game) {
        if (problem.empty())
            __builtin_trap();
        return 0;
    }
    // Only a level of the game (the bonus level too) and a kill total that cannot overflow.
    if (!findLevel(game->level) || game->difficulty < 0 || game->difficulty > 2 || game->totalKills < 0 ||
        game->totalKills > mostKills)
        __builtin_trap();
    // What was loaded saves and loads again unchanged.
    std::string again;
    const std::optional<SavedGame> reread = parseSave(saveText(*game), again);
    if (!reread || reread->level != game->level || reread->difficulty != game->difficulty ||
        reread->cheatsUsed != game->cheatsUsed || reread->totalKills != game->totalKills)
        __builtin_trap();
    return 0;
}
