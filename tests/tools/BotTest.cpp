// The bot's fighting, each on a small level of its own where a player who only runs on and
// shoots loses: a heavy fighter that kills with one blow, and a bolt at chest height; and the
// playtester's limits: his late hands, his pause at a gap, his wandering aim.
#include "Bot.h"
#include "Playtester.h"

#include "actors/Bullets.h"
#include "app/LevelRun.h"
#include "app/Resources.h"
#include "enemies/MeleeEnemy.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class BotTest : public WorldTest {
protected:
    BotTest() { useTestWindow(); }

    // A flat floor 40 blocks long, its top at y 192; the hero at x 1000, nothing else; with
    // a gap, the floor has a pit two blocks deep and that many wide from column 20.
    World& start(int gap = 0)
    {
        std::vector<std::string> rows(3, std::string(40, ' '));
        for (int floor = 0; floor < 3; ++floor)
            rows.push_back(std::string(40, 'F'));
        for (int col = 20; col < 20 + gap; ++col)
            rows[3][col] = rows[4][col] = ' ';
        writeFile("level2.lvl", levelText(rows, {startAt(1000, 191.97f)}));
        flow.level = 2;
        run = std::make_unique<LevelRun>(flow, 1);
        World& world = run->world();
        world.setRandomSpawning(false);
        world.hero().invulnerable = 0;
        return world;
    }

    void play(int frames)
    {
        for (int frame = 0; frame < frames && !run->world().hero().dead; ++frame)
            run->step(bot.decide(run->world()));
    }

    FlowState flow;
    std::unique_ptr<LevelRun> run;
    Bot bot;
};

}  // namespace

TEST_F(BotTest, KeepsAHeavyFighterOffWhileHeShootsItDown)
{
    World& world = start();
    auto made = std::make_unique<MeleeEnemy>(EnemyKind::GoldenBitter);
    const Enemy& golden = *made;
    made->x = 1300;
    made->y = 191.97f;
    made->alerted = true;
    world.addEnemy(std::move(made));

    float nearest = 300;
    for (int frame = 0; frame < 600 && !golden.dead; ++frame) {
        play(1);
        nearest = std::min(nearest, std::abs(golden.x - world.hero().x));
    }
    EXPECT_TRUE(golden.dead);
    // Its blow (180) would have killed him; it never got close enough to swing.
    EXPECT_EQ(world.hero().health, 100);
    EXPECT_GT(nearest, golden.reach + golden.hitSize / 2);
}

TEST_F(BotTest, JumpsABoltFlyingAtHisChest)
{
    World& world = start();
    const Player& hero = world.hero();
    const Picture& picture = loadImage("./images/bullets/darkguild_magic_c.png");
    const sf::Vector2f from(hero.x + 400, hero.y - 30);
    world.addBullet(std::make_unique<EnemyBullet>(from, from - sf::Vector2f(1, 0), picture, 13.333333f, 50, 180));

    float highest = hero.y;
    for (int frame = 0; frame < 90; ++frame) {
        play(1);
        highest = std::min(highest, hero.y);
    }
    EXPECT_EQ(hero.health, 100);
    EXPECT_LT(highest, 191.97f - 60) << "he never jumped";
}

TEST_F(BotTest, ThePlaytesterActsAReactionTimeAfterTheBot)
{
    // The frame at which the hero first moves under each player's hands.
    auto firstStep = [&](auto&& decide) {
        World& world = start();
        const float from = world.hero().x;
        for (int frame = 0; frame < 60; ++frame) {
            run->step(decide(world));
            if (world.hero().x != from)
                return frame;
        }
        return -1;
    };
    Playtester person(1);
    const int bot = firstStep([&](const World& world) { return this->bot.decide(world); });
    const int playtester = firstStep([&](const World& world) { return person.decide(world); });
    ASSERT_GE(bot, 0);
    EXPECT_EQ(playtester - bot, HumanLimits{}.reactionFrames);
}

TEST_F(BotTest, ThePlaytesterStopsAtTheEdgeOfAGapBeforeHeJumpsIt)
{
    World& world = start(3);
    const Player& hero = world.hero();
    Playtester person(2);
    const float edge = 20 * 64;
    int stillAtTheEdge = 0, longestStill = 0;
    for (int frame = 0; frame < 600 && hero.x < edge + 4 * 64; ++frame) {
        const float before = hero.x;
        run->step(person.decide(world));
        stillAtTheEdge = !hero.inAir && hero.x == before && edge - hero.x < 64 ? stillAtTheEdge + 1 : 0;
        longestStill = std::max(longestStill, stillAtTheEdge);
    }
    EXPECT_GE(longestStill, HumanLimits{}.pauseShortest);
    EXPECT_GE(hero.x, edge + 4 * 64) << "he never crossed";
    EXPECT_LT(hero.y, 4 * 64) << "he fell into the gap";
}

TEST_F(BotTest, ThePlaytestersAimWandersAFewDegrees)
{
    World& world = start();
    const Player& hero = world.hero();
    Playtester person(3);
    // With nothing to shoot he points ahead of himself; where he means to, the bot shows.
    double sum = 0, squares = 0, widest = 0;
    const int frames = 1200;
    for (int frame = 0; frame < frames; ++frame) {
        Bot bot;
        const FrameInput meant = bot.decide(world);
        const FrameInput input = person.decide(world);
        const sf::Vector2f gun = hero.gunSprite.getPosition();
        const double error = (std::atan2(input.mouse.y - gun.y, input.mouse.x - gun.x) -
                              std::atan2(meant.mouse.y - gun.y, meant.mouse.x - gun.x)) *
                             180 / 3.14159265358979;
        sum += error;
        squares += error * error;
        widest = std::max(widest, std::abs(error));
    }
    const double spread = std::sqrt(squares / frames - (sum / frames) * (sum / frames));
    EXPECT_GT(spread, 2.0);
    EXPECT_LT(spread, 8.0);
    EXPECT_LT(widest, 25.0);
}
