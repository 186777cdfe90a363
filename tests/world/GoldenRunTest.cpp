// One strong test of the whole simulation: level 1 played by a script for a fixed number of
// frames with a fixed seed, every entity's state hashed. Any change to movement, collision,
// enemies, weapons, spawning or the random draws shows up as a different hash. When a
// change is intended, check it in play and pin the new value.
#include "app/Globals.h"
#include "app/LevelTable.h"
#include "app/Random.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/StateHash.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST_F(WorldTest, AScriptedRunOfTheFirstLevelAlwaysEndsInTheSameState)
{
    std::filesystem::copy_file(std::filesystem::path(VARROK_DATA_DIR) / "level1.lvl", dir.path() / "level1.lvl");
    Random::seed(20091130);
    world = std::make_unique<World>("level1.lvl");
    currentWorld = world.get();
    world->setSpawnKinds(levelInfo(1, false).spawnKinds);
    Player& hero = world->hero();
    hero.health = 1000;

    StateHash hash;
    for (int frame = 0; frame < 1500; ++frame) {
        // Runs right, jumps every second, fires at a point ahead, and picks up a cannon midway.
        hero.input = InputRight | (frame % 60 < 2 ? InputJump : 0) | (frame % 3 ? InputFire : 0);
        hero.setTarget(hero.x + 250, hero.y - 60 + (frame % 40));
        if (frame == 700)
            hero.setWeapon(makeWeapon(WeaponKind::Cannon));
        world->frame();
        if (frame % 100 == 99)
            hash.add(simulationHash(*world, Random::stream()));
    }
    std::cout << "kills " << world->stats().kills << ", shots " << world->stats().shots << ", hero at " << hero.x << ", "
              << hero.y << ", health " << hero.health << ", enemies " << world->enemies().size() << std::endl;
    EXPECT_EQ(hash.value(), 7657959200594391909ULL) << hash.value();
    currentWorld = nullptr;
    world.reset();
}
