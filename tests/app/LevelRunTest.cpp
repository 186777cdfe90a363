#include "app/LevelRun.h"

#include "app/Globals.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"

#include <gtest/gtest.h>

TEST(LevelRunRules, CameraFollowsTheHeroInsideTheMap)
{
    // 12 blocks (768 px): the lower bound is overruled by the upper one, left of centre.
    EXPECT_FLOAT_EQ(cameraCentre(100, 300, 12, 300).x, 368);
    EXPECT_FLOAT_EQ(cameraCentre(700, 300, 12, 300).x, 368);
    // 13 blocks (832 px): between 400 and 432.
    EXPECT_FLOAT_EQ(cameraCentre(100, 300, 13, 300).x, 400);
    EXPECT_FLOAT_EQ(cameraCentre(415.5f, 300, 13, 300).x, 415.5f);
    EXPECT_FLOAT_EQ(cameraCentre(800, 300, 13, 300).x, 432);
    // A hundred pixels below the middle.
    EXPECT_FLOAT_EQ(cameraCentre(500, 300, 20, 300).y, 200);
    // Cut to a multiple of 0.001.
    const float cut = cameraCentre(500.12345f, 0, 20, 300).x;
    EXPECT_NEAR(cut, 500.123f, 2e-4);
}

TEST(LevelRunRules, MusicDifficultyAndFileNames)
{
    struct Row {
        int level;
        bool credits;
        const char* track;
        float volume;
    };
    const char* rocks = "./music/Zelmar_Fucking_Rocks_final.ogg";
    const char* second = "./music/Zelmar_2_final.ogg";
    for (Row row : {Row{1, false, rocks, 65}, Row{7, false, rocks, 65}, Row{-1, true, rocks, 65},
                    Row{2, false, second, 55}, Row{8, false, second, 55}, Row{3, false, rocks, 55},
                    Row{5, false, rocks, 55}}) {
        const LevelMusic music = levelMusic(row.level, row.credits);
        EXPECT_STREQ(music.path, row.track) << row.level;
        EXPECT_EQ(music.volume, row.volume) << row.level;
    }
    EXPECT_EQ(difficultyFactorFor(0), 1.0f);
    EXPECT_EQ(difficultyFactorFor(1), 1.35f);
    EXPECT_EQ(difficultyFactorFor(2), 1.75f);
    EXPECT_EQ(levelFileName(3, false), "level3.lvl");
    EXPECT_EQ(levelFileName(3, true), "credits.lvl");
}

namespace {

class LevelRunTest : public WorldTest {
protected:
    LevelRunTest() { useTestWindow(); }

    LevelRun& start(const std::vector<std::string>& rows, const std::vector<MapEntity>& entities, int difficulty = 0)
    {
        writeFile("level2.lvl", levelText(rows, entities));
        flow.level = 2;
        flow.difficulty = difficulty;
        run = std::make_unique<LevelRun>(flow);
        return *run;
    }

    LevelRun::Outcome step(std::vector<sf::Event> events = {}, HeldInput input = {})
    {
        return run->frame(events, input);
    }

    static sf::Event key(sf::Keyboard::Key code, bool shift = false)
    {
        sf::Event event;
        event.type = sf::Event::KeyPressed;
        event.key = {code, false, false, shift, false};
        return event;
    }

    FlowState flow;
    std::unique_ptr<LevelRun> run;
};

const std::vector<std::string> road = {"                    ", "                    ", "                 WWW",
                                       "FFFFFFFFFFFFFFFFFFFF"};

}  // namespace

TEST_F(LevelRunTest, SetUpGivesThreeSafeSecondsAndAFadingStartPicture)
{
    LevelRun& level = start(road, {startAt(200, 191.97f)}, 2);
    EXPECT_EQ(difficultyFactor, 1.75f);
    EXPECT_EQ(level.world().player_->invulnerable, 180);
    EXPECT_EQ(level.music().getVolume(), 55);
    EXPECT_EQ(level.levelStartSprite().getColor().a, 255);
    for (int frame = 0; frame < 90; ++frame)
        step();
    EXPECT_EQ(level.levelStartSprite().getColor().a, 0);
    EXPECT_EQ(level.world().player_->invulnerable, 90);
    step();
    EXPECT_FALSE(level.startSequence().isRunning());
    EXPECT_EQ(currentWorld, &level.world());
    level.tearDown();
    EXPECT_EQ(currentWorld, nullptr);
    EXPECT_EQ(level.music().getStatus(), sf::SoundSource::Stopped);
}

TEST_F(LevelRunTest, TheExitBlockStartsAnExitOfSixtyFramesOnce)
{
    LevelRun& level = start(road, {startAt(1100, 191.97f)});
    level.world().randomSpawning_ = false;
    int frames = 0;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    while (outcome == LevelRun::Outcome::Running && frames < 200) {
        outcome = step();
        ++frames;
        if (frames == 1) {
            EXPECT_TRUE(level.exitSequence().isRunning());
        }
    }
    EXPECT_EQ(outcome, LevelRun::Outcome::Completed);
    // Started in frame 1, done after 60 more steps, noticed in the next pass.
    EXPECT_EQ(frames, 62);
}

TEST_F(LevelRunTest, DeathEndsTheLevelFiveSecondsLaterAsFailed)
{
    LevelRun& level = start(road, {startAt(200, 191.97f)});
    step({key(sf::Keyboard::PageDown)});
    EXPECT_TRUE(level.deathSequence().isRunning());
    EXPECT_EQ(level.music().getStatus(), sf::SoundSource::Stopped);
    int frames = 1;
    while (step() == LevelRun::Outcome::Running && frames < 400)
        ++frames;
    // Dead in frame 1, where the sequence starts; its 300th step (5 s) ends it in frame 301.
    EXPECT_EQ(frames, 300);
    EXPECT_TRUE(level.world().player_->hidden);
    EXPECT_FALSE(flow.cheatedThisLevel);  // PageDown is no cheat
}

TEST_F(LevelRunTest, CheatsWorkBelowTheHardestDifficultyAndMarkTheLevel)
{
    LevelRun& level = start(road, {startAt(200, 191.97f)});
    step({key(sf::Keyboard::PageUp), key(sf::Keyboard::Num3, true)});
    EXPECT_EQ(level.world().player_->health, 1000000);
    EXPECT_EQ(level.world().player_->weapon().kind(), WeaponKind::Cannon);
    EXPECT_TRUE(flow.cheatedThisLevel);
    EXPECT_TRUE(flow.cheatsUsed);

    FlowState hard;
    run.reset();
    LevelRun& strict = start(road, {startAt(200, 191.97f)}, 2);
    step({key(sf::Keyboard::PageUp), key(sf::Keyboard::End), key(sf::Keyboard::PageDown)});
    EXPECT_EQ(strict.world().player_->health, 100);
    EXPECT_FALSE(strict.exitSequence().isRunning());
}

TEST_F(LevelRunTest, EscapeLeavesTheLevelAndStillStoresItsTime)
{
    start(road, {startAt(200, 191.97f)});
    step();
    EXPECT_EQ(step({key(sf::Keyboard::Escape)}), LevelRun::Outcome::Left);
    EXPECT_TRUE(flow.quitRequested);
    run->tearDown();
    EXPECT_GT(theHud->levelTime_, 0);
}
