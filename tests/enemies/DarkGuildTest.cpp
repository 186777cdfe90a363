/*
 * Drives the boss mostly by calling chooseAction() by hand, one call for each frame, and watching
 * what it leaves in the world. The counters castCountdown and castTimer decide when he walks,
 * poses and casts, and spellIndex decides which spell comes next. A teleport asked for at an edge
 * goes through teleportPending and does not count as a spell. Several tests keep him out of the
 * world's list, so that nothing else moves him or his bullets and each call can be checked
 * exactly. Bolts and summoned enemies then pile up in the world, and the tests rely on their
 * order.
 */
#include "enemies/DarkGuild.h"

#include "actors/Bullets.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "enemies/MeleeEnemy.h"
#include "support/EnemyKindOf.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"
#include "world/WorldInternals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// His death sets the global bossKilled, and the tests change difficultyFactor, so both are put
// back even when a test ends early.
class DarkGuildTest : public WorldTest {
protected:
    ~DarkGuildTest() override
    {
        bossKilled = false;
        difficultyFactor = 1.0f;
    }

    // Puts him into the world for tests that need its scoring and sounds. The world takes over the
    // object; the reference stays good as long as the world keeps him.
    DarkGuild& placeBoss(float x, float y)
    {
        auto made = std::make_unique<DarkGuild>();
        DarkGuild& boss = *made;
        boss.x = x, boss.y = y;
        world->addEnemy(std::move(made));
        return boss;
    }

    // Lists the bullets in the order they were added. One of another type would come out as null,
    // so this suits only worlds where just enemies have fired.
    std::vector<const EnemyBullet*> shots() const
    {
        std::vector<const EnemyBullet*> found;
        for (const auto& bullet : world->bullets())
            found.push_back(dynamic_cast<const EnemyBullet*>(bullet.get()));
        return found;
    }
};

// 90 × 20 blocks, ground on the last two rows (top at y 1152): big enough for the gate at (82, 17).
std::vector<std::string> hall()
{
    // Eighteen empty rows of 64 pixels put the top of the ground at 1152.
    std::vector<std::string> rows(18, std::string(90, ' '));
    rows.push_back(std::string(90, 'F'));
    rows.push_back(std::string(90, 'F'));
    return rows;
}
constexpr float hallFloor = 1151.97f;

// Shortens a list of actions to runs, so that thousands of calls can be compared as one string:
// 240 Approach and then 61 Cast give "A240 C61 ". Anything else, Idle included, shows as a
// question mark.
std::string runs(const std::vector<EnemyAction>& actions)
{
    std::string text;
    for (std::size_t i = 0; i < actions.size();) {
        // Starting at i itself means that the run is at least one long, so the outer loop always
        // moves on.
        std::size_t end = i;
        while (end < actions.size() && actions[end] == actions[i])
            ++end;
        text += actions[i] == EnemyAction::Cast ? 'C' : actions[i] == EnemyAction::Approach ? 'A' : '?';
        text += std::to_string(end - i);
        text += ' ';
        i = end;
    }
    return text;
}

}  // namespace

TEST_F(DarkGuildTest, AShotBossClosesTheGateAndCastsHisCycleOnTime)
{
    difficultyFactor = 1.75f;  // spells do the same damage on every difficulty
    // The hero starts at x 2000. The second entry, at 1500, is the place the teleports below are
    // expected to lead to.
    makeWorld(hall(), {startAt(2000, hallFloor), {1500, hallFloor, 2, 12}});
    DarkGuild guild;  // outside the World's list: only his decisions run
    guild.x = 1000, guild.y = hallFloor;

    // Out of sight he does nothing to the level.
    EXPECT_EQ(guild.chooseAction(), EnemyAction::Idle);
    EXPECT_TRUE(world->randomSpawning());
    EXPECT_EQ(world->map().block(82, 17).type, BlockType::empty);

    TableBullet shot(BulletKind::Plasma, {0, 0}, {1, 0});
    // A hit is enough to rouse him, even with the hero out of sight. From the next call on he
    // closes the gate and starts his cycle.
    guild.collide(shot);

    struct Event {
        int call;
        std::string what;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    std::vector<EnemyAction> actions;
    const Player& hero = world->hero();
    // Ends on the call of the last event expected below, so the final run of poses is cut off
    // there.
    for (int call = 1; call <= 2833; ++call) {
        const std::size_t bullets = world->bullets().size(), enemies = world->enemies().size();
        // Switched on again before each call, so that he has to switch it off every time and not
        // just once.
        world->setRandomSpawning(true);
        actions.push_back(guild.chooseAction());
        ASSERT_FALSE(world->randomSpawning()) << call;
        ASSERT_EQ(world->map().block(82, 17).type, BlockType::solid) << call;
        if (world->bullets().size() != bullets)
            events.push_back({call, std::to_string(world->bullets().size() - bullets) + " shots"});
        if (world->enemies().size() != enemies)
            events.push_back({call, std::to_string(world->enemies().size() - enemies) + " summoned"});
        // A teleport shows as a changed x. He is put back at once, so that the later spells start
        // from a known place.
        if (guild.x != 1000) {
            events.push_back({call, "teleport to " + std::to_string(static_cast<int>(guild.x))});
            guild.x = 1000, guild.y = hallFloor;
        }

        // The first spell: 240 calls of approach, 60 of posing, and the next one casts.
        if (call == 301) {
            // The ring: eight bolts from above his feet, one in each direction.
            const sf::Vector2f directions[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
            const std::vector<const EnemyBullet*> bolts = shots();
            ASSERT_EQ(bolts.size(), 8u);
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(i);
                // Diagonals are divided by their length, so all the bolts are equally fast: a
                // diagonal one has 13.33 / 1.414, about 9.43, along each axis.
                const float length = std::hypot(directions[i].x, directions[i].y);
                EXPECT_FLOAT_EQ(bolts[i]->x, 1000);
                EXPECT_FLOAT_EQ(bolts[i]->y, hallFloor - 50);
                EXPECT_NEAR(bolts[i]->vx, directions[i].x / length * 13.333333f, 1e-4);
                EXPECT_NEAR(bolts[i]->vy, directions[i].y / length * 13.333333f, 1e-4);
                EXPECT_FLOAT_EQ(bolts[i]->rotationSpeed, 23.333334f);
                EXPECT_TRUE(bolts[i]->diesOnMap);
                EXPECT_EQ(bolts[i]->damage, 50);
                EXPECT_EQ(bolts[i]->lifetime, 180);
                EXPECT_EQ(bolts[i]->hurts, HurtsPlayer);
                EXPECT_EQ(bolts[i]->sprite.getTexture(), loadImage("./images/bullets/darkguild_magic_c.png").texture());
            }
        }
        // The sixth event, and the first to summon anything. The pair appears 50 pixels to either
        // side of him and 10 above the ground, not yet alerted.
        if (call == 996) {
            ASSERT_EQ(world->enemies().size(), 2u);
            const Enemy& left = *world->enemies().front();
            const Enemy& right = *world->enemies().back();
            EXPECT_EQ(enemyKindOf(left), EnemyKind::Bitter);
            EXPECT_EQ(enemyKindOf(right), EnemyKind::Bitter);
            EXPECT_EQ(left.x, 950);
            EXPECT_EQ(right.x, 1050);
            EXPECT_FLOAT_EQ(left.y, hallFloor - 10);
            EXPECT_FALSE(left.alerted);
        }
        if (call == 1598) {
            const float speeds[] = {16.666666f, 15.0f, 13.333333f, 11.666667f, 6.6666665f};
            const std::vector<const EnemyBullet*> all = shots();
            // The world runs no frames here, so no bolt ever goes away: four rings of eight come
            // first, and the five darts follow from index 32.
            ASSERT_EQ(all.size(), 8u * 4 + 5);
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(i);
                const EnemyBullet& dart = *all[32 + i];
                EXPECT_NEAR(std::hypot(dart.vx, dart.vy), speeds[i], 1e-4);
                // Aimed at the hero.
                EXPECT_NEAR(dart.vy / dart.vx, (hero.y - (hallFloor - 50)) / (hero.x - 1000), 1e-5);
                EXPECT_GT(dart.vx, 0);
                EXPECT_FALSE(dart.diesOnMap);
                EXPECT_EQ(dart.rotationSpeed, 0);
                EXPECT_EQ(dart.damage, 50);
                EXPECT_EQ(dart.sprite.getTexture(), loadImage("./images/bullets/darkguild_magic_a.png").texture());
            }
        }
        if (call == 2200) {
            ASSERT_EQ(world->enemies().size(), 4u);
            // The two Bitters are still in the list, so the new pair begins at the third place. It
            // appears around the hero, where the Bitters came beside the boss.
            const Enemy& left = **std::next(world->enemies().begin(), 2);
            const Enemy& right = *world->enemies().back();
            EXPECT_EQ(enemyKindOf(left), EnemyKind::Longmoan);
            EXPECT_EQ(enemyKindOf(right), EnemyKind::Longmoan);
            EXPECT_EQ(left.x, hero.x - 100);
            EXPECT_EQ(right.x, hero.x + 100);
            EXPECT_FLOAT_EQ(right.y, hero.y - 10);
        }
    }

    // 240 frames about, 60 posing, a ring and three more each after 30 frames of pose;
    // then every spell after 240 frames about and 60 posing.
    const std::vector<Event> expected = {
        {301, "8 shots"},          {332, "8 shots"},     {363, "8 shots"},          {394, "8 shots"},
        {695, "teleport to 1500"}, {996, "2 summoned"},  {1297, "teleport to 1500"}, {1598, "5 shots"},
        {1899, "teleport to 1500"}, {2200, "2 summoned"}, {2501, "teleport to 1500"}, {2802, "8 shots"},
        {2833, "8 shots"},
    };
    EXPECT_EQ(events, expected);
    // Steps 4 to 10 are the seven spells between the two series of rings, each with a full wait
    // and 61 calls of casting.
    std::string cycle;
    for (int step = 4; step <= 10; ++step)
        cycle += "A240 C61 ";
    // The first casting run is 61 + 3 * 31 = 154 calls, for the ring and its three repeats. The
    // last is 61 + 31 = 92, because the test stops at the second ring of the new series.
    EXPECT_EQ(runs(actions), "A240 C154 " + cycle + "A240 C92 ");
    // Four rings, seven spells and two rings again. The count runs on past the end of the series
    // and is not set back to 0.
    EXPECT_EQ(guild.spellIndex, 13);
    EXPECT_EQ(world->sounds().size(), 13u);  // the lightning of every spell
    for (const auto& sound : world->sounds())
        EXPECT_EQ(sound->buffer(), &loadSoundBuffer("./sounds/actors/darkguild/lightning.ogg"));
}

TEST_F(DarkGuildTest, HeDoesNotWalkOffAnEdgeOrDownTowardsTheHero)
{
    // A platform (columns 2 to 5, top at y 192) over the ground (top at y 320).
    const std::vector<std::string> ledge = {"            ", "            ", "            ", "  FFFF      ",
                                            "            ", "FFFFFFFFFFFF"};
    struct Row {
        const char* name;
        float heroX, heroDy;
        EnemyAction expected;
    } const rows[] = {
        {"hero beyond the gap", 600, 0, EnemyAction::Idle},
        {"hero back over the platform", 150, 0, EnemyAction::Approach},
        {"hero a little lower", 150, 57, EnemyAction::Approach},
        {"hero too far below", 150, 58, EnemyAction::Idle},
        {"hero above", 150, -100, EnemyAction::Approach},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        makeWorld(ledge, {startAt(row.heroX, 191.97f + row.heroDy)});
        DarkGuild boss;
        boss.x = 360, boss.y = 191.97f;  // the last platform column
        // He stands at 360 on a platform that ends at 384, so walking towards the hero at 600
        // would take him over the edge. How far the hero may be below him is tested at both sides
        // of the limit, 57 and 58 pixels.
        EXPECT_EQ(boss.chooseAction(), row.expected);
        // Idle stands for a refused step: it asks for a teleport and drops the countdown to 0, so
        // the pose can begin at the next call. Otherwise the full wait of 240 is still there.
        EXPECT_EQ(boss.teleportPending, row.expected == EnemyAction::Idle);
        EXPECT_EQ(boss.castCountdown, row.expected == EnemyAction::Idle ? 0 : 240);
    }
}

TEST_F(DarkGuildTest, AtTheEdgeHePosesThenTeleportsWithoutAdvancingHisCycle)
{
    const std::vector<std::string> ledge = {"            ", "            ", "            ", "  FFFF      ",
                                            "            ", "FFFFFFFFFFFF"};
    makeWorld(ledge, {startAt(600, 191.97f), {100, 319.97f, 2, 12}, {650, 319.97f, 2, 12}});
    DarkGuild boss;
    boss.x = 360, boss.y = 191.97f;
    std::vector<EnemyAction> actions;
    // One call to refuse the step, 60 to pose and one to teleport.
    for (int call = 0; call < 62; ++call)
        actions.push_back(boss.chooseAction());
    EXPECT_EQ(actions.front(), EnemyAction::Idle);
    EXPECT_EQ(runs({actions.begin() + 1, actions.end()}), "C61 ");
    // Of the two places, at 100 and 650, he must come out at 650, which is 50 pixels from the
    // hero.
    EXPECT_EQ(boss.x, 650);
    EXPECT_FLOAT_EQ(boss.y, 319.97f);
    // This escape is no spell of the cycle, so the next one is still the first ring.
    EXPECT_EQ(boss.spellIndex, 0);
    EXPECT_FALSE(boss.teleportPending);
    EXPECT_TRUE(world->bullets().empty());

    // Without teleporter places he stays at the edge, standing and posing by turns.
    makeWorld(ledge, {startAt(600, 191.97f)});
    DarkGuild stuck;
    stuck.x = 360, stuck.y = 191.97f;
    actions.clear();
    for (int call = 0; call < 3 * 62; ++call)
        actions.push_back(stuck.chooseAction());
    // Having nowhere to go must not lock him up. Each round of 62 calls ends where it began, so he
    // refuses the step again and poses anew.
    EXPECT_EQ(runs(actions), "?1 C61 ?1 C61 ?1 C61 ");
    EXPECT_EQ(stuck.x, 360);
    EXPECT_EQ(stuck.spellIndex, 0);
}

TEST_F(DarkGuildTest, WithoutALivingHeroTheVolleyAndTheLongmoansAreSkippedButCounted)
{
    makeWorld(hall(), {startAt(2000, hallFloor)});
    DarkGuild boss;
    boss.x = 1000, boss.y = hallFloor;
    // Set by hand in place of a hit, as a dead hero would not rouse him.
    boss.alerted = true;
    world->hero().dead = true;
    // Counting from 0, step 7 is the volley of darts and step 9 the Longmoans, the spells placed
    // by where the hero is.
    for (int step : {7, 9}) {
        SCOPED_TRACE(step);
        boss.spellIndex = step;
        // With both counters at 0 the spell falls due on the very next call.
        boss.castCountdown = 0;
        boss.castTimer = 0;
        EXPECT_EQ(boss.chooseAction(), EnemyAction::Cast);
        // A skipped spell still moves the cycle on, or he would be stuck at this step for as long
        // as the hero is dead.
        EXPECT_EQ(boss.spellIndex, step + 1);
        EXPECT_TRUE(world->bullets().empty());
        EXPECT_TRUE(world->enemies().empty());
    }
}

TEST_F(DarkGuildTest, OnAMapTooSmallForTheGateHeLeavesTheBlocksAlone)
{
    struct Row {
        int columns, rows;
    } const sizes[] = {{82, 18}, {83, 17}, {10, 4}};
    for (const Row& size : sizes) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
        std::vector<std::string> rows(size.rows - 1, std::string(size.columns, ' '));
        rows.push_back(std::string(size.columns, 'F'));
        makeWorld(rows, {startAt(3000, 100)});
        DarkGuild boss;
        boss.x = 100, boss.y = (size.rows - 1) * 64 - 0.03f;
        boss.alerted = true;
        boss.chooseAction();
        // Random spawning ends all the same; it does not depend on there being room for the gate.
        EXPECT_FALSE(world->randomSpawning());
        // Looks at the whole map, so a block written to a wrong place would be noticed as well.
        for (int row = 0; row < size.rows; ++row)
            for (int column = 0; column < size.columns; ++column)
                ASSERT_EQ(world->map().block(column, row).type, row == size.rows - 1 ? BlockType::solid : BlockType::empty);
    }
}

TEST_F(DarkGuildTest, HisDeathEndsTheLevelInAStormOfGore)
{
    makeWorld(hall(), {startAt(2000, hallFloor)});
    // Set before he is placed, since his constructor multiplies by it: his health becomes 51840,
    // his attack 5400 and his speed 3.375.
    difficultyFactor = 1.35f;
    DarkGuild& boss = placeBoss(1000, hallFloor);
    EXPECT_FLOAT_EQ(boss.health, 38400 * 1.35f);
    EXPECT_FLOAT_EQ(boss.attackDamage, 4000 * 1.35f);
    EXPECT_FLOAT_EQ(boss.moveSpeed, 2.5f * 1.35f);
    EXPECT_FLOAT_EQ(boss.hitOffsetY, -76.5f);
    EXPECT_EQ(boss.goreImages.size(), 5u);
    // Low enough for a single plasma shot to kill him, where his full health would take a great
    // many.
    boss.health = 75;
    TableBullet shot(BulletKind::Plasma, {900, 1100}, {1000, 1100});
    // Lets the shot strike directly, without running the world, so that the score, the kill and
    // the sounds come from his death alone.
    shot.collide(boss);
    EXPECT_TRUE(boss.dead);
    EXPECT_TRUE(bossKilled);
    EXPECT_EQ(world->stats().score, 250);
    EXPECT_EQ(world->stats().kills, 1);
    ASSERT_FALSE(world->sounds().empty());
    // The gore sound has to be the last one added.
    EXPECT_EQ(world->sounds().back()->buffer(), &loadSoundBuffer("./sounds/actors/bitter/gore.ogg"));
}
