/*
 * Checks the kinds of melee enemy against a table of expected values kept in this file. kindRows()
 * supplies the expected stats, pictures and sounds together with a function that makes the enemy,
 * and the first two tests walk through all its rows to check construction and the timing of
 * strikes. The other two cover what single kinds add: the tint of GoldenBitter and the items
 * dropped by BadBrother. Enemies take the global difficultyFactor into account when they are made,
 * so it has to be set before construction.
 */
#include "enemies/MeleeEnemy.h"

#include "actors/Bullets.h"
#include "actors/PowerUps.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"
#include "world/WorldInternals.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// Twenty columns make 1280 pixels, so a cell is 64 wide; the fourth row starts at 3 * 64 = 192,
// just below the hero's feet.
const std::vector<std::string> flat = {"                    ", "                    ", "                    ",
                                       "FFFFFFFFFFFFFFFFFFFF"};
constexpr float heroX = 640, heroY = 191.97f;

class MeleeEnemyTest : public WorldTest {
protected:
    MeleeEnemyTest()
    {
        difficultyFactor = 1.0f;
        makeWorld(flat, {startAt(heroX, heroY)});
    }
    // difficultyFactor is global, so it is put back for whichever test runs next, even when an
    // ASSERT has left the test body early.
    ~MeleeEnemyTest() override { difficultyFactor = 1.0f; }
};

std::string path(const char* kind, const char* picture)
{
    return std::string("./images/actors/") + kind + "/" + picture + ".png";
}

// What the design gives each kind, written out independently of the game's tables.
struct KindRow {
    const char* name;
    // A function and not a finished enemy, so that each test decides when the enemy is made and
    // under which difficulty.
    std::function<std::unique_ptr<Enemy>()> make;
    bool canJump;
    // Values at a difficulty of 1. Of these, the move speed, health and attack damage grow with
    // the difficulty and the rest stay as written.
    float jumpRange, moveSpeed, jumpSpeed, health, attackDamage, reach, hitSize, hitOffsetY;
    float centerY;
    // In the order left, top, right, bottom, relative to the enemy's position.
    std::array<float, 4> box;
    // `attackFrame` counts from 0 within the attack animation, so 2 is the third picture.
    int attackFrame, goreCount, gorePictures;
    std::vector<std::string> cries;
    float lowPitch, highPitch;
    const char* deathSound;
    // Indexed by animation number; a 0 means the kind has no pictures for that animation.
    std::array<int, 8> frames;  // pictures per animation
    std::string strikePicture;
    // Written in the rows as one term per attack picture, so the number of terms matches the
    // fourth entry of `frames`. For BadBrother 4 + 4 + 7 + 4 gives 19 frames.
    int attackPassFrames;
};

const std::vector<KindRow>& kindRows()
{
    // Built once, on the first call, and shared by the tests. No enemies are made at that point,
    // only the functions that make them.
    static const std::vector<KindRow> rows = {
        {"BadBrother", [] { return std::make_unique<MeleeEnemy>(EnemyKind::BadBrother); }, false, 100, 2.3333333f, 1.6666666f, 240, 82, 55,
         22, -33, 114, {-25, -75, 10, 9}, 2, 65, 4,
         {"./sounds/actors/badbrother/wound0.ogg", "./sounds/actors/badbrother/wound1.ogg"}, 0.77f, 0.83f,
         "./sounds/misc/gore0.wav", {2, 4, 0, 4, 0, 0, 0, 0}, path("badbrother", "hammer2"), 4 + 4 + 7 + 4},
        {"Longmoan", [] { return std::make_unique<MeleeEnemy>(EnemyKind::Longmoan); }, true, 100, 3, 1.6666666f, 60, 40, 34, 13, -33, 114,
         {-12, -41, 12, 9}, 1, 21, 3, {"./sounds/actors/bizarrovarrok/rooor.ogg"}, 0.9f, 1.1f,
         "./sounds/misc/gore0.wav", {1, 4, 1, 3, 0, 0, 0, 0}, path("longmoan", "attack1"), 4 + 4 + 7},
        {"Skarvel", [] { return std::make_unique<MeleeEnemy>(EnemyKind::Skarvel); }, true, 400, 5.8333335f, 7.5f, 36, 32, 32, 15, -28, 125,
         {-12, -52, 12, -2}, 2, 21, 3, {"./sounds/actors/bizarrovarrok/rooor.ogg"}, 0.9f, 1.1f,
         "./sounds/misc/gore0.wav", {1, 4, 1, 4, 0, 0, 0, 0}, path("skarvel", "hit2"), 4 + 4 + 7 + 4},
        {"Bitter", [] { return std::make_unique<MeleeEnemy>(EnemyKind::Bitter); }, false, 100, 1.6666666f, 1.6666666f, 640, 100, 68, 38, -54,
         247, {-14, -62, 14, 3}, 1, 75, 3, {"./sounds/actors/bitter/wound.ogg"}, 0.9f, 1.1f,
         "./sounds/actors/bitter/gore.ogg", {1, 4, 0, 3, 0, 2, 1, 0}, path("bitter", "attack1"), 10 + 4 + 16},
        {"GoldenBitter", [] { return std::make_unique<MeleeEnemy>(EnemyKind::GoldenBitter); }, false, 100, 1.6666666f, 1.6666666f, 1320,
         180, 68, 38, -54, 247, {-14, -62, 14, 3}, 1, 75, 3, {"./sounds/actors/bitter/wound.ogg"}, 0.9f, 1.1f,
         "./sounds/actors/bitter/gore.ogg", {1, 4, 0, 3, 0, 2, 1, 0}, path("bitter", "attack1"), 10 + 4 + 16},
        {"AmazonGirl", [] { return std::make_unique<MeleeEnemy>(EnemyKind::AmazonGirl); }, true, 550, 7.5f, 9.166667f, 46, 45, 29, 37.5f,
         -38, 120, {-10, -51, 14, -1}, 1, 21, 3, {"./sounds/actors/amazongirl/wound.ogg"}, 0.9f, 1.1f,
         "./sounds/misc/gore0.wav", {2, 4, 1, 4, 0, 0, 0, 0}, path("amazongirl", "attack1"), 4 + 4 + 7 + 4},
    };
    return rows;
}

}  // namespace

TEST_F(MeleeEnemyTest, EveryKindIsMadeFromItsRowsScaledByTheDifficultyOfItsBirth)
{
    const float f = 1.35f;
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.name);
        difficultyFactor = f;
        std::unique_ptr<Enemy> made = row.make();
        difficultyFactor = 1.75f;  // later changes reach only enemies made later
        const Enemy& e = *made;
        EXPECT_EQ(e.canJump, row.canJump);
        EXPECT_EQ(e.jumpRange, row.jumpRange);
        EXPECT_EQ(e.sightRange, 450);
        // With the factor of 1.35 a BadBrother's 240 health becomes 324. If the enemy read the
        // factor again after its birth, these checks would see 1.75 and fail.
        EXPECT_FLOAT_EQ(e.moveSpeed, row.moveSpeed * f);
        EXPECT_FLOAT_EQ(e.jumpSpeed, row.jumpSpeed);
        EXPECT_FLOAT_EQ(e.health, row.health * f);
        EXPECT_FLOAT_EQ(e.attackDamage, row.attackDamage * f);
        EXPECT_EQ(e.reach, row.reach);
        EXPECT_EQ(e.attackRange, row.reach);
        EXPECT_EQ(e.hitSize, row.hitSize);
        EXPECT_EQ(e.hitOffsetY, row.hitOffsetY);
        EXPECT_EQ(e.centerOverrideY, row.centerY);
        EXPECT_EQ(e.centerOverrideX, -1);
        EXPECT_EQ((std::array<float, 4>{e.boxLeft, e.boxTop, e.boxRight, e.boxBottom}), row.box);
        EXPECT_EQ(e.attackFrame, row.attackFrame);
        EXPECT_EQ(e.goreCount, row.goreCount);
        EXPECT_EQ(static_cast<int>(e.goreImages.size()), row.gorePictures);
        EXPECT_EQ(e.goreImages.front(), &loadImage("./images/particles/bone.png"));
        EXPECT_EQ(e.deathSound, &loadSoundBuffer(row.deathSound));
        ASSERT_EQ(e.woundSounds.variants().size(), row.cries.size());
        for (std::size_t i = 0; i < row.cries.size(); ++i) {
            EXPECT_EQ(e.woundSounds.variants()[i].buffer, &loadSoundBuffer(row.cries[i]));
            EXPECT_FLOAT_EQ(e.woundSounds.variants()[i].minPitch, row.lowPitch);
            EXPECT_FLOAT_EQ(e.woundSounds.variants()[i].maxPitch, row.highPitch);
        }
        for (int animation = 0; animation < 8; ++animation)
            EXPECT_EQ(static_cast<int>(e.animations[animation].size()), row.frames[animation]) << animation;
        // Ties the index to the picture: adding or reordering attack pictures without moving
        // `attackFrame` would make the hit come on the wrong one.
        EXPECT_EQ(e.animations[3][e.attackFrame].image, &loadImage(row.strikePicture));
    }
    difficultyFactor = 1.0f;
    MeleeEnemy plain(EnemyKind::Bitter);
    EXPECT_EQ(plain.health, 640);
}

TEST_F(MeleeEnemyTest, EachKindStrikesOnceAPassOnItsStrikingPicture)
{
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.name);
        WorldInternals::bullets(*world).clear();
        std::unique_ptr<Enemy> e = row.make();
        // Without jitter, standing exactly `reach` away is an attack for every kind; a random
        // offset could turn it into approaching or backing off.
        e->reachJitter = 0;
        e->x = heroX - row.reach;
        e->y = heroY;
        std::vector<int> struckOn;
        // Two passes and one frame more leave room for exactly two strikes. For BadBrother 4 + 4
        // frames come before the striking picture, so they fall on frames 9 and 28 of the 39 run,
        // and a third would need frame 47.
        for (int frame = 1; frame <= 2 * row.attackPassFrames + 1; ++frame) {
            const std::size_t before = world->bullets().size();
            e->frame();
            if (world->bullets().size() > before) {
                struckOn.push_back(frame);
                // Checked in the very frame the bullet appears, so the hit and the striking
                // picture have to coincide.
                EXPECT_EQ(e->sprite.getTexture(), loadImage(row.strikePicture).texture());
            }
        }
        ASSERT_EQ(struckOn.size(), 2u);
        EXPECT_EQ(struckOn[1] - struckOn[0], row.attackPassFrames);
        EXPECT_FLOAT_EQ(world->bullets().back()->y, heroY + row.hitOffsetY);
        EXPECT_FLOAT_EQ(world->bullets().back()->damage, row.attackDamage);
    }
}

TEST_F(MeleeEnemyTest, AGoldenBitterIsATintedBitterButItsGoreIsNot)
{
    MeleeEnemy golden(EnemyKind::GoldenBitter);
    MeleeEnemy bitter(EnemyKind::Bitter);
    // Both kinds use the same image object, so the yellow can come only from the sprite's colour
    // and must not be painted into the shared picture.
    EXPECT_EQ(golden.animations[1].front().image, bitter.animations[1].front().image);
    const sf::Color yellow(255, 255, 0, 255);
    golden.x = heroX - 300, golden.y = heroY;
    golden.alerted = true;
    for (int animation : {AnimIdle, AnimWalk, AnimAttack}) {
        // The tint has to survive a change of animation, so it is checked after each switch and
        // not just after construction.
        golden.setAnimation(animation, 1);
        EXPECT_EQ(golden.sprite.getColor(), yellow) << animation;
    }
    EXPECT_EQ(bitter.sprite.getColor(), sf::Color::White);

    BulletCannonBall ball({0, 0}, {1, 0});
    // With 1 health left the cannon ball is sure to kill, which releases the 75 pieces of gore
    // checked below.
    golden.health = 1;
    ball.collide(golden);
    ASSERT_TRUE(golden.dead);
    ASSERT_EQ(world->particles().size(), 75u);
    for (const auto& gore : world->particles())
        EXPECT_EQ(gore->sprite.getColor(), sf::Color::White);
}

TEST_F(MeleeEnemyTest, ABadBrotherLeavesCigarsOrAleOrNothingHoppingTheWayTheShotFlew)
{
    // One draw from 0 to 4 decides: 0 gives cigars, 1 and 2 give ale, 3 and 4 give nothing. The
    // drop hops left only for a shot flying left; a shot without sideways speed counts as flying
    // right.
    struct Row {
        const char* name;
        int draw;
        float shotVx;
        const char* dropped;  // null: nothing
        float vx;
    } const rows[] = {
        {"cigars, shot flying left", 0, -3, "cigars", -0.5f},
        {"ale, still shot", 1, 0, "ale", 0.5f},
        {"ale, shot flying right", 2, 3, "ale", 0.5f},
        {"nothing", 3, 3, nullptr, 0},
        {"nothing either", 4, -3, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WorldInternals::powerUps(*world).clear();
        // Built before the seed is chosen, because construction draws jitters from the same
        // generator.
        MeleeEnemy brother(EnemyKind::BadBrother);
        brother.x = 300, brother.y = 150;
        TableBullet shot(BulletKind::Plasma, {0, 0}, {row.shotVx, 0});
        for (std::uint32_t seed = 1;; ++seed) {
            Random::seed(seed);
            if (Random::integer(0, 4) == row.draw) {
                // Testing the seed used up its first number, so it is seeded again to let
                // onKilled() draw that same number.
                Random::seed(seed);
                break;
            }
        }
        brother.onKilled(shot);
        if (!row.dropped) {
            EXPECT_TRUE(world->powerUps().empty());
            continue;
        }
        ASSERT_EQ(world->powerUps().size(), 1u);
        const PowerUp& drop = *world->powerUps().front();
        const auto* pickUp = dynamic_cast<const TablePowerUp*>(&drop);
        ASSERT_NE(pickUp, nullptr);
        // The conversion to std::string makes this compare the text; two plain character pointers
        // would be compared by address.
        EXPECT_EQ(pickUp->stats.kind, std::string(row.dropped) == "cigars" ? PowerUpKind::Cigars : PowerUpKind::Ale);
        EXPECT_EQ(drop.x, 300);
        // 84 is the height of BadBrother's box, from -75 to 9, so the drop starts half a box above
        // his position, at 150 - 42 = 108.
        EXPECT_EQ(drop.y, 150 - 84 * 0.5f);
        EXPECT_EQ(drop.vx, row.vx);
        // Negative is upwards, so the item hops up before it falls.
        EXPECT_FLOAT_EQ(drop.vy, -0.8333333f);
    }
}
