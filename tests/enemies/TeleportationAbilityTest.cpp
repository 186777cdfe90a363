/*
 * Checks which teleporter place a TeleportationAbility jumps to and when it stays put. Each case
 * builds a world holding the hero's start and some places, calls teleportNearPlayer() and reads
 * the position back. The world has to be made first, because the places are taken from its map.
 */
#include "enemies/TeleportationAbility.h"

#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {

class Blinker : public TeleportationAbility {
public:
    void setupStats() override {}
};

const std::vector<std::string> field = {"          ", "          ", "          ", "FFFFFFFFFF"};

class TeleportationAbilityTest : public WorldTest {};

MapEntity teleporter(float x, float y)
{
    return MapEntity{x, y, 2, 12};
}

}  // namespace

TEST_F(TeleportationAbilityTest, TeleportingGoesToThePlaceNearestTheHeroTheFirstOfEqualsWinning)
{
    struct Row {
        const char* name;
        std::vector<MapEntity> places;
        // Distances count from the hero's start at (300, 100), not from the blinker at (50, 50).
        // In the first row they are 300, about 71 and 100, so (350, 150) wins.
        sf::Vector2f expected;
    } const rows[] = {
        {"nearest", {teleporter(600, 100), teleporter(350, 150), teleporter(200, 100)}, {350, 150}},
        {"equals: the first in the file", {teleporter(400, 100), teleporter(200, 100)}, {400, 100}},
        {"equals the other way round", {teleporter(200, 100), teleporter(400, 100)}, {200, 100}},
        {"the place it stands on", {teleporter(50, 50), teleporter(600, 190)}, {50, 50}},
        {"only special 12 counts", {{300, 180, 0, 12}, {300, 180, 2, 13}, teleporter(600, 50)}, {600, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<MapEntity> entities = row.places;
        entities.push_back(startAt(300, 100));
        makeWorld(field, entities);
        Blinker blinker;
        blinker.x = 50, blinker.y = 50;
        blinker.vx = 3;
        blinker.teleportNearPlayer();
        EXPECT_EQ(blinker.x, row.expected.x);
        EXPECT_EQ(blinker.y, row.expected.y);
        EXPECT_EQ(blinker.vx, 3);
    }
}

TEST_F(TeleportationAbilityTest, TeleportingNeedsPlacesAndALivingHero)
{
    makeWorld(field, {startAt(300, 100)});
    Blinker blinker;
    blinker.x = 50, blinker.y = 60;
    blinker.teleportNearPlayer();
    EXPECT_EQ(blinker.x, 50);
    EXPECT_EQ(blinker.y, 60);
    // The flag is set although nothing was found, so an empty result is remembered too.
    EXPECT_TRUE(blinker.locationsCollected);
    // The places are read once; a place added afterwards is never seen.
    world->map().entities().push_back(teleporter(300, 100));
    blinker.teleportNearPlayer();
    EXPECT_EQ(blinker.x, 50);

    makeWorld(field, {startAt(300, 100), teleporter(300, 100)});
    Blinker other;
    other.x = 50, other.y = 60;
    world->hero().dead = true;
    // A dead hero only holds the jump back: the same object jumps below once the hero lives again.
    other.teleportNearPlayer();
    EXPECT_EQ(other.x, 50);
    world->hero().dead = false;
    other.teleportNearPlayer();
    EXPECT_EQ(other.x, 300);
}
