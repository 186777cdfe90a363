// The proof that levels 1 and 2 can be finished: a simple player that holds right, jumps
// when something stops him and shoots at the nearest enemy, with the health cheat on.
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LevelCompletionTest : public WorldTest {
protected:
    LevelCompletionTest()
    {
        useTestWindow();
        for (const char* level : {"level1.lvl", "level2.lvl"})
            std::filesystem::copy_file(std::filesystem::path(VARROK_DATA_DIR) / level, dir.path() / level);
    }

    // Plays the level to its end; the number of frames it took, or -1 if it did not end well.
    int play(int levelNumber, int frameLimit)
    {
        FlowState flow;
        flow.level = levelNumber;
        LevelRun level(flow, 2009);
        Player& hero = *level.world().player_;
        float lastX = hero.x;
        int stuckFrames = 0;
        for (int frame = 0; frame < frameLimit; ++frame) {
            FrameInput input;
            if (frame == 0)
                input.keys.push_back({sf::Keyboard::PageUp});
            stuckFrames = hero.x - lastX < 0.5f ? stuckFrames + 1 : 0;
            lastX = hero.x;
            bool fire = false;
            input.mouse = aimAtNearestEnemy(level, fire);
            input.held = InputRight | (stuckFrames >= 3 && !hero.inAir ? InputJump : 0) | (fire ? InputFire : 0);
            const LevelRun::Outcome outcome = level.step(input);
            if (outcome == LevelRun::Outcome::Completed)
                return frame + 1;
            if (outcome != LevelRun::Outcome::Running)
                return -1;
        }
        ADD_FAILURE() << "level " << levelNumber << " not finished; the hero stopped at x = " << hero.x
                      << ", y = " << hero.y;
        return -1;
    }

    // The nearest enemy's chest, and whether there is one in sight.
    sf::Vector2f aimAtNearestEnemy(LevelRun& level, bool& fire)
    {
        const Player& hero = *level.world().player_;
        const Enemy* nearest = nullptr;
        float best = 700;
        for (const auto& enemy : level.world().enemies_) {
            const float distance = std::hypot(enemy->x - hero.x, enemy->y - hero.y);
            if (!enemy->dead && distance < best) {
                best = distance;
                nearest = enemy.get();
            }
        }
        fire = nearest != nullptr;
        return nearest ? sf::Vector2f(nearest->x, nearest->y - 40) : sf::Vector2f(hero.x + 300, hero.y - 40);
    }
};

}  // namespace

TEST_F(LevelCompletionTest, TheFirstTwoLevelsCanBeFinished)
{
    const int first = play(1, 7200);
    EXPECT_GT(first, 0);
    const int second = play(2, 7200);
    EXPECT_GT(second, 0);
    std::cout << "level 1 took " << first << " frames, level 2 " << second << std::endl;
}
