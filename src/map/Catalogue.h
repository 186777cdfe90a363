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
    WhatWoodsExit = 19,
    WhatCaveExit = 20,
    WhatCastleExit = 21,
    WhatBossGateMark = 22,
};

// What the running level makes of a record.
enum class PlacedRole {
    Enemy,           // an enemy of that kind in the enemies list
    PowerUp,         // a pick-up in the power-ups list
    StartPosition,   // where the hero starts
    TeleportTarget,  // read by the boss's teleports
    Marker,          // nothing reads it
    Barrel,          // an explosive barrel among the other entities
    ExitPicture,     // scenery that shows the player a way out of the level
    GatePicture,     // scenery that marks the way down to the boss
};

struct CatalogueEntry {
    int what;
    const char* name;
    int type;          // the type the editor writes for this number, and the only one the World accepts
    const char* icon;  // the editor chooser's picture
    PlacedRole role;
    bool randomSpawn;  // an enemy the timed spawns behind the hero may bring
    int chooserPlace;  // where the editor offers it among the numbers of its type; the first is chosen at the start
};

// clang-format off
inline constexpr auto catalogue = std::to_array<CatalogueEntry>({
    // what                         name                        type           icon                                      role                         random  chooser
    {WhatBadBrother,               "BadBrother",               EnemyEntity,   "./images/actors/badbrother/laugh0.png", PlacedRole::Enemy,          true,   0},
    {WhatLongmoan,                 "Longmoan",                 EnemyEntity,   "./images/actors/longmoan/walk0.png",    PlacedRole::Enemy,          true,   1},
    {WhatSkarvel,                  "Skarvel",                  EnemyEntity,   "./images/actors/skarvel/idle.png",      PlacedRole::Enemy,          true,   2},
    {WhatCigars,                   "Cigars",                   PowerUpEntity, "./images/powerups/cigar.png",           PlacedRole::PowerUp,        false,  0},
    {WhatAle,                      "Ale",                      PowerUpEntity, "./images/powerups/ale.png",             PlacedRole::PowerUp,        false,  1},
    {WhatFireBlaster,              "FireBlaster",              PowerUpEntity, "./images/powerups/fireblaster.png",     PlacedRole::PowerUp,        false,  3},
    {WhatBitter,                   "Bitter",                   EnemyEntity,   "./images/actors/bitter/idle.png",       PlacedRole::Enemy,          true,   3},
    {WhatGoldenBitter,             "GoldenBitter",             EnemyEntity,   "./images/actors/bitter/attack0.png",    PlacedRole::Enemy,          true,   4},
    {WhatSmoker,                   "Smoker",                   PowerUpEntity, "./images/powerups/smoker.png",          PlacedRole::PowerUp,        false,  4},
    {WhatStartPosition,            "StartPosition",            SpecialEntity, "./images/powerups/smoker.png",          PlacedRole::StartPosition,  false,  0},  // borrows the Smoker's icon
    {WhatAmazonGirl,               "AmazonGirl",               EnemyEntity,   "./images/actors/amazongirl/idle0.png",  PlacedRole::Enemy,          true,   5},
    {WhatDarkGuild,                "DarkGuild",                EnemyEntity,   "./images/actors/darkguild/walk0.png",   PlacedRole::Enemy,          false,  6},  // placed by the designer only
    {WhatBossTeleporterLocation,   "BossTeleporterLocation",   SpecialEntity, "./images/actors/darkguild/walk0.png",   PlacedRole::TeleportTarget, false,  1},
    {WhatEnemySpawnLocation,       "EnemySpawnLocation",       SpecialEntity, "./images/actors/longmoan/walk0.png",    PlacedRole::Marker,         false,  3},
    {WhatBossPowerUpSpawnLocation, "BossPowerUpSpawnLocation", SpecialEntity, "./images/powerups/keg.png",             PlacedRole::Marker,         false,  2},
    {WhatCannon,                   "Cannon",                   PowerUpEntity, "./images/powerups/cannon.png",          PlacedRole::PowerUp,        false,  5},
    {WhatDeathSpreader,            "DeathSpreader",            PowerUpEntity, "./images/powerups/death_spreader.png",  PlacedRole::PowerUp,        false,  6},
    {WhatKeg,                      "Keg",                      PowerUpEntity, "./images/powerups/keg.png",             PlacedRole::PowerUp,        false,  2},
    {WhatExplosiveBarrel,          "ExplosiveBarrel",          SpecialEntity, "./images/misc/explosive_barrel.png",    PlacedRole::Barrel,         false,  4},
    {WhatWoodsExit,                "WoodsExit",                SpecialEntity, "./images/signs/exit_woods.png",         PlacedRole::ExitPicture,    false,  5},
    {WhatCaveExit,                 "CaveExit",                 SpecialEntity, "./images/signs/exit_cave.png",          PlacedRole::ExitPicture,    false,  6},
    {WhatCastleExit,               "CastleExit",               SpecialEntity, "./images/signs/exit_castle.png",        PlacedRole::ExitPicture,    false,  7},
    {WhatBossGateMark,             "BossGateMark",             SpecialEntity, "./images/signs/boss_gate.png",          PlacedRole::GatePicture,    false,  8},
});
// clang-format on

inline constexpr int catalogueSize = static_cast<int>(catalogue.size());

// The placed pictures: each stands with the middle of its bottom edge on the record's point,
// behind the actors; the picture takes the tint of the level's scenery, its light (flames and
// their glow) is drawn over it untinted, so it shines in the dark levels.
struct PlacedPicture {
    int what;
    const char* light;  // the picture itself is the catalogue row's icon
};
// clang-format off
inline constexpr std::array<PlacedPicture, 4> placedPictures = {{
    {WhatWoodsExit,    "./images/signs/exit_woods_light.png"},
    {WhatCaveExit,     "./images/signs/exit_cave_light.png"},
    {WhatCastleExit,   "./images/signs/exit_castle_light.png"},
    {WhatBossGateMark, "./images/signs/boss_gate_light.png"},
}};
// clang-format on

constexpr bool isPicture(PlacedRole role)
{
    return role == PlacedRole::ExitPicture || role == PlacedRole::GatePicture;
}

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

// The numbers of `type` in the order of their chooser places.
constexpr std::array<int, catalogueSize> chooserOrder(int type, int& count)
{
    std::array<int, catalogueSize> order{};
    count = 0;
    for (int place = 0; place < catalogueSize; ++place)
        for (const CatalogueEntry& entry : catalogue)
            if (entry.type == type && entry.chooserPlace == place)
                order[count++] = entry.what;
    return order;
}

static_assert([] {
    for (int type : {EnemyEntity, PowerUpEntity, SpecialEntity}) {
        int ofType = 0;
        for (const CatalogueEntry& entry : catalogue)
            ofType += entry.type == type;
        for (int place = 0; place < ofType; ++place) {
            int here = 0;
            for (const CatalogueEntry& entry : catalogue)
                here += entry.type == type && entry.chooserPlace == place;
            if (here != 1)
                return false;
        }
    }
    return true;
}(), "the chooser places of each type are 0, 1, 2 ... with none twice");

// The light of a placed picture's number, or null for a number that is no picture.
constexpr const char* placedPictureLight(int what)
{
    for (const PlacedPicture& picture : placedPictures)
        if (picture.what == what)
            return picture.light;
    return nullptr;
}

static_assert([] {
    for (const CatalogueEntry& entry : catalogue)
        if (isPicture(entry.role) != (placedPictureLight(entry.what) != nullptr))
            return false;
    return true;
}(), "every placed picture has its light, and only they");
