#include "enemies/DarkGuild.h"
#include "enemies/MeleeEnemies.h"
#include "world/World.h"

namespace {

template <typename Kind>
std::unique_ptr<Enemy> make()
{
    return std::make_unique<Kind>();
}

struct EnemyEntry {
    int what;  // catalogue number
    std::unique_ptr<Enemy> (*create)();
    bool randomSpawn;
};

// The enemies of the map catalogue. random: may come from the timed spawns behind the hero.
// what  kind                   random
const EnemyEntry enemyEntries[] = {
    {0,  make<BadBrother>,      true},
    {1,  make<Longmoan>,        true},
    {2,  make<Skarvel>,         true},
    {6,  make<Bitter>,          true},
    {7,  make<GoldenBitter>,    true},
    {10, make<AmazonGirl>,      true},
    {11, make<DarkGuild>,       false},  // placed by the level designer only
};

const EnemyEntry* findEntry(int what)
{
    for (const EnemyEntry& entry : enemyEntries)
        if (entry.what == what)
            return &entry;
    return nullptr;
}

}  // namespace

std::unique_ptr<Enemy> makeEnemy(int what)
{
    const EnemyEntry* entry = findEntry(what);
    return entry ? entry->create() : nullptr;
}

std::unique_ptr<Enemy> makeRandomEnemy(int what)
{
    const EnemyEntry* entry = findEntry(what);
    return entry && entry->randomSpawn ? entry->create() : nullptr;
}
