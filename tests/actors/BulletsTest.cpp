/*
 * Checks bullets, smoke, cannon balls and explosions against worked-out numbers. Most tests build
 * their objects on the stack and call frame(), collide() or onWorldCollision() themselves, so
 * nothing moves or meets unless the test says so. The fixture's world supplies the hero and the
 * statistics that hits are counted in. Several tests carry state from one block to the next, so
 * the order of their steps matters.
 */
#include "actors/Bullets.h"
#include "actors/Explosion.h"
#include "actors/ExplosionPictures.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {

// An enemy that only records what the bullets did to it.
class Target : public Enemy {
public:
    Target()
    {
        // Enough to outlive one plasma hit (75) or smoke hit (875), while a cannon ball's 1000
        // takes it exactly to 0.
        health = 1000;
        boxLeft = -20, boxTop = -60, boxRight = 20, boxBottom = 0;
        goreCount = 0;
        woundSounds.add(loadSoundBuffer("./sounds/bullets/fire_plasma.ogg"), 1, 1);
    }
    void setupStats() override {}
};

const std::vector<std::string> openField = {"          ", "          ", "          ", "FFFFFFFFFF"};

class BulletTest : public WorldTest {
protected:
    BulletTest()
    {
        makeWorld(openField, {startAt(64, 191.97f)});
    }
};

}  // namespace

TEST(BulletArithmetic, GrowInAndFadeOutTables)
{
    // The square of age / 6, but at least 0.05: age 1 would give 1/36, about 0.028, and is raised;
    // age 3 gives 9/36 = 0.25.
    const float growIn[] = {0.05f, 0.05f, 0.11111111f, 0.25f, 0.44444445f, 0.69444442f, 1.0f};
    for (int age = 0; age <= 6; ++age)
        EXPECT_FLOAT_EQ(bulletGrowIn(age), growIn[age]) << age;
    // 255 * lifetime / 6, rounded down: lifetime 1 gives 42.5, so 42.
    const int fadeOut[] = {0, 42, 85, 127, 170, 212, 255};
    for (int lifetime = 0; lifetime <= 6; ++lifetime)
        EXPECT_EQ(bulletFadeOut(lifetime), fadeOut[lifetime]) << lifetime;
    // Sixty updates make a second.
    EXPECT_EQ(framesFromSeconds(3), 180);
    EXPECT_EQ(framesFromSeconds(0.1f), 6);
    EXPECT_EQ(framesFromSeconds(0.15f), 9);
}

TEST_F(BulletTest, APlasmaShotLivesTwentyFiveUpdatesAndFadesOverTheLastSix)
{
    TableBullet bullet(BulletKind::Plasma, {100, 100}, {200, 100});
    EXPECT_FLOAT_EQ(bullet.vx, 50.0f / 3.0f);
    EXPECT_EQ(bullet.vy, 0);
    std::vector<int> alphas;
    for (int update = 1; update <= 25; ++update) {
        bullet.frame();
        ASSERT_FALSE(bullet.dead) << update;
        alphas.push_back(bullet.sprite.getColor().a);
    }
    // The 26th update is the one that kills it.
    bullet.frame();
    EXPECT_TRUE(bullet.dead);
    // Updates 19 to 25: the fade-out table read backwards from lifetime 6 to 0, so the last living
    // update is already fully transparent.
    EXPECT_EQ(std::vector<int>(alphas.end() - 7, alphas.end()), (std::vector<int>{255, 212, 170, 127, 85, 42, 0}));

    // Start and aim coincide, which leaves no direction; the speed must come out as 0, not as a
    // division by a zero length.
    TableBullet still(BulletKind::Plasma, {5, 5}, {5, 5});
    EXPECT_EQ(still.vx, 0);
    EXPECT_EQ(still.vy, 0);
}

TEST_F(BulletTest, BulletsHurtOnlyTheSideTheyAreMeantFor)
{
    Target enemy;
    Player& player = world->hero();
    TableBullet mine(BulletKind::Plasma, {0, 0}, {1, 0});
    EnemyBullet theirs({0, 0}, {1, 0}, loadImage("./images/bullets/plasma.png"), 1, 30, 10);

    // The wrong side first: neither the health nor the bullet may change, so both bullets are
    // still usable below.
    mine.collide(player);
    theirs.collide(enemy);
    EXPECT_FALSE(mine.dead);
    EXPECT_FALSE(theirs.dead);
    EXPECT_EQ(player.health, 100);
    EXPECT_EQ(enemy.health, 1000);

    mine.collide(enemy);
    EXPECT_TRUE(mine.dead);
    EXPECT_EQ(enemy.health, 925);
    EXPECT_EQ(world->stats().hits, 1);
    EXPECT_EQ(world->stats().damageDealt, 75);

    theirs.collide(player);
    EXPECT_TRUE(theirs.dead);
    EXPECT_EQ(player.health, 70);
    // Three seconds. The hero's frame() is not called here, so the time does not run down before
    // the next bullet.
    EXPECT_EQ(player.invulnerable, 180);
    EXPECT_EQ(world->stats().damageTaken, 30);

    // An invulnerable hero still uses the bullet up but takes nothing.
    EnemyBullet again({0, 0}, {1, 0}, loadImage("./images/bullets/plasma.png"), 1, 30, 10);
    again.collide(player);
    EXPECT_TRUE(again.dead);
    EXPECT_EQ(player.health, 70);
}

TEST_F(BulletTest, SmokeSegmentsHaveTheirBoxesAndOnlyThePlumeIsHarmless)
{
    const float halves[] = {13, 13, 30, 50};
    for (int segment = 0; segment < 4; ++segment) {
        BulletSmoke smoke(segment, {100, 100}, {101, 100});
        EXPECT_EQ(smoke.boxRight, halves[segment]);
        EXPECT_EQ(smoke.boxTop, -halves[segment]);
        EXPECT_TRUE(smoke.resting);
        EXPECT_EQ(smoke.harmless, segment == 0);
        // A fresh enemy for each segment, so the damage does not add up: 1000 - 875 = 125.
        Target enemy;
        smoke.collide(enemy);
        EXPECT_EQ(enemy.health, segment == 0 ? 1000 : 125) << segment;
    }
    try {
        // The valid segments are 0 to 3, so 4 is the first one refused.
        BulletSmoke bad(4, {0, 0}, {1, 0});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "FATAL ERROR: \"Invalid BulletSmoke Segment\"");
    }
}

TEST_F(BulletTest, CannonBallRollsReboundsAndHitsAgainAfterSixFrames)
{
    struct Row {
        const char* name;
        float vx;
        // What the map test hands over after the hit; a reported vx of 0 is what marks a wall, and
        // the rebound is then worked out from the ball's own vx before it.
        float reportedVx, reportedVy;
        float expectedVx;
    };
    const Row rows[] = {
        {"rolling on the floor loses 5%", 4, 4, 0, 3.8f},
        {"rolling slowly keeps at least 5/6", 0.85f, 0.85f, 0, 5.0f / 6.0f},
        {"at 5/6 or slower the map changes nothing", 0.8f, 0.8f, 0, 0.8f},
        {"a wall while falling bounces back at half speed", 4, 0, 2, -2},
        {"leftward, against a wall, rebounds to the right", -4, 0, 2, 2},
    };
    // The slow roll shows the lower limit: 0.85 * 0.95 = 0.8075 is below 5/6, so the ball is set
    // to 5/6.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BulletCannonBall ball({100, 100}, {200, 100});
        ball.vx = row.vx;
        ball.onWorldCollision(50, 60, row.reportedVx, row.reportedVy);
        EXPECT_EQ(ball.x, 50);
        EXPECT_EQ(ball.y, 60);
        EXPECT_EQ(ball.vy, row.reportedVy);
        EXPECT_FLOAT_EQ(ball.vx, row.expectedVx);
        EXPECT_FALSE(ball.dead);
    }

    BulletCannonBall ball({100, 100}, {200, 100});
    Target enemy;
    ball.collide(enemy);
    EXPECT_EQ(enemy.health, 0);
    EXPECT_FALSE(ball.dead);  // never used up by a hit
    // Raised so that a second hit of 1000 can be told from none.
    enemy.health = 5000;
    // A hit starts a pause: five frames later the ball still passes through, and after the sixth
    // it hurts again.
    for (int frame = 0; frame < 5; ++frame) {
        ball.frame();
        ball.collide(enemy);
    }
    EXPECT_EQ(enemy.health, 5000);
    ball.frame();
    ball.collide(enemy);
    EXPECT_EQ(enemy.health, 4000);

    // The length counts, about 1.56; the two parts added up would be 2.2 and over the limit.
    ball.vx = 1.1f, ball.vy = 1.1f;  // slower than 5/3 px per frame
    // Clearing the pause after each meeting leaves slowness as the only thing protecting the enemy
    // from the second pass on.
    for (int frame = 0; frame < 7; ++frame)
        ball.collide(enemy), ball.hitCooldown = 0;
    EXPECT_EQ(enemy.health, 4000);
}

TEST_F(BulletTest, ExplosionsStepTheirSixteenPictures)
{
    // A cannon blast of 0.1 s: frameStep 0, one picture per frame, dead by lifetime first.
    Explosion quick({100, 100}, 50, 0.1f, broadExplosionPicture(), 1);
    EXPECT_EQ(quick.lifetime, 6);
    // 6 frames shared among 16 pictures give 0 in whole numbers; the 45 of the slow blast give 2.
    EXPECT_EQ(quick.frameStep, 0);
    int updates = 0;
    // The cap ends the loop should the explosion never die.
    while (!quick.dead && updates < 100) {
        quick.frame();
        ++updates;
    }
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(quick.frameIndex, 7);

    // A barrel blast of 0.75 s: lifetime 45, frameStep 2, dead after 16 pictures of 2 frames.
    Explosion slow({100, 100}, 100, 0.75f, compactExplosionPicture(), 2);
    EXPECT_EQ(slow.frameStep, 2);
    EXPECT_FLOAT_EQ(slow.boxRight, 51.2f);
    updates = 0;
    while (!slow.dead && updates < 100) {
        slow.frame();
        ++updates;
        // Checked only while alive, as picture 16 would lie in a fifth row. The sheet is 4 by 4
        // cells of 64 pixels: picture 6 is at column 2, row 1, so at (128, 64).
        if (!slow.dead) {
            EXPECT_EQ(slow.sprite.getTextureRect(),
                      sf::IntRect(slow.frameIndex % 4 * 64, slow.frameIndex / 4 * 64, 64, 64));
        }
    }
    // 16 pictures of 2 frames are over before the lifetime of 45 is.
    EXPECT_EQ(updates, 32);
}

TEST_F(BulletTest, EachExplosionPictureIsChosenHalfTheTime)
{
    // A fixed seed repeats the same draws on every run, so the narrow tolerance below cannot fail
    // by chance now and then.
    Random::seed(31);
    const int draws = 400000;
    int broad = 0;
    for (int i = 0; i < draws; ++i)
        broad += &randomExplosionPicture() == &broadExplosionPicture();
    // One standard deviation is 0.0008 here; 50 in 101 would be 0.005 off.
    EXPECT_NEAR(broad / static_cast<double>(draws), 0.5, 0.002);
}
