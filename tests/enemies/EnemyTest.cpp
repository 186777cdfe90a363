/*
 * Tests the shared enemy behaviour through Brute, a subclass with round stats and jitters that
 * start at zero, so that results can be worked out by hand. EnemyTest builds a flat world with the
 * hero in the middle, and brute() places an enemy relative to him. Tests call chooseAction(),
 * frame() or the collision methods straight on that enemy, while the last two hand their enemies
 * to the world. Where a random draw matters, the generator is seeded after the enemy is built,
 * because building one draws its jitters from the same generator.
 */
#include "enemies/Enemy.h"

#include "actors/Bullets.h"
#include "actors/Explosion.h"
#include "actors/ExplosionPictures.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"
#include "world/WorldInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// A plain kind with round numbers and no jitter; `forced` replaces the decision when set.
class Brute : public Enemy {
public:
    Brute()
    {
        const Picture& stand = loadImage("./images/actors/skarvel/idle.png");
        const Picture& swing0 = loadImage("./images/actors/skarvel/hit0.png");
        const Picture& swing1 = loadImage("./images/actors/skarvel/hit1.png");
        const Picture& swing2 = loadImage("./images/actors/skarvel/hit2.png");
        animations[0] = {{&stand, 6000}};
        animations[1] = {{&loadImage("./images/actors/skarvel/run0.png"), 3}};
        animations[2] = {{&loadImage("./images/actors/skarvel/jump.png"), 6000}};
        // A duration of 1 shows a picture for two frames, so one pass of the attack lasts 4 * 2 =
        // 8 frames. `attackFrame` is an index into this list, counted from 0, so 2 means the third
        // entry.
        animations[3] = {{&swing0, 1}, {&swing1, 1}, {&swing2, 1}, {&swing1, 1}};
        attackFrame = 2;
        boxLeft = -10, boxTop = -50, boxRight = 10, boxBottom = 0;
        woundSounds.add(loadSoundBuffer("./sounds/actors/bizarrovarrok/rooor.ogg"), 0.9f, 1.1f);
        deathSound = &loadSoundBuffer("./sounds/misc/gore0.wav");
        goreCount = 7;
        addGoreImage("./images/particles/bone.png");
        // Called here because a virtual call made while Enemy's own constructor runs could not
        // reach Brute's override.
        setupStats();
        // The base class has already drawn random jitters by now. Clearing them keeps the walking
        // speed at exactly 2 and the reach at exactly 30; a test that wants a jitter sets it
        // afterwards.
        speedJitter = 0;
        reachJitter = 0;
    }
    void setupStats() override
    {
        canJump = false;
        jumpRange = 100;
        sightRange = 400;
        moveSpeed = 2;
        jumpSpeed = 5;
        health = 75;
        attackDamage = 10;
        reach = attackRange = 30;
        hitSize = 20;
        hitOffsetY = -30;
    }
    // With `forced` set the base decision is skipped altogether, so none of its random draws
    // happen and `alerted` is not updated by it.
    EnemyAction chooseAction() override { return forced ? *forced : Enemy::chooseAction(); }

    std::optional<EnemyAction> forced;
};

// Ground from x 0 to 1280 at y 192; the hero stands at (640, 191.97).
const std::vector<std::string> flat = {"                    ", "                    ", "                    ",
                                       "FFFFFFFFFFFFFFFFFFFF"};
constexpr float heroX = 640, heroY = 191.97f;

class EnemyTest : public WorldTest {
protected:
    EnemyTest() { makeWorld(flat, {startAt(heroX, heroY)}); }

    // The enemy placed relative to the hero, alerted.
    Brute& brute(float dx, float dy)
    {
        // This destroys the enemy from the previous call, so a reference returned earlier must not
        // be used after calling brute() again.
        enemy = std::make_unique<Brute>();
        enemy->x = heroX + dx;
        enemy->y = heroY + dy;
        enemy->alerted = true;
        return *enemy;
    }

    // The pointers still belong to the world's bullet list and are good only until those bullets
    // are removed, for example by clearing the list. Other kinds of bullet are filtered out by the
    // cast.
    std::vector<const EnemyHit*> hits() const
    {
        std::vector<const EnemyHit*> found;
        for (const auto& bullet : world->bullets())
            if (const auto* hit = dynamic_cast<const EnemyHit*>(bullet.get()))
                found.push_back(hit);
        return found;
    }

    // Owned by the fixture and not by the world, so world->frame() does not drive it; a test steps
    // it by calling its frame() directly.
    std::unique_ptr<Brute> enemy;
};

// How many draws from the shared generator the call made.
template <typename Call>
int drawsMade(std::uint32_t seed, Call&& call)
{
    Random::seed(seed);
    call();
    // The next number out of the generator serves as a fingerprint of how far the call advanced
    // it. The loop below replays the seed with 0 to 4 draws until the same number comes next. The
    // range is huge so that two different positions are very unlikely to match by chance.
    const int next = Random::integer(0, 1 << 30);
    for (int draws = 0; draws <= 4; ++draws) {
        Random::seed(seed);
        for (int i = 0; i < draws; ++i)
            Random::integer(0, 60);
        if (Random::integer(0, 1 << 30) == next)
            return draws;
    }
    // Reached when no count from 0 to 4 fits, so that the comparison in the test fails instead of
    // passing on a wrong count.
    return -1;
}

// A seed whose first integer draw from 0 to 60 is `wanted` (or is not 0 when `wanted` is -1).
std::uint32_t seedDrawing(int wanted)
{
    // The search has no upper bound: it ends only because some seed gives the wanted value, so
    // `wanted` has to be -1 or lie between 0 and 60.
    for (std::uint32_t seed = 1;; ++seed) {
        Random::seed(seed);
        const int draw = Random::integer(0, 60);
        if (wanted == -1 ? draw != 0 : draw == wanted)
            return seed;
    }
}

}  // namespace

TEST_F(EnemyTest, JittersAreDrawnSpeedFirstAndStayInTheirRanges)
{
    // Repeats the constructor's two draws by hand, in the same order and from the same seed.
    // Swapping them in the constructor would give different values for both, and so would an extra
    // draw ahead of them.
    Random::seed(42);
    const float speed = Random::real(-0.083333336f, 0.0f);
    const float reach = 2.0f * Random::integer(-2, 2);
    Random::seed(42);
    struct Plain : Enemy {
        void setupStats() override {}
    };
    Plain first;
    EXPECT_EQ(first.speedJitter, speed);
    EXPECT_EQ(first.reachJitter, reach);

    std::set<float> reaches;
    for (int i = 0; i < 200; ++i) {
        Plain other;
        EXPECT_GE(other.speedJitter, -0.083333336f);
        EXPECT_LE(other.speedJitter, 0.0f);
        reaches.insert(other.reachJitter);
    }
    // Reach jitter is twice a whole number from -2 to 2, so just these five values can occur. With
    // 200 enemies, the chance of one of them never turning up is negligible.
    EXPECT_EQ(reaches, (std::set<float>{-4, -2, 0, 2, 4}));
}

TEST_F(EnemyTest, TheHeroIsNoticedWithinSightAndHalfOfItVertically)
{
    // Brute's sight range is 400, so the limits are 400 sideways and 400 / 2 = 200 up or down.
    // Both are inclusive, and the last two rows step over one limit at a time by a hundredth.
    struct Row {
        const char* name;
        float dx, dy;
        bool alerted;
    } const rows[] = {
        {"both bounds", 400, 200, true},
        {"both bounds, other side", -400, -200, true},
        {"just too high", 0, 200.01f, false},
        {"just too far", 400.01f, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Brute& e = brute(row.dx, row.dy);
        e.alerted = false;
        EXPECT_EQ(e.chooseAction(), row.alerted ? EnemyAction::Approach : EnemyAction::Idle);
        EXPECT_EQ(e.alerted, row.alerted);
    }
}

TEST_F(EnemyTest, AnyBulletAlertsItForGoodWhereverTheHeroIs)
{
    // At 1000 pixels the hero is far outside the sight range of 400, so nothing but the collision
    // can raise the alert.
    Brute& e = brute(-1000, 0);
    e.alerted = false;
    e.collide(world->hero());
    EXPECT_FALSE(e.alerted);
    TableBullet shot(BulletKind::Plasma, {0, 0}, {1, 0});
    e.collide(shot);
    EXPECT_TRUE(e.alerted);
    // An explosion is a bullet too: a barrel going off beside him wakes him.
    e.alerted = false;
    Explosion blast({0, 0}, 100, 0.5f, broadExplosionPicture(), 1);
    e.collide(blast);
    EXPECT_TRUE(e.alerted);
    // The gap is now 1400 pixels, yet the enemy still approaches: once set, the alert is not taken
    // back by distance.
    world->hero().x += 400;
    EXPECT_EQ(e.chooseAction(), EnemyAction::Approach);
    EXPECT_TRUE(e.alerted);
}

TEST_F(EnemyTest, DecisionsWithoutJumping)
{
    // `dx` and `dy` are the hero's position minus the enemy's. With a reach of 30 the enemy swings
    // from 29.5 to 30 and backs off below that. Jitter shifts both limits: at +4 the reach is 34,
    // so 33.4 backs off, and at -4 it is 26, so 27 still has to approach. A height difference of
    // 30 can be hit and 31 cannot. Out of hitting height, the enemy waits only if it is on the
    // ground and the hero is within 2 pixels sideways.
    struct Row {
        const char* name;
        float dx, dy;
        float reachJitter;
        bool inAir;
        EnemyAction expected;
    } const rows[] = {
        {"at reach", 30, 0, 0, false, EnemyAction::Attack},
        {"half a pixel inside reach still swings", 29.5f, 0, 0, false, EnemyAction::Attack},
        {"closer backs off", 29.4f, 0, 0, false, EnemyAction::BackOff},
        {"on top backs off", 0, 0, 0, false, EnemyAction::BackOff},
        {"vertical tolerance inclusive", -30, 30, 0, false, EnemyAction::Attack},
        {"jitter widens the reach", 34, 0, 4, false, EnemyAction::Attack},
        {"jitter widens the back-off", 33.4f, 0, 4, false, EnemyAction::BackOff},
        {"jitter narrows the reach", 27, 0, -4, false, EnemyAction::Approach},
        {"in reach but too high, in the air", 10, 31, 0, true, EnemyAction::Approach},
        {"in reach but too high, on the ground", 10, -31, 0, false, EnemyAction::Approach},
        {"hero right above waits", 2, -31, 0, false, EnemyAction::Idle},
        {"hero right below waits", -2, 40, 0, false, EnemyAction::Idle},
        {"a little to the side paces", 2.01f, -40, 0, false, EnemyAction::Approach},
        {"hero right above, in the air", 2, -40, 0, true, EnemyAction::Approach},
        {"far", 200, 0, 0, false, EnemyAction::Approach},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The enemy's offset from the hero is the negative of the row's.
        Brute& e = brute(-row.dx, -row.dy);
        e.reachJitter = row.reachJitter;
        e.inAir = row.inAir;
        EXPECT_EQ(e.chooseAction(), row.expected);
    }
}

// Counts the draws each decision takes from the shared generator. A rule that drew without its
// conditions being met would shift every later random number in the game, even if no jump came of
// it.
TEST_F(EnemyTest, JumpRulesDrawOnlyWhenTheirConditionsHold)
{
    // Here a positive `dy` puts the enemy below the hero, because y grows downwards. In the last
    // row the distance of 6.5 lies within the jittered reach of 3 + 4 = 7, yet is still far enough
    // for the approach jump because the attack range is only 3, so all three rules draw.
    struct Row {
        const char* name;
        float dx, dy;
        float attackRange;  // reach as well
        float reachJitter;
        bool canJump, inAir, blocked;
        int draws;
    } const rows[] = {
        {"cannot jump", 80, 0, 30, 0, false, false, true, 0},
        {"in the air", 80, 0, 30, 0, true, true, true, 0},
        {"approach jump only", 80, 0, 30, 0, true, false, false, 1},
        {"too near for the approach jump", 60, 0, 30, 0, true, false, false, 0},
        {"out of jump range, blocked", 150, 0, 30, 0, true, false, true, 1},
        {"approach jump and blocked", 80, 0, 30, 0, true, false, true, 2},
        {"under the hero and blocked", 10, 50, 30, 0, true, false, true, 2},
        {"all three", 6.5f, 5, 3, 4, true, false, true, 3},
    };
    const std::uint32_t seed = [] {
        // Three failing draws in a row, so no rule returns early.
        for (std::uint32_t s = 1;; ++s) {
            Random::seed(s);
            // A draw of 0 means a jump, which would end the decision before the later rules had
            // drawn. All three draws must therefore be non-zero.
            if (Random::integer(0, 60) && Random::integer(0, 60) && Random::integer(0, 60))
                return s;
        }
    }();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Brute& e = brute(-row.dx, row.dy);
        e.attackRange = e.reach = row.attackRange;
        e.reachJitter = row.reachJitter;
        e.canJump = row.canJump;
        e.inAir = row.inAir;
        e.blocked = row.blocked;
        EnemyAction action = EnemyAction::Idle;
        // drawsMade() seeds the generator itself, after the enemy was built, so the jitter draws
        // made at construction are not counted.
        EXPECT_EQ(drawsMade(seed, [&] { action = e.chooseAction(); }), row.draws);
        EXPECT_NE(action, EnemyAction::Jump);
    }

    // A draw of 0 is the one in 61 that jumps; any other value does not.
    Brute& e = brute(-80, 0);
    e.canJump = true;
    // Seeded after brute() for the same reason: otherwise the constructor would use up the chosen
    // draw.
    Random::seed(seedDrawing(0));
    EXPECT_EQ(e.chooseAction(), EnemyAction::Jump);
    Random::seed(seedDrawing(60));
    EXPECT_EQ(e.chooseAction(), EnemyAction::Approach);
}

TEST_F(EnemyTest, TheApproachStepIsNeverNearerZeroThanATenth)
{
    // The step is the distance to the hero minus the reach of 30, held to the walking speed of 2
    // and never smaller than a tenth. At 30.05 the gap of 0.05 is raised to 0.1, at 29.95 the gap
    // of -0.05 becomes -0.1, and at 20 the gap of -10 is cut to -2. The direction is mirrored when
    // the hero is on the left.
    struct Row {
        const char* name;
        float dx;  // hero minus enemy
        float vx;  // after one frame from standing
    } const rows[] = {
        {"far right: walking speed", 200, 2},
        {"far left", -200, -2},
        {"gap of a twentieth", 30.05f, 0.1f},
        {"gap 0 becomes +0.1", 30, 0.1f},
        {"just inside reach steps back a tenth", 29.95f, -0.1f},
        {"well inside reach steps back at walking speed", 20, -2},
        {"well inside reach, hero to the left", -20, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The hero stands 40 pixels higher: out of swinging height, not right above.
        Brute& e = brute(-row.dx, 40);
        e.frame();
        EXPECT_EQ(e.currentAnimation, AnimWalk);
        EXPECT_FLOAT_EQ(e.vx, row.vx);
        // Facing follows the side the hero is on and not the direction of travel, so an enemy that
        // steps back still looks at him.
        EXPECT_EQ(e.facing, row.dx >= 0 ? 1 : 0);
    }
}

TEST_F(EnemyTest, TheHitBoxComesOncePerPassOfTheAttackOnItsFrame)
{
    Brute& e = brute(-30, 0);
    std::vector<int> struckOn;
    for (int frame = 1; frame <= 16; ++frame) {
        const std::size_t before = hits().size();
        e.frame();
        if (hits().size() > before)
            struckOn.push_back(frame);
        EXPECT_EQ(e.currentAnimation, AnimAttack);
    }
    // Four pictures shown two frames each; the third strikes.
    EXPECT_EQ(struckOn, (std::vector<int>{5, 13}));

    const EnemyHit& hit = *hits().front();
    EXPECT_FLOAT_EQ(hit.x, e.x + 30);
    EXPECT_FLOAT_EQ(hit.y, e.y - 30);
    EXPECT_EQ(hit.boxRight - hit.boxLeft, 20);
    EXPECT_EQ(hit.boxBottom - hit.boxTop, 20);
    EXPECT_EQ(hit.damage, 10);
    EXPECT_EQ(hit.hurts, HurtsPlayer);
    EXPECT_EQ(hit.lifetime, 2);

    // Facing left it strikes on the left; backing off it still strikes.
    WorldInternals::bullets(*world).clear();
    // At a distance of 10 the decision is to back off, not to attack, but the attack picture and
    // the strike still happen while it moves away.
    Brute& near = brute(10, 0);
    for (int frame = 0; frame < 5; ++frame)
        near.frame();
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_FLOAT_EQ(hits().front()->x, near.x - 30);
    EXPECT_GT(near.vx, 0);  // away from the hero on its left
    EXPECT_EQ(near.currentAnimation, AnimAttack);

    WorldInternals::bullets(*world).clear();
    // Eight frames are a whole pass of the attack, so a living enemy at this distance would have
    // struck once.
    Brute& dying = brute(-30, 0);
    dying.dead = true;
    for (int frame = 0; frame < 8; ++frame)
        dying.frame();
    EXPECT_TRUE(hits().empty());
}

TEST_F(EnemyTest, AJumpCoversTheDistanceButNeverOutrunsTheWalk)
{
    // jumpSpeed 5 under gravity 1/6: 60 frames in the air; walking speed 2.
    struct Row {
        // The flight lasts 2 * 5 / (1/6) = 60 frames. A gap of 60 therefore needs 60 / 60 = 1
        // pixel a frame, while 300 would need 5 and is held to the walking speed of 2.
        const char* name;
        float dx;
        float jumpVx;
    } const rows[] = {
        {"near: the distance over the flight", 60, 1},
        {"far: capped at walking speed", 300, 2},
        {"far left", -300, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Brute& e = brute(-row.dx, 0);
        e.forced = EnemyAction::Jump;
        e.frame();
        EXPECT_FLOAT_EQ(e.jumpVx, row.jumpVx);
        EXPECT_EQ(e.vy, -5);
        EXPECT_TRUE(e.inAir);
        EXPECT_EQ(e.vx, 0);
        EXPECT_EQ(e.currentAnimation, AnimJump);

        // In the air it holds the jump's speed and does not jump again.
        e.vy = -3;
        e.frame();
        // A second jump would have set the speed back to -5. The value also shows that frame()
        // applies no gravity itself.
        EXPECT_EQ(e.vy, -3);
        e.forced = EnemyAction::Approach;
        e.frame();
        EXPECT_FLOAT_EQ(e.vx, row.jumpVx);
        EXPECT_EQ(e.currentAnimation, AnimJump);
    }
}

TEST_F(EnemyTest, HavingLandedItWalksOnInItsJumpPicture)
{
    Brute& e = brute(-200, 0);
    e.forced = EnemyAction::Jump;
    e.frame();
    // Clears the flag by hand, as a landing reported through onWorldCollision() would.
    e.inAir = false;
    e.forced = EnemyAction::Approach;
    e.frame();
    EXPECT_EQ(e.currentAnimation, AnimJump);
    EXPECT_FLOAT_EQ(e.vx, 2);
    // One attack is enough to replace the jump picture, after which approaching shows the walk
    // again.
    e.forced = EnemyAction::Attack;
    e.frame();
    e.forced = EnemyAction::Approach;
    e.frame();
    EXPECT_EQ(e.currentAnimation, AnimWalk);
}

TEST_F(EnemyTest, WithoutALivingHeroItStandsAndSlowsDown)
{
    // At a distance of 30 a living hero would be attacked, so the missing hits come from his death
    // and not from the distance.
    Brute& e = brute(-30, 0);
    e.facing = 1;
    e.vx = 5;
    world->hero().dead = true;
    std::vector<float> speeds;
    for (int frame = 0; frame < 4; ++frame) {
        e.frame();
        speeds.push_back(e.vx);
    }
    // The speed drops by 2 a frame and stops at 0: 5, 3, 1, then 0 and not -1.
    EXPECT_EQ(speeds, (std::vector<float>{3, 1, 0, 0}));
    EXPECT_EQ(e.currentAnimation, AnimIdle);
    EXPECT_EQ(e.facing, 1);
    EXPECT_TRUE(hits().empty());
}

TEST_F(EnemyTest, MapCollisionComparisonsAreSigned)
{
    // The sign of each speed decides, not its size. A `vx` of 0 or -2 counts as blocked and 2 does
    // not; a `vy` of 0 or -3 counts as landed and 0.5 does not.
    struct Row {
        const char* name;
        float vx, vy;
        bool blocked, landed;
    } const rows[] = {
        {"stopped by a wall", 0, 0.5f, true, false},
        {"walking left", -2, 0, true, true},
        {"walking right", 2, 0, false, true},
        {"bumped upwards", 2, -3, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Brute& e = brute(-200, 0);
        e.inAir = true;
        e.onWorldCollision(11, 22, row.vx, row.vy);
        EXPECT_EQ(e.x, 11);
        EXPECT_EQ(e.y, 22);
        EXPECT_EQ(e.blocked, row.blocked);
        EXPECT_EQ(e.inAir, !row.landed);
    }
    // `blocked` does not outlast a frame(), so a new collision has to set it again before it can
    // count in a later decision.
    Brute& e = brute(-200, 0);
    e.blocked = true;
    e.frame();
    EXPECT_FALSE(e.blocked);
}

TEST_F(EnemyTest, AWoundCriesOneHitInThreeWithItsOwnDraw)
{
    Brute& e = brute(-200, 0);
    // The cry pattern the generator gives: the one-in-three draw, then the cry's pitch.
    std::vector<bool> expected;
    // The replay must make the same draws as hurt() in the same order. The pitch is drawn only
    // when there is a cry, so a silent hit uses one number and a cry uses two.
    SoundRandom::seed(9);
    for (int hit = 0; hit < 30; ++hit) {
        expected.push_back(SoundRandom::integer(0, 2) == 0);
        if (expected.back())
            SoundRandom::real(0.9f, 1.1f);
    }
    // Makes sure the seed yields both cries and silent hits; otherwise the loop below would test
    // just one of the two cases.
    ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0);
    ASSERT_NE(std::count(expected.begin(), expected.end(), false), 0);

    SoundRandom::seed(9);
    for (int hit = 0; hit < 30; ++hit) {
        SCOPED_TRACE(hit);
        // Silences the cry from an earlier hit, so that the status tells about this hit alone.
        e.woundVoice.stop();
        e.hurt();
        EXPECT_EQ(e.woundVoice.status() == sf::SoundSource::Playing, expected[hit]);
        if (expected[hit]) {
            EXPECT_EQ(e.woundVoice.x, e.x);
            EXPECT_GE(e.woundVoice.pitch, 0.9f);
            EXPECT_LE(e.woundVoice.pitch, 1.1f);
        }
    }
}

TEST_F(EnemyTest, AHitToExactlyZeroKills)
{
    WorldInternals::enemies(*world).push_back(std::make_unique<Brute>());
    Enemy& e = *world->enemies().back();
    e.x = 300, e.y = heroY;
    e.woundVoice.setBuffer(loadSoundBuffer("./sounds/actors/bizarrovarrok/rooor.ogg"));
    e.woundVoice.play();
    const int scoreBefore = world->stats().score;

    // Brute has 75 health, so the shot leaves exactly 0, the boundary between wounded and dead.
    TableBullet shot(BulletKind::Plasma, {250, 150}, {350, 150});  // 75 damage, flying right
    shot.collide(e);

    // The dead enemy stays in the world's list until world->frame() below, which destroys it; `e`
    // may be read only up to that point.
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(e.woundVoice.status(), sf::SoundSource::Stopped);
    EXPECT_EQ(world->stats().kills, 1);
    EXPECT_EQ(world->stats().score, scoreBefore + 7);
    ASSERT_EQ(world->particles().size(), 7u);
    for (const auto& gore : world->particles())
        EXPECT_GT(gore->vx, 0);  // thrown the way the shot flew
    ASSERT_EQ(world->sounds().size(), 1u);
    EXPECT_EQ(world->sounds().front()->buffer(), &loadSoundBuffer("./sounds/misc/gore0.wav"));
    EXPECT_GE(world->sounds().front()->pitch, 0.9f);
    EXPECT_LE(world->sounds().front()->pitch, 1.1f);

    // The World drops it at its next pass.
    world->frame();
    EXPECT_TRUE(world->enemies().empty());
}

TEST_F(EnemyTest, InTheWorldItWalksUpAndHitsTheHeroButLeavesHimAloneOnceDead)
{
    auto walker = std::make_unique<Brute>();
    // Taken before the move: the world becomes the owner, but the object itself stays where it is,
    // so the reference remains good.
    Brute& e = *walker;
    e.x = heroX - 200, e.y = heroY;
    world->addEnemy(std::move(walker));
    world->hero().invulnerable = 0;
    int frames = 0;
    // Covering 200 - 30 = 170 pixels at 2 a frame takes about 85 frames, so 300 leaves ample room
    // and still ends the loop if no hit ever lands.
    while (world->hero().health == 100 && frames < 300) {
        world->frame();
        ++frames;
    }
    EXPECT_LT(world->hero().health, 100);
    EXPECT_TRUE(e.alerted);
    EXPECT_NEAR(std::abs(e.x - world->hero().x), 30, 2.5f);

    world->hero().health = 0;
    // This pass turns zero health into a dead hero: getPlayer() then returns null while hero() can
    // still be read. The position and bullet count are noted only after it.
    world->frame();
    ASSERT_EQ(world->getPlayer(), nullptr);
    const float x = e.x;
    const std::size_t bullets = world->bullets().size();
    for (int frame = 0; frame < 60; ++frame)
        world->frame();
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(world->bullets().size(), bullets);
    EXPECT_EQ(world->hero().health, 0);
}
