/*
 * Checks the weapons, pick-ups, barrels and particles against their tables and by their effect on
 * a World. Firing a weapon adds bullets straight to the current World, so the tests call fire()
 * without running frames and read the bullet list, in the order the shots were added. Picking up
 * calls collide() on the hero directly, and particles are stepped by hand with frame(). Only the
 * hanging pick-up and the barrel chain need whole World frames.
 */
#include "actors/Weapons.h"

#include "actors/ExplosiveBarrel.h"
#include "actors/KindTable.h"
#include "actors/Particles.h"
#include "actors/PowerUps.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"
#include "world/WorldInternals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::vector<std::string> field = {"            ", "            ", "            ", "FFFFFFFFFFFF"};

class ArsenalTest : public WorldTest {
protected:
    // No settling frames are run here; tests whose numbers depend on a still hero set his velocity
    // to 0 themselves.
    ArsenalTest()
    {
        makeWorld(field, {startAt(64, 191.97f)});
    }

    Player& hero() { return world->hero(); }
};

// The factor is 180 / pi. As y grows downwards, 90 degrees points straight down and negative
// angles point up.
float degrees(const Entity& bullet)
{
    return std::atan2(bullet.vy, bullet.vx) * 57.29578f;
}

}  // namespace

TEST(WeaponTable, EveryWeaponRowMatchesItsKind)
{
    // Both arrays are indexed by the kind's number, so reordering the kinds or the rows fails
    // here. An ammo of -1 means the weapon never runs out.
    const int ammo[] = {-1, 50, 10, 5, 50};
    const int delays[] = {6, 3, 30, 60, 5};
    for (int kind = 0; kind < 5; ++kind) {
        const WeaponStats& row = weaponStats(static_cast<WeaponKind>(kind));
        EXPECT_EQ(static_cast<int>(row.kind), kind);
        EXPECT_EQ(row.ammo, ammo[kind]);
        EXPECT_EQ(row.fireDelay, delays[kind]);
    }
}

TEST(PowerUpTable, RowsStandInTheOrderOfTheirKindAndEachPlacesACataloguePickUp)
{
    EXPECT_TRUE(rowsInKindOrder(powerUpRows()));
    // DeathSpreader is the last kind, so its number plus one is the count of rows. A kind added
    // after it has to take its place in this line.
    EXPECT_EQ(powerUpRows().size(), static_cast<std::size_t>(PowerUpKind::DeathSpreader) + 1);
    for (const PowerUpStats& row : powerUpRows()) {
        SCOPED_TRACE(row.text);
        const CatalogueEntry* entry = catalogueEntry(row.what);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role, PlacedRole::PowerUp);
        // Compares addresses: the lookup must return the table's own row. Two rows sharing the
        // same what would fail, as the lookup can return only one of them.
        EXPECT_EQ(powerUpStats(row.what), &row);
    }
    EXPECT_EQ(powerUpStats(WhatBadBrother), nullptr);
}

TEST_F(ArsenalTest, ThePlasmaGunNeverRunsOutAndAnEmptyWeaponDoesNothing)
{
    auto plasma = makeWeapon(WeaponKind::Plasma);
    for (int shot = 0; shot < 20; ++shot)
        plasma->fire({100, 100}, {200, 100});
    EXPECT_EQ(plasma->ammo, -1);
    EXPECT_EQ(world->bullets().size(), 20u);

    auto blaster = makeWeapon(WeaponKind::FireBlaster);
    blaster->ammo = 0;
    // The return value 0 tells the caller that nothing was fired, and the bullet count stays at
    // 20.
    EXPECT_EQ(blaster->fire({100, 100}, {200, 100}), 0);
    EXPECT_EQ(world->bullets().size(), 20u);
}

TEST_F(ArsenalTest, TheDeathSpreaderFansThreeRedShotsTwentyDegreesWide)
{
    hero().vx = 0, hero().vy = 0;
    makeWeapon(WeaponKind::DeathSpreader)->fire({100, 100}, {100, 300});  // straight down: 90 degrees
    ASSERT_EQ(world->bullets().size(), 3u);
    // The shots are 10 degrees apart around the aim and are added from the lowest angle to the
    // highest; the loop relies on that order.
    const float expected[] = {80, 90, 100};
    int i = 0;
    for (auto& bullet : world->bullets()) {
        EXPECT_NEAR(degrees(*bullet), expected[i++], 1e-3);
        EXPECT_EQ(bullet->sprite.getColor(), sf::Color::Red);
    }
    // The first fan has to go, or front() would still be its 80 degree shot.
    WorldInternals::bullets(*world).clear();
    makeWeapon(WeaponKind::DeathSpreader)->fire({100, 100}, {100, 100});  // no aim: around 0 degrees
    EXPECT_NEAR(degrees(*world->bullets().front()), -10, 1e-3);
}

TEST_F(ArsenalTest, TheSmokerPlacesItsPlumeAndThreeHitSquaresAlongTheAim)
{
    hero().vx = 0, hero().vy = 0;
    makeWeapon(WeaponKind::Smoker)->fire({100, 100}, {300, 100});
    ASSERT_EQ(world->bullets().size(), 4u);
    // Distances from the muzzle at 100 are 33, 33, 76 and 167, in the order the pieces are added.
    const float xs[] = {133, 133, 176, 267};
    int segment = 0;
    for (auto& bullet : world->bullets()) {
        EXPECT_FLOAT_EQ(bullet->x, xs[segment]);
        EXPECT_FLOAT_EQ(bullet->y, 100);
        EXPECT_TRUE(bullet->resting);
        ++segment;
    }
}

TEST_F(ArsenalTest, PickUpsHealUpToTheirCapOrArm)
{
    struct Row {
        const char* name;
        PowerUpKind kind;
        float health;
        bool taken;
        float healthAfter;
    };
    // Ale at 95 would reach 120 and is cut to its cap of 100. At or above the cap a pick-up stays
    // where it is, and the keg at 120 must not pull health down to the cap either.
    const Row rows[] = {
        {"ale at full health stays", PowerUpKind::Ale, 100, false, 100},
        {"keg above full health stays", PowerUpKind::Keg, 120, false, 120},
        {"ale at 95 tops up to 100", PowerUpKind::Ale, 95, true, 100},
        {"keg at 30 gives 60", PowerUpKind::Keg, 30, true, 90},
        {"a cigar goes past 100", PowerUpKind::Cigars, 95, true, 105},
        {"a weapon is always taken", PowerUpKind::Cannon, 100, true, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one hero, so his health is set afresh for each. The weapon row stands
        // last because the checks after the loop read his weapon and the newest particle.
        hero().health = row.health;
        TablePowerUp pickUp(row.kind);
        pickUp.collide(hero());
        EXPECT_EQ(pickUp.dead, row.taken);
        EXPECT_EQ(hero().health, row.healthAfter);
    }
    EXPECT_EQ(hero().weapon().kind(), WeaponKind::Cannon);
    auto* text = dynamic_cast<TextParticle*>(world->particles().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text.getString(), "Cannon");
    EXPECT_EQ(std::string(powerUpStats(PowerUpKind::DeathSpreader).text), "Death\nSpreader");
}

TEST_F(ArsenalTest, APowerUpPlacedInTheGroundHangsThirtyPixelsAbove)
{
    auto ale = std::make_unique<TablePowerUp>(PowerUpKind::Ale);
    // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
    // object where it is, so the reference stays good.
    PowerUp& hanging = *ale;
    ale->x = 300, ale->y = 200;  // inside the floor row
    WorldInternals::powerUps(*world).push_back(std::move(ale));
    world->frame();
    EXPECT_TRUE(hanging.resting);
    // The floor's top at 192, less the gap of 0.03 and the 30 pixels, gives 161.97.
    EXPECT_NEAR(hanging.y, 192 - 0.03f - 30, 1e-3);
}

TEST_F(ArsenalTest, ABarrelBlownUpSetsOffItsNeighbour)
{
    // The first two barrels are 60 pixels apart and the third is 240 further on. The shot starts
    // 20 pixels left of the first, so the second can go up only through the first one's blasts.
    world->addBarrel(std::make_unique<ExplosiveBarrel>(400, 160));
    world->addBarrel(std::make_unique<ExplosiveBarrel>(460, 160));
    world->addBarrel(std::make_unique<ExplosiveBarrel>(700, 160));  // too far to catch
    hero().vx = 0, hero().vy = 0;
    world->addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(380, 150), sf::Vector2f(500, 150)));
    for (int frame = 0; frame < 5; ++frame)
        world->frame();
    int standing = 0;
    // Counting the barrels not yet dead works whether or not the World has already removed the
    // blown ones from its list.
    for (auto& barrel : world->barrels())
        standing += !barrel->dead;
    EXPECT_EQ(standing, 1);
    // Two barrels make thirty blasts; the lower bound leaves room for some that are gone after
    // five frames.
    EXPECT_GE(world->bullets().size(), 20u);  // fifteen blasts from each
}

TEST_F(ArsenalTest, GoreBurstsScoreWhatTheyMakeAndShrinkingGoreStopsAboveZero)
{
    goreBurst(hero(), 100, 100, 0, -1, 0);
    EXPECT_EQ(world->particles().size(), 50u);
    // One point for each of the 50 particles.
    EXPECT_EQ(world->stats().score, 50);

    GoreParticle gore(100, 100, 0, 0, 0, 0, loadImage("./images/particles/bone.png"), -0.4f);
    for (int frame = 0; frame < 5; ++frame)
        gore.frame();
    gore.placeSprite();
    // Shrinking stops at the last size above zero: another step of 0.4 from 0.2 would give -0.2
    // and turn the sprite over.
    EXPECT_FLOAT_EQ(gore.sprite.getScale().x, 0.2f);
}

// Gore grows by a step every frame but is sized only when drawn: a particle drawn after many
// frames has taken each frame's step in turn, as one drawn every frame has, to the last bit.
TEST_F(ArsenalTest, GoreDrawnNowAndThenIsSizedAsGoreDrawnEveryFrame)
{
    const Picture& bone = loadImage("./images/particles/bone.png");
    // One growing and two shrinking steps. Multiplying the step by the number of frames would
    // round differently from adding it each time, hence the exact comparison below.
    for (const float growth : {0.0137f, -0.031f, -0.4f}) {
        SCOPED_TRACE(growth);
        GoreParticle everyFrame(100, 100, 0, 0, 0, 0, bone, growth);
        GoreParticle nowAndThen(100, 100, 0, 0, 0, 0, bone, growth);
        for (int frame = 1; frame <= 47; ++frame) {
            everyFrame.frame();
            everyFrame.placeSprite();
            nowAndThen.frame();
            // The first draw has 11 steps to catch up on and the second the 36 since then.
            if (frame == 11 || frame == 47)
                nowAndThen.placeSprite();
        }
        EXPECT_EQ(nowAndThen.sprite.getScale(), everyFrame.sprite.getScale());
        EXPECT_GT(everyFrame.sprite.getScale().x, 0);
    }
}

TEST_F(ArsenalTest, AFloatingTextLivesItsLifetimeWithItsShadowBelowLeft)
{
    TextParticle text("Ale (+25)", 90, sf::Color::Blue, 100, 100);
    // A lifetime of 90 means 90 updates survived; the 91st ends it.
    for (int update = 0; update < 90; ++update) {
        text.frame();
        ASSERT_FALSE(text.dead);
    }
    text.frame();
    EXPECT_TRUE(text.dead);
    EXPECT_EQ(text.shadow.getPosition(), text.text.getPosition() + sf::Vector2f(-2, 2));
}
