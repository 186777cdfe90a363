// The tests' and the benchmarks' way into a World: laying out a scene entity by entity and
// reading or setting the counters that no entity may touch. The game never includes it.
#pragma once

#include "world/World.h"

struct WorldInternals {
    static EntityList<Bullet>& bullets(World& world) { return world.bullets_; }
    static EntityList<Entity>& particles(World& world) { return world.particles_; }
    static EntityList<Enemy>& enemies(World& world) { return world.enemies_; }
    static EntityList<PowerUp>& powerUps(World& world) { return world.powerUps_; }
    static EntityList<CollidableEntity>& barrels(World& world) { return world.barrels_; }
    static std::int32_t& spawnTimer(World& world) { return world.spawnTimer_; }
    static std::uint32_t& spawnCounter(World& world) { return world.spawnCounter_; }
};
