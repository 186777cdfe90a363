/*
 * Mixes the simulation into one 64-bit number, a byte at a time. Every overload of add ends in the
 * 32-bit one, and simulationHash feeds it the hero, the lists, the counters and the random stream
 * in a fixed order. The order is part of the result: swapping two calls changes every hash.
 */
#include "world/StateHash.h"

#include "app/Random.h"
#include "world/World.h"

#include <bit>

void StateHash::add(std::uint32_t value)
{
    // Lowest byte first by shifting, so the machine's byte order does not matter.
    for (int i = 0; i < 4; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xFF;
        hash_ *= 1099511628211ULL;
    }
}

void StateHash::add(std::uint64_t value)
{
    add(static_cast<std::uint32_t>(value));
    add(static_cast<std::uint32_t>(value >> 32));
}

void StateHash::add(float value)
{
    // The bits count, not the value: 0.0 and -0.0 compare equal but hash differently.
    add(std::bit_cast<std::uint32_t>(value));
}

void StateHash::add(const Entity& entity)
{
    for (float value : {entity.x, entity.y, entity.vx, entity.vy, entity.rotation})
        add(value);
    add(static_cast<std::uint32_t>(entity.dead) | static_cast<std::uint32_t>(entity.resting) << 1);
}

namespace {

template <typename List>
void addList(StateHash& hash, const List& list)
{
    // The length marks where a list ends; without it, an entity moved between neighbouring lists
    // could go unnoticed.
    hash.add(static_cast<std::uint32_t>(list.size()));
    for (const auto& entity : list)
        hash.add(*entity);
}

}  // namespace

std::uint64_t simulationHash(const World& world, const RandomStream& random)
{
    StateHash hash;
    const Player& hero = *world.player_;
    hash.add(hero);
    hash.add(hero.health);
    hash.add(hero.invulnerable);
    hash.add(hero.fireCooldown);
    const Weapon& weapon = *hero.currentWeapon;
    hash.add(static_cast<std::int32_t>(weapon.kind()));
    hash.add(weapon.ammo);

    hash.add(static_cast<std::uint32_t>(world.enemies_.size()));
    // Not addList, since health and alertness count here too.
    for (const auto& enemy : world.enemies_) {
        hash.add(*enemy);
        hash.add(enemy->health);
        hash.add(enemy->alerted);
    }
    addList(hash, world.bullets_);
    addList(hash, world.particles_);
    addList(hash, world.powerUps_);
    addList(hash, world.barrels_);
    hash.add(world.spawnTimer_);
    hash.add(world.spawnCounter_);
    hash.add(world.randomSpawning_);

    const LevelStats& stats = world.stats();
    hash.add(stats.kills);
    hash.add(stats.shots);
    hash.add(stats.hits);
    hash.add(stats.score);
    hash.add(stats.damageDealt);
    hash.add(stats.damageTaken);

    hash.add(random.seedValue());
    hash.add(random.draws());
    return hash.value();
}
