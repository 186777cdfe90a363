// The bot's fighting, each on a small level of its own where a player who only runs on and
// shoots loses: a heavy fighter that kills with one blow, and a bolt at chest height.
#include "Bot.h"

#include "actors/Bullets.h"
#include "app/LevelRun.h"
#include "app/Resources.h"
#include "enemies/MeleeEnemies.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {

class BotTest : public WorldTest {
protected:
    BotTest() { useTestWindow(); }

    // A flat floor 40 blocks long, its top at y 192; the hero at x 1000, nothing else.
    World& start()
    {
        std::vector<std::string> rows(3, std::string(40, ' '));
        rows.push_back(std::string(40, 'F'));
        writeFile("level2.lvl", levelText(rows, {startAt(1000, 191.97f)}));
        flow.level = 2;
        run = std::make_unique<LevelRun>(flow, 1);
        World& world = run->world();
        world.randomSpawning_ = false;
        world.player_->invulnerable = 0;
        return world;
    }

    void play(int frames)
    {
        for (int frame = 0; frame < frames && !run->world().player_->dead; ++frame)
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
    auto made = std::make_unique<GoldenBitter>();
    const Enemy& golden = *made;
    made->x = 1300;
    made->y = 191.97f;
    made->alerted = true;
    world.addEnemy(std::move(made));

    float nearest = 300;
    for (int frame = 0; frame < 600 && !golden.dead; ++frame) {
        play(1);
        nearest = std::min(nearest, std::abs(golden.x - world.player_->x));
    }
    EXPECT_TRUE(golden.dead);
    // Its blow (180) would have killed him; it never got close enough to swing.
    EXPECT_EQ(world.player_->health, 100);
    EXPECT_GT(nearest, golden.reach + golden.hitSize / 2);
}

TEST_F(BotTest, JumpsABoltFlyingAtHisChest)
{
    World& world = start();
    const Player& hero = *world.player_;
    const sf::Texture& picture = loadImage("./images/bullets/darkguild_magic_c.png");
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
