/*
 * Holds the constant rows that give each level its music, look, spawns, cutscene and gate, and
 * answers lookups in them. findLevel searches the rows by number and two other lookups build on
 * it: levelOpenTo turns a missing row into a refusal, levelInfo into the shared fallback row. The
 * constants are built from top to bottom, colours first, then looks, then the rows that copy them,
 * so a definition has to stand above its users. Nothing changes a row afterwards, so the pointers
 * and references handed out stay good for the whole run.
 */
#include "app/LevelTable.h"

#include "map/Catalogue.h"
#include "world/World.h"

namespace {

const char* const rocksTrack = "./music/Zelmar_Fucking_Rocks_final.ogg";
const char* const secondTrack = "./music/Zelmar_2_final.ogg";

// SFML multiplies a sprite's pixels by its colour, so full white leaves a picture as it is, while
// a blue of 80 keeps about 31% (80 / 255) of the picture's blue.
const sf::Color untinted(255, 255, 255, 255);
const sf::Color afternoonFront(196, 196, 80, 255);
const sf::Color afternoonBack(196, 196, 128, 255);
const sf::Color caveTint(121, 106, 96, 255);
const sf::Color dusk(100, 100, 100, 255);
const sf::Color bloodyDusk(200, 100, 100, 255);

// clang-format off
//                        backdrop                                             fg tint         bg tint        parallax X, Y  repeatX   scaleY  wrapY
const LevelLook daylight  {"./images/backgrounds/dead_woods_daylight.png",  untinted,       untinted,      0.5f,  1.0f,  1.83104f, 1.0f,   false};
const LevelLook woods     {"./images/backgrounds/dead_woods.png",           untinted,       untinted,      0.5f,  1.0f,  1.83104f, 1.0f,   false};
const LevelLook afternoon {"./images/backgrounds/dead_woods_afternoon.png", afternoonFront, afternoonBack, 0.5f,  1.0f,  1.83104f, 1.0f,   false};
// The cave barely scrolls and tiles both ways.
const LevelLook cave      {"./images/backgrounds/dark_dirt_background.png", caveTint,       caveTint,      0.01f, 0.01f, 2.66f,    2.0f,   true};
const LevelLook penumbra  {"./images/backgrounds/dead_woods_penumbra.png",  dusk,           dusk,          0.5f,  1.0f,  1.83104f, 1.0f,   false};
const LevelLook bloodyPenumbra {"./images/backgrounds/dead_woods_penumbra.png", bloodyDusk, dusk,          0.5f,  1.0f,  1.83104f, 1.0f,   false};

// The random spawns cycle through these, in order.
const SpawnKind woodsSpawns[]  = {{WhatSkarvel, 2}, {WhatLongmoan, 3}, {WhatBadBrother, 1}};
const SpawnKind amazonSpawns[] = {{WhatAmazonGirl, 2}, {WhatLongmoan, 3}, {WhatBadBrother, 1}, {WhatSkarvel, 2}};
// A kind may be listed more than once: WhatLongmoan is the first and the fourth of five entries,
// so each round of the cycle reaches it twice.
const SpawnKind caveSpawns[]   = {{WhatLongmoan, 1}, {WhatAmazonGirl, 2}, {WhatBadBrother, 1}, {WhatLongmoan, 1}, {WhatBitter, 1}};
const SpawnKind castleSpawns[] = {{WhatLongmoan, 1}, {WhatBitter, 1}, {WhatBadBrother, 1}, {WhatBitter, 1}, {WhatBadBrother, 1}};

constexpr int gateColumn = bossGateColumn;
constexpr int gateRow = bossGateRow;

// The order of the rows means nothing, but their numbers must be unique: findLevel stops at the
// first match, so a second row with the same number would never be found. The spawn lists are held
// as spans, not copies, so the arrays they point to must live as long as the table.
const LevelInfo levels[] = {
    // number        music        volume  look            spawns        cutscene                startLine  gate
    {1,            rocksTrack,  65, daylight,       woodsSpawns,  LevelCutscene::Intro, true,  gateColumn, gateRow},
    {2,            secondTrack, 55, woods,          woodsSpawns,  LevelCutscene::None,  false, gateColumn, gateRow},
    {3,            rocksTrack,  55, afternoon,      amazonSpawns, LevelCutscene::Babes, false, gateColumn, gateRow},
    {4,            secondTrack, 55, afternoon,      amazonSpawns, LevelCutscene::None,  false, gateColumn, gateRow},
    {5,            rocksTrack,  55, cave,           caveSpawns,   LevelCutscene::None,  false, gateColumn, gateRow},
    {6,            secondTrack, 55, penumbra,       castleSpawns, LevelCutscene::None,  false, gateColumn, gateRow},
    {7,            rocksTrack,  65, bloodyPenumbra, castleSpawns, LevelCutscene::None,  false, gateColumn, gateRow},
    {8,            secondTrack, 55, woods,          woodsSpawns,  LevelCutscene::None,  false, gateColumn, gateRow},
    {creditsLevel, rocksTrack,  65, woods,          woodsSpawns,  LevelCutscene::None,  false, gateColumn, gateRow},
};
// A number with no level of its own: set up like any other level, so nothing reads a missing row.
const LevelInfo otherLevel =
    {0,            secondTrack, 55, woods,          woodsSpawns,  LevelCutscene::None,  false, gateColumn, gateRow};
// clang-format on

}  // namespace

// Returns the address of the row in the table itself, which is why the loop goes by reference.
// creditsLevel is found like any other number; 0 and 9 have no row and give null.
const LevelInfo* findLevel(int number)
{
    for (const LevelInfo& level : levels)
        if (level.number == number)
            return &level;
    return nullptr;
}

// The credits have a row too, so they must be ruled out by number before the search. Level 7 is
// open to every game, level 8 only with cheats, and level 9 to none, cheats or not.
bool levelOpenTo(int level, bool cheatsUsed)
{
    return level != creditsLevel && findLevel(level) && (level <= lastCampaignLevel || cheatsUsed);
}

const LevelInfo& levelInfo(int level, bool creditsMode)
{
    const LevelInfo* row = findLevel(creditsMode ? creditsLevel : level);
    // Both choices are lasting objects of the same type, so this binds to the row itself and not
    // to a temporary. The fallback keeps its number 0, so the number asked for cannot be read back
    // from it.
    return row ? *row : otherLevel;
}

std::string levelFileName(int level, bool creditsMode)
{
    // The flag alone picks the credits file: creditsLevel passed without it would give
    // "level-1.lvl". The table is not consulted, so a number without a row gets a name as well.
    return creditsMode ? "credits.lvl" : "level" + std::to_string(level) + ".lvl";
}
