// What can be placed in a level: one numbering (`what`) across enemies, power-ups and special
// markers. Kept free of the media library so the level tools share the one table with the game.
#pragma once

#include <array>
#include <string_view>

enum MapEntityType : int {
    EnemyEntity = 0,
    PowerUpEntity = 1,
    SpecialEntity = 2,
};

enum CatalogueWhat : int {
    WhatBadBrother = 0,
    WhatLongmoan = 1,
    WhatSkarvel = 2,
    WhatCigars = 3,
    WhatAle = 4,
    WhatFireBlaster = 5,
    WhatBitter = 6,
    WhatGoldenBitter = 7,
    WhatSmoker = 8,
    WhatStartPosition = 9,
    WhatAmazonGirl = 10,
    WhatDarkGuild = 11,
    WhatBossTeleporterLocation = 12,
    WhatEnemySpawnLocation = 13,
    WhatBossPowerUpSpawnLocation = 14,
    WhatCannon = 15,
    WhatDeathSpreader = 16,
    WhatKeg = 17,
    WhatExplosiveBarrel = 18,
};

// What the running level makes of a record.
enum class PlacedRole {
    Enemy,           // an enemy of that kind in the enemies list
    PowerUp,         // a pick-up in the power-ups list
    StartPosition,   // where the hero starts
    TeleportTarget,  // read by the boss's teleports
    Marker,          // nothing reads it
    Barrel,          // an explosive barrel among the other entities
};

struct CatalogueEntry {
    int what;
    const char* name;
    int type;          // the type the editor writes for this number, and the only one the World accepts
    const char* icon;  // the editor chooser's picture
    PlacedRole role;
    bool randomSpawn;  // an enemy the timed spawns behind the hero may bring
};

inline constexpr int catalogueSize = 19;

// clang-format off
inline constexpr std::array<CatalogueEntry, catalogueSize> catalogue = {{
    // what                         name                        type           icon                                      role                         random
    {WhatBadBrother,               "BadBrother",               EnemyEntity,   "./images/actors/badbrother/laugh0.png", PlacedRole::Enemy,          true},
    {WhatLongmoan,                 "Longmoan",                 EnemyEntity,   "./images/actors/longmoan/walk0.png",    PlacedRole::Enemy,          true},
    {WhatSkarvel,                  "Skarvel",                  EnemyEntity,   "./images/actors/skarvel/idle.png",      PlacedRole::Enemy,          true},
    {WhatCigars,                   "Cigars",                   PowerUpEntity, "./images/powerups/cigar.png",           PlacedRole::PowerUp,        false},
    {WhatAle,                      "Ale",                      PowerUpEntity, "./images/powerups/ale.png",             PlacedRole::PowerUp,        false},
    {WhatFireBlaster,              "FireBlaster",              PowerUpEntity, "./images/powerups/fireblaster.png",     PlacedRole::PowerUp,        false},
    {WhatBitter,                   "Bitter",                   EnemyEntity,   "./images/actors/bitter/idle.png",       PlacedRole::Enemy,          true},
    {WhatGoldenBitter,             "GoldenBitter",             EnemyEntity,   "./images/actors/bitter/attack0.png",    PlacedRole::Enemy,          true},
    {WhatSmoker,                   "Smoker",                   PowerUpEntity, "./images/powerups/smoker.png",          PlacedRole::PowerUp,        false},
    {WhatStartPosition,            "StartPosition",            SpecialEntity, "./images/powerups/smoker.png",          PlacedRole::StartPosition,  false},  // borrows the Smoker's icon
    {WhatAmazonGirl,               "AmazonGirl",               EnemyEntity,   "./images/actors/amazongirl/idle0.png",  PlacedRole::Enemy,          true},
    {WhatDarkGuild,                "DarkGuild",                EnemyEntity,   "./images/actors/darkguild/walk0.png",   PlacedRole::Enemy,          false},  // placed by the designer only
    {WhatBossTeleporterLocation,   "BossTeleporterLocation",   SpecialEntity, "./images/actors/darkguild/walk0.png",   PlacedRole::TeleportTarget, false},
    {WhatEnemySpawnLocation,       "EnemySpawnLocation",       SpecialEntity, "./images/actors/longmoan/walk0.png",    PlacedRole::Marker,         false},
    {WhatBossPowerUpSpawnLocation, "BossPowerUpSpawnLocation", SpecialEntity, "./images/powerups/keg.png",             PlacedRole::Marker,         false},
    {WhatCannon,                   "Cannon",                   PowerUpEntity, "./images/powerups/cannon.png",          PlacedRole::PowerUp,        false},
    {WhatDeathSpreader,            "DeathSpreader",            PowerUpEntity, "./images/powerups/death_spreader.png",  PlacedRole::PowerUp,        false},
    {WhatKeg,                      "Keg",                      PowerUpEntity, "./images/powerups/keg.png",             PlacedRole::PowerUp,        false},
    {WhatExplosiveBarrel,          "ExplosiveBarrel",          SpecialEntity, "./images/misc/explosive_barrel.png",    PlacedRole::Barrel,         false},
}};
// clang-format on

// `count` entries of `what` in the cycle of kinds the random spawns bring.
struct SpawnKind {
    int what;
    int count;
};

// The entry of a number, or null outside the catalogue.
constexpr const CatalogueEntry* catalogueEntry(int what)
{
    return what >= 0 && what < catalogueSize ? &catalogue[what] : nullptr;
}

// The entry of a name as the level sources write it, or null.
constexpr const CatalogueEntry* catalogueEntry(std::string_view name)
{
    for (const CatalogueEntry& entry : catalogue)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// The entry a record names when its type matches the number's, or null.
constexpr const CatalogueEntry* placedEntry(int type, int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    return entry && entry->type == type ? entry : nullptr;
}

static_assert([] {
    for (int what = 0; what < catalogueSize; ++what)
        if (catalogue[what].what != what)
            return false;
    return true;
}(), "catalogue rows must be in numbering order");
