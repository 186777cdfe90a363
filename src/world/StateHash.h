// A fingerprint of a running level's simulation: every entity's position, speed and health,
// the hero's weapon and ammunition, the list sizes, the level's counters and the simulation's
// random stream. Two runs that agree on it play on alike; it never reads the wall clock.
#pragma once

#include <cstdint>

class World;
class Entity;
class RandomStream;

class StateHash {
public:
    void add(std::uint32_t value);
    void add(std::int32_t value) { add(static_cast<std::uint32_t>(value)); }
    void add(std::uint64_t value);
    void add(float value);
    void add(bool value) { add(static_cast<std::uint32_t>(value)); }
    void add(const Entity& entity);

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;  // FNV-1a
};

std::uint64_t simulationHash(const World& world, const RandomStream& random);
