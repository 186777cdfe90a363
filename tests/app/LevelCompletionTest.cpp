// The proof that levels 1 and 2 can be finished: the bot, with the health cheat on.
#include "app/Globals.h"
#include "Bot.h"
#include "app/LevelRun.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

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
        Bot bot;
        for (int frame = 0; frame < frameLimit; ++frame) {
            FrameInput input = bot.decide(level.world());
            if (frame == 0)
                input.keys.push_back({sf::Keyboard::PageUp});
            const LevelRun::Outcome outcome = level.step(input);
            if (outcome == LevelRun::Outcome::Completed)
                return frame + 1;
            if (outcome != LevelRun::Outcome::Running)
                return -1;
        }
        const Player& hero = *level.world().player_;
        ADD_FAILURE() << "level " << levelNumber << " not finished; the hero stopped at x = " << hero.x
                      << ", y = " << hero.y;
        return -1;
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
