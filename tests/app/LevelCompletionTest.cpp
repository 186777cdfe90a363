// The proof that every level can be finished without a cheat: the bot plays each on the
// easiest difficulty with five fixed seeds and has to finish it with at least three; the
// boss's level only counts when his death ended it.
#include "Bot.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Level {
    const char* name;
    int number;
    bool credits;
    bool boss;  // finished by killing the DarkGuild, not by an exit
};

const Level levels[] = {
    {"level1", 1, false, false}, {"level2", 2, false, false}, {"level3", 3, false, false},
    {"level4", 4, false, false}, {"level5", 5, false, false}, {"level6", 6, false, false},
    {"level7", 7, false, true},  {"level8", 8, false, false}, {"credits", creditsLevel, true, false},
};
void PrintTo(const Level& level, std::ostream* out)
{
    *out << level.name;
}

const std::uint32_t seeds[] = {2009, 1, 2, 3, 4};
constexpr int frameLimit = 60 * 60 * 4;  // four minutes of play; the bot needs less than a minute and a half

class LevelCompletionTest : public WorldTest, public ::testing::WithParamInterface<Level> {
protected:
    LevelCompletionTest()
    {
        useTestWindow();
        const std::string file = levelFileName(GetParam().number, GetParam().credits);
        std::filesystem::copy_file(std::filesystem::path(VARROK_DATA_DIR) / file, dir.path() / file);
    }
    ~LevelCompletionTest() override { bossKilled = false; }

    // The frames the bot took to finish the level, or why it did not.
    std::string play(std::uint32_t seed, int& frames)
    {
        FlowState flow;
        flow.level = GetParam().number;
        flow.creditsMode = GetParam().credits;
        flow.difficulty = 0;
        bossKilled = false;
        LevelRun level(flow, seed);
        Bot bot;
        LevelRun::Outcome outcome = LevelRun::Outcome::Running;
        while (outcome == LevelRun::Outcome::Running && static_cast<int>(level.frames()) < frameLimit)
            outcome = level.step(bot.decide(level.world()));
        frames = static_cast<int>(level.frames());
        const Player& hero = level.world().hero();
        std::ostringstream why;
        if (flow.cheatsUsed || flow.cheatedThisLevel)
            why << "a cheat was used";
        else if (outcome == LevelRun::Outcome::Failed)
            why << "the hero died at (" << hero.x << ", " << hero.y << ")";
        else if (outcome != LevelRun::Outcome::Completed)
            why << "not finished; the hero stopped at (" << hero.x << ", " << hero.y << ")";
        else if (GetParam().boss && !bossKilled)
            why << "finished, but not by the boss's death";
        return why.str();
    }
};

}  // namespace

TEST_P(LevelCompletionTest, TheBotFinishesItWithoutCheatsWithMostSeeds)
{
    int finished = 0;
    std::ostringstream report;
    report << GetParam().name << ", frames to finish by seed:";
    for (std::uint32_t seed : seeds) {
        int frames = 0;
        const std::string failure = play(seed, frames);
        if (failure.empty())
            ++finished;
        report << "  " << seed << ": " << (failure.empty() ? std::to_string(frames) : failure);
    }
    std::cout << report.str() << std::endl;
    EXPECT_GE(finished, 3) << report.str();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelCompletionTest, ::testing::ValuesIn(levels),
                         [](const ::testing::TestParamInfo<Level>& info) { return std::string(info.param.name); });
