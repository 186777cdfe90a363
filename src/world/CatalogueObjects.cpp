// The game's objects behind the catalogue's numbers: one maker per row of the shared table.
#include "enemies/DarkGuild.h"
#include "enemies/MeleeEnemies.h"
#include "map/Catalogue.h"
#include "world/World.h"

namespace {

template <typename Kind, typename Base>
std::unique_ptr<Base> make()
{
    return std::make_unique<Kind>();
}

struct ObjectMakers {
    std::unique_ptr<Enemy> (*enemy)();
    std::unique_ptr<PowerUp> (*powerUp)();
};

// clang-format off
const std::array<ObjectMakers, catalogueSize> makers = {{
    /* BadBrother               */ {make<BadBrother, Enemy>,       nullptr},
    /* Longmoan                 */ {make<Longmoan, Enemy>,         nullptr},
    /* Skarvel                  */ {make<Skarvel, Enemy>,          nullptr},
    /* Cigars                   */ {nullptr, make<PowerUpCigars, PowerUp>},
    /* Ale                      */ {nullptr, make<PowerUpAle, PowerUp>},
    /* FireBlaster              */ {nullptr, make<PowerUpFireBlaster, PowerUp>},
    /* Bitter                   */ {make<Bitter, Enemy>,           nullptr},
    /* GoldenBitter             */ {make<GoldenBitter, Enemy>,     nullptr},
    /* Smoker                   */ {nullptr, make<PowerUpSmoker, PowerUp>},
    /* StartPosition            */ {nullptr, nullptr},
    /* AmazonGirl               */ {make<AmazonGirl, Enemy>,       nullptr},
    /* DarkGuild                */ {make<DarkGuild, Enemy>,        nullptr},
    /* BossTeleporterLocation   */ {nullptr, nullptr},
    /* EnemySpawnLocation       */ {nullptr, nullptr},
    /* BossPowerUpSpawnLocation */ {nullptr, nullptr},
    /* Cannon                   */ {nullptr, make<PowerUpCannon, PowerUp>},
    /* DeathSpreader            */ {nullptr, make<PowerUpDeathSpreader, PowerUp>},
    /* Keg                      */ {nullptr, make<PowerUpKeg, PowerUp>},
    /* ExplosiveBarrel          */ {nullptr, nullptr},
    /* WoodsExit                */ {nullptr, nullptr},
    /* CaveExit                 */ {nullptr, nullptr},
    /* CastleExit               */ {nullptr, nullptr},
    /* BossGateMark             */ {nullptr, nullptr},
}};
// clang-format on

}  // namespace

std::unique_ptr<Enemy> makeEnemy(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    return entry && entry->role == PlacedRole::Enemy ? makers[what].enemy() : nullptr;
}

std::unique_ptr<Enemy> makeRandomEnemy(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    return entry && entry->randomSpawn ? makeEnemy(what) : nullptr;
}

std::unique_ptr<PowerUp> makePowerUp(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    return entry && entry->role == PlacedRole::PowerUp ? makers[what].powerUp() : nullptr;
}
