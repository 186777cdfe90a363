// The game's objects behind the catalogue's numbers, made from the rows that name those numbers.
#include "actors/PowerUps.h"
#include "enemies/EnemyKinds.h"
#include "map/Catalogue.h"
#include "world/World.h"

// Turns a catalogue number into a new enemy or power-up that the caller owns. The number's entry
// must have the matching role before the row under that number names the kind; if either lookup
// fails, the result is null.
std::unique_ptr<Enemy> makeEnemy(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    if (!entry || entry->role != PlacedRole::Enemy)
        return nullptr;
    const EnemyRow* row = placedEnemyRow(what);
    return row ? row->make(row->kind) : nullptr;
}

std::unique_ptr<Enemy> makeRandomEnemy(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    // makeEnemy repeats the lookup and its role check, so randomSpawn alone never yields an enemy.
    return entry && entry->randomSpawn ? makeEnemy(what) : nullptr;
}

std::unique_ptr<PowerUp> makePowerUp(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    if (!entry || entry->role != PlacedRole::PowerUp)
        return nullptr;
    const PowerUpStats* row = powerUpStats(what);
    return row ? std::make_unique<TablePowerUp>(row->kind) : nullptr;
}
