// The boss's level as the game builds it: the hero drops into the DarkGuild's arena through
// the gate block, and the gate shuts behind him once the boss has seen him.
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "enemies/BossGate.h"
#include "enemies/DarkGuild.h"
#include "enemies/MeleeEnemy.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {

class BossLevelTest : public WorldTest {
protected:
    BossLevelTest()
    {
        useTestWindow();
        std::filesystem::copy_file(std::filesystem::path(VARROK_DATA_DIR) / "level7.lvl", dir.path() / "level7.lvl");
        flow.level = 7;
        run = std::make_unique<LevelRun>(flow, 2009);
    }
    ~BossLevelTest() override { bossKilled = false; }

    const DarkGuild* boss() const
    {
        for (const auto& enemy : run->world().enemies())
            if (const auto* guild = dynamic_cast<const DarkGuild*>(enemy.get()))
                return guild;
        return nullptr;
    }

    BlockType gate() const { return run->world().map().block(bossGateColumn, bossGateRow).type; }

    FlowState flow;
    std::unique_ptr<LevelRun> run;
};

constexpr float block = 64;

}  // namespace

TEST_F(BossLevelTest, TheGateShutsBehindTheHeroOnceTheBossHasSeenHim)
{
    World& world = run->world();
    Player& hero = world.hero();
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(gate(), BlockType::empty);

    // On the corridor floor a block before the gate, walking on.
    hero.x = (bossGateColumn - 1) * block + 32;
    hero.y = bossGateRow * block - 1;
    FrameInput right;
    right.held = InputRight;
    int frame = 0;
    for (; frame < 120 && hero.y < (bossGateRow + 1) * block; ++frame) {
        ASSERT_EQ(run->step(right), LevelRun::Outcome::Running);
        ASSERT_EQ(gate(), BlockType::empty) << "shut before the hero was through, frame " << frame;
    }
    ASSERT_GE(hero.y, (bossGateRow + 1) * block) << "the hero never dropped through the gate";
    EXPECT_EQ(static_cast<int>(hero.x / block), bossGateColumn);
    EXPECT_FALSE(boss()->alerted);
    EXPECT_TRUE(world.randomSpawning());

    // Into the arena until the boss notices him.
    for (frame = 0; frame < 300 && !boss()->alerted; ++frame)
        ASSERT_EQ(run->step(right), LevelRun::Outcome::Running);
    ASSERT_TRUE(boss()->alerted);
    run->step({});
    EXPECT_EQ(gate(), BlockType::solid);
    EXPECT_FALSE(world.randomSpawning());

    // What follows him down the corridor now stays up there.
    auto follower = std::make_unique<MeleeEnemy>(EnemyKind::BadBrother);
    const MeleeEnemy& brother = *follower;
    follower->x = bossGateColumn * block + 32;
    follower->y = bossGateRow * block - 1;
    world.addEnemy(std::move(follower));
    for (frame = 0; frame < 60; ++frame)
        run->step({});
    EXPECT_LT(brother.y, bossGateRow * block);
}
