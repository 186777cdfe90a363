// Everything that differs from level to level, one row per level: adding a level is adding a row.
#pragma once

#include "map/Catalogue.h"
#include "map/LevelBackdrop.h"

#include <span>
#include <string>

inline constexpr int creditsLevel = -1;
// Completing it without a cheat finishes the game; the levels after it are a cheated game's bonus.
inline constexpr int lastCampaignLevel = 7;

// The cutscene before a level.
enum class LevelCutscene {
    None,
    Intro,  // only when the level is started from the menus
    Babes,  // every time the level begins, retries included
};

struct LevelInfo {
    int number;                           // 1 to 8, or creditsLevel
    const char* music;
    float musicVolume;                    // 0 to 100
    LevelLook look;
    std::span<const SpawnKind> spawnKinds;
    LevelCutscene cutscene;
    bool startLine;                       // the hero greets the level
    int gateColumn, gateRow;              // the block the boss shuts once he has seen the hero
};

// The row of a level, or null for a number the game has no level for.
const LevelInfo* findLevel(int number);

// Whether a game plays the numbered level: one the game has, and past the campaign only in a
// game with cheats.
bool levelOpenTo(int level, bool cheatsUsed);

// The row the level run uses: the credits row in credits mode; numbers without a row of their
// own get the looks and spawns every other level shares.
const LevelInfo& levelInfo(int level, bool creditsMode);

// "credits.lvl", or "level" + number + ".lvl".
std::string levelFileName(int level, bool creditsMode);
