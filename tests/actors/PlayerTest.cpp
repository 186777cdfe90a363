/*
 * Drives the hero through whole World frames on a small flat level and checks how running,
 * jumping, shooting, damage and death come out. Each step stores the held inputs in the hero and
 * runs one frame, so a test reads its results after the World has moved everything, new bullets
 * included. Gun positions are valid only after a step with the target set, which is why the
 * shooting tests aim, step and then fire. The last test checks the choice of head image by date
 * and needs no World.
 */
#include "actors/Player.h"

#include "app/Globals.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The floor is the fourth row. With blocks of 64 pixels its top is at 192, and the hero stands
// 0.03 above it, at 191.97.
const std::vector<std::string> field = {"            ", "            ", "            ", "FFFFFFFFFFFF"};

class PlayerTest : public WorldTest {
protected:
    PlayerTest()
    {
        makeWorld(field, {startAt(320, 191.97f)});
        // A few frames to settle on the floor.
        for (int frame = 0; frame < 3; ++frame)
            step(0);
    }

    Player& hero() { return world->hero(); }

    // The input is replaced as a whole, so a key counts as held in the next frame only if it is
    // passed again.
    void step(int input)
    {
        hero().input = input;
        world->frame();
    }

    // Fires once at the target from a standing start and returns the shot made.
    Bullet* fireAt(float tx, float ty)
    {
        hero().setTarget(tx, ty);
        // The count is taken before the frame because a refused shot adds nothing, and back()
        // would then return an older bullet. The World owns the bullet returned, so the pointer is
        // good only while the bullet stays in its list.
        const std::size_t before = world->bullets().size();
        step(InputFire);
        return world->bullets().size() > before ? world->bullets().back().get() : nullptr;
    }
};

}  // namespace

TEST_F(PlayerTest, StandsOnTheFloorAndRunsRightWhenBothWaysAreHeld)
{
    EXPECT_NEAR(hero().y, 191.97f, 1e-3);
    EXPECT_FALSE(hero().inAir);
    step(InputLeft | InputRight);
    // About 3.33 pixels a frame to the right, the same way he faces: right wins over left.
    EXPECT_FLOAT_EQ(hero().vx, 10.0f / 3.0f);
    EXPECT_EQ(hero().facing, 1);
    step(InputLeft);
    EXPECT_EQ(hero().facing, 0);
    EXPECT_EQ(hero().currentAnimation, 1);
}

TEST_F(PlayerTest, JumpsOnceUntilHeLandsWithJumpReleasedAndKeepsHisFacingInTheAir)
{
    step(InputJump | InputRight);
    EXPECT_TRUE(hero().inAir);
    EXPECT_FLOAT_EQ(hero().vy, -20.0f / 3.0f);
    step(InputJump | InputLeft);
    EXPECT_EQ(hero().facing, 1);  // left in the air changes speed, not facing
    EXPECT_LT(hero().vx, 0);
    // Jump stays held well past the landing, so he never lands.
    for (int frame = 0; frame < 120; ++frame)
        step(InputJump);
    // He is at floor height yet still counts as in the air; it takes a frame without jump to land
    // him, and only then does a new press lift him again.
    EXPECT_TRUE(hero().inAir);
    EXPECT_NEAR(hero().y, 191.97f, 1e-3);
    step(0);
    EXPECT_FALSE(hero().inAir);
    step(InputJump);
    EXPECT_TRUE(hero().inAir);
}

TEST_F(PlayerTest, FiresFromTheMuzzleEverySixthFrameWithThePlasmaGun)
{
    hero().setTarget(600, 100);
    step(0);  // places the gun
    int shots = 0;
    for (int frame = 0; frame < 30; ++frame) {
        hero().setTarget(600, 100);
        const std::size_t before = world->bullets().size();
        step(InputFire);
        if (world->bullets().size() > before)
            ++shots;
    }
    // One shot every 6 frames makes 5 in 30. The World's own statistics must agree with the
    // bullets counted here.
    EXPECT_EQ(shots, 5);
    EXPECT_EQ(world->stats().shots, 5);
    EXPECT_EQ(hero().weapon().ammo, -1);
}

TEST_F(PlayerTest, ATargetOnTheGunFiresNothingAndACloseOneIsPushedOut)
{
    hero().setTarget(600, 100);
    step(0);
    const sf::Vector2f gun = hero().gunSprite.getPosition();
    // The muzzle is the gun's position plus the hero's velocity, 2 pixels further down. A target
    // exactly there leaves no direction to fire in, and the refused shot must not start the
    // cooldown.
    EXPECT_EQ(fireAt(gun.x + hero().vx, gun.y + hero().vy + 2), nullptr);
    EXPECT_EQ(hero().fireCooldown, 0);

    // A target 10 pixels away: the shot starts 22 out and still flies outward.
    hero().setTarget(hero().x + 100, hero().y - 47);
    step(0);
    // Worked out after the step, since the frame places the gun for the new target.
    const sf::Vector2f start(hero().gunSprite.getPosition().x + hero().vx, hero().gunSprite.getPosition().y + hero().vy + 2);
    Bullet* shot = fireAt(start.x + 10, start.y);
    ASSERT_NE(shot, nullptr);
    // Made at the muzzle, then moved once by the World in the same frame.
    EXPECT_NEAR(shot->x - shot->vx, start.x + 22, 1e-3);
    EXPECT_NEAR(shot->y - shot->vy, start.y, 1e-3);
    EXPECT_FLOAT_EQ(shot->vx, 50.0f / 3.0f);
}

TEST_F(PlayerTest, TheLastShotOfAWeaponSwitchesBackToThePlasmaGun)
{
    hero().setWeapon(makeWeapon(WeaponKind::Cannon));
    hero().weapon().ammo = 1;
    hero().setTarget(600, 100);
    step(0);
    ASSERT_NE(fireAt(600, 100), nullptr);
    EXPECT_EQ(hero().weapon().kind(), WeaponKind::Plasma);
    // The 6 is the plasma gun's delay: the cooldown comes from the weapon he holds after the
    // switch, not from the cannon that fired.
    EXPECT_EQ(hero().fireCooldown, 6);
    EXPECT_EQ(world->bullets().size(), 9u);  // the ball and eight blasts
}

TEST_F(PlayerTest, WeaponsOfTheSameKindPoolTheirAmmunition)
{
    hero().setWeapon(makeWeapon(WeaponKind::Smoker));
    hero().weapon().ammo = 3;
    hero().setWeapon(makeWeapon(WeaponKind::Smoker));
    // The 3 left plus the 10 of a new smoker. A weapon of another kind replaces the old one and
    // starts with its own 50.
    EXPECT_EQ(hero().weapon().ammo, 13);
    hero().setWeapon(makeWeapon(WeaponKind::FireBlaster));
    EXPECT_EQ(hero().weapon().ammo, 50);
}

TEST_F(PlayerTest, HitsCostHealthThenThreeSecondsOfBlinkingSafety)
{
    hero().takeDamage(30);
    EXPECT_EQ(hero().health, 70);
    // 180 frames are three seconds at 60 frames a second. The second hit falls within them and
    // costs nothing.
    EXPECT_EQ(hero().invulnerable, 180);
    hero().takeDamage(30);
    EXPECT_EQ(hero().health, 70);
    for (int frame = 0; frame < 180; ++frame)
        step(0);
    EXPECT_EQ(hero().invulnerable, 0);
    hero().takeDamage(70);  // exactly 0 still starts the safety time
    EXPECT_EQ(hero().health, 0);
    EXPECT_EQ(hero().invulnerable, 180);
    step(0);
    // The hit itself leaves him at 0 health; the next frame marks him dead. From then on
    // getPlayer() gives null, while hero() still reaches him.
    EXPECT_TRUE(hero().dead);
    EXPECT_EQ(world->getPlayer(), nullptr);
}

TEST_F(PlayerTest, ExplodingHidesHimAndScoresNothing)
{
    hero().explode();
    EXPECT_TRUE(hero().hidden);
    EXPECT_EQ(world->particles().size(), 300u);
    EXPECT_EQ(world->stats().score, 0);
}

TEST(PlayerHead, TheSecondOfJanuaryHasItsOwnHead)
{
    // The month comes first. The other two calls each change one number, so a check of the day or
    // the month alone would fail.
    EXPECT_STREQ(headImagePath(1, 2), "./images/actors/thevarrok/something");
    EXPECT_STREQ(headImagePath(1, 3), "./images/actors/thevarrok/head.png");
    EXPECT_STREQ(headImagePath(2, 2), "./images/actors/thevarrok/head.png");
}
