// What a level counts while it runs: the HUD shows it, the statistics screen reports it, and the
// replays' hashes cover it, so it belongs to the simulation rather than to the picture.
#pragma once

#include <cstdint>

struct LevelStats {
    std::int32_t score = 0;
    std::int32_t kills = 0;
    std::int32_t shots = 0;
    std::int32_t hits = 0;
    float damageDealt = 0;
    float damageTaken = 0;
    // Seconds played, pauses left out. Read off the clock when the level ends, so it is no part
    // of the simulation and no hash covers it.
    float levelTime = 0;
};
