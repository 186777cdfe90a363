// One strong test of the whole simulation: level 1 played by a script for a fixed number of
// frames with a fixed seed, every entity's state hashed. Any change to movement, collision,
// enemies, weapons, spawning or the random draws shows up as a different hash. When a
// change is intended, check it in play and pin the new value.
#include "app/Globals.h"
#include "app/Random.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

class StateHash {
public:
    void add(float value) { add(std::bit_cast<std::uint32_t>(value)); }
    void add(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211ULL;
        }
    }
    void add(const Entity& entity)
    {
        for (float value : {entity.x, entity.y, entity.vx, entity.vy, entity.rotation})
            add(value);
        add(static_cast<std::uint32_t>(entity.dead) | static_cast<std::uint32_t>(entity.resting) << 1);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

TEST_F(WorldTest, AScriptedRunOfTheFirstLevelAlwaysEndsInTheSameState)
{
    std::filesystem::copy_file(std::filesystem::path(VARROK_DATA_DIR) / "level1.lvl", dir.path() / "level1.lvl");
    Random::seed(20091130);
    world = std::make_unique<World>("level1.lvl");
    currentWorld = world.get();
    world->setLevelSpawnKinds(1);
    Player& hero = *world->player_;
    hero.health = 1000;

    StateHash hash;
    for (int frame = 0; frame < 1500; ++frame) {
        // Runs right, jumps every second, fires at a point ahead, and picks up a cannon midway.
        hero.input = InputRight | (frame % 60 < 2 ? InputJump : 0) | (frame % 3 ? InputFire : 0);
        hero.setTarget(hero.x + 250, hero.y - 60 + (frame % 40));
        if (frame == 700)
            hero.setWeapon(makeWeapon(WeaponKind::Cannon));
        // Whether a line is still playing depends on the wall clock, and an unfinished line
        // skips the next one's random draws; a silent hero keeps the run the same on any machine.
        hero.voice.Stop();
        world->frame();
        if (frame % 100 == 99) {
            hash.add(hero);
            for (const auto& list : {&world->enemies_})
                for (const auto& enemy : *list)
                    hash.add(*enemy), hash.add(enemy->health);
            for (const auto& bullet : world->bullets_)
                hash.add(*bullet);
            for (const auto& particle : world->particles_)
                hash.add(*particle);
            for (const auto& item : world->powerUps_)
                hash.add(*item);
            for (const auto& barrel : world->miscEnts_)
                hash.add(*barrel);
        }
    }
    hash.add(static_cast<std::uint32_t>(theHud->kills_));
    hash.add(static_cast<std::uint32_t>(theHud->shots_));
    hash.add(static_cast<std::uint32_t>(theHud->hits_));
    hash.add(static_cast<std::uint32_t>(theHud->score_));
    hash.add(theHud->damageTaken_);
    std::cout << "kills " << theHud->kills_ << ", shots " << theHud->shots_ << ", hero at " << hero.x << ", "
              << hero.y << ", health " << hero.health << ", enemies " << world->enemies_.size() << std::endl;
    EXPECT_EQ(hash.value(), 16538318366906037873ULL) << hash.value();
    currentWorld = nullptr;
    world.reset();
}
