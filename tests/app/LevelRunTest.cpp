/*
 * Plays small hand-written levels through LevelRun frame by frame and checks what the game's flow
 * sees of them: outcomes, sequences, cheats, pauses, stored times. The fixture writes a level
 * file, builds a run on a shared FlowState and hands it one FrameInput per step; the tests then
 * read the World, the music and the flow. A run has to be built before it is stepped, and
 * tearDown() is what puts the time and counts into the flow. Tests that play twice compare hashes
 * of the simulation. The rules for camera, difficulty and pause are plain functions, tested
 * without a level.
 */
#include "app/LevelRun.h"

#include "app/Globals.h"
#include "support/CapturedStream.h"
#include "support/GameData.h"
#include "app/Random.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "enemies/CreditsEnemy.h"
#include "world/HUD.h"
#include "world/StateHash.h"
#include "world/World.h"

#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

TEST(LevelRunRules, CameraFollowsTheHeroInsideTheMap)
{
    // 12 blocks (768 px): the lower bound is overruled by the upper one, left of centre.
    EXPECT_FLOAT_EQ(cameraCentre(100, 300, 12, 300).x, 368);
    EXPECT_FLOAT_EQ(cameraCentre(700, 300, 12, 300).x, 368);
    // 13 blocks (832 px): between 400 and 432.
    EXPECT_FLOAT_EQ(cameraCentre(100, 300, 13, 300).x, 400);
    // Between the two bounds the camera takes the hero's own x.
    EXPECT_FLOAT_EQ(cameraCentre(415.5f, 300, 13, 300).x, 415.5f);
    EXPECT_FLOAT_EQ(cameraCentre(800, 300, 13, 300).x, 432);
    // A hundred pixels below the middle.
    EXPECT_FLOAT_EQ(cameraCentre(500, 300, 20, 300).y, 200);
    // Cut to a multiple of 0.001.
    const float cut = cameraCentre(500.12345f, 0, 20, 300).x;
    // The tolerance has to be finer than the cut: the uncut 500.12345 is 0.00045 away and would
    // fail, while float rounding near 500 stays well below 0.0002.
    EXPECT_NEAR(cut, 500.123f, 2e-4);
}

TEST(LevelRunRules, DifficultyFactors)
{
    EXPECT_EQ(difficultyFactorFor(0), 1.0f);
    EXPECT_EQ(difficultyFactorFor(1), 1.35f);
    EXPECT_EQ(difficultyFactorFor(2), 1.75f);
}

namespace {

// A game's flow and the one run that plays on it. start() builds the run, step() advances it by a
// frame.
class LevelRunTest : public WorldTest {
protected:
    LevelRunTest() { useTestWindow(); }

    LevelRun& start(const std::vector<std::string>& rows, const std::vector<MapEntity>& entities, int difficulty = 0)
    {
        writeFile("level2.lvl", levelText(rows, entities));
        flow.level = 2;
        flow.difficulty = difficulty;
        // The new run is built before the assignment destroys the old one, so a test that starts a
        // second level calls run.reset() first; otherwise two runs would exist at once while
        // currentWorld is a single global.
        run = std::make_unique<LevelRun>(flow, 1);
        return *run;
    }

    LevelRun::Outcome step(std::vector<KeyPress> keys = {}, FrameInput input = {})
    {
        // The keys given as the first argument replace those in the input, so a test passes its
        // key presses there and everything else in the FrameInput.
        input.keys = std::move(keys);
        return run->step(input);
    }

    static KeyPress key(sf::Keyboard::Key code, bool shift = false) { return {code, false, false, shift}; }

    // Declared before run and so destroyed after it: the run writes its flags and statistics into
    // this object while it lives.
    FlowState flow;
    std::unique_ptr<LevelRun> run;
};

// Twenty blocks of 64 pixels, 1280 in all. The floor's top is at y = 3 * 64 = 192, so a start at
// 191.97 stands just on it; the W blocks cover x from 17 * 64 = 1088 to the right end, where a
// start at 1100 is already inside.
const std::vector<std::string> road = {"                    ", "                    ", "                 WWW",
                                       "FFFFFFFFFFFFFFFFFFFF"};

}  // namespace

TEST_F(LevelRunTest, SetUpGivesThreeSafeSecondsAndAFadingStartPicture)
{
    // Difficulty 2, so that the factor set from the flow differs from the 1.0 of the easiest.
    LevelRun& level = start(road, {startAt(200, 191.97f)}, 2);
    EXPECT_EQ(difficultyFactor, 1.75f);
    // 180 frames are three seconds at 60 a second; one is used up per step, which leaves 90 after
    // the loop below.
    EXPECT_EQ(level.world().hero().invulnerable, 180);
    EXPECT_EQ(level.music().getVolume(), 55);
    EXPECT_EQ(level.levelStartSprite().getColor().a, 255);
    for (int frame = 0; frame < 90; ++frame)
        step();
    EXPECT_EQ(level.levelStartSprite().getColor().a, 0);
    EXPECT_EQ(level.world().hero().invulnerable, 90);
    // One step past the end of the fade, by which the sequence must have ended.
    step();
    EXPECT_FALSE(level.startSequence().isRunning());
    EXPECT_EQ(currentWorld, &level.world());
    // After this the global must not point to the World any longer, although the run object itself
    // still exists.
    level.tearDown();
    EXPECT_EQ(currentWorld, nullptr);
    EXPECT_EQ(level.music().getStatus(), sf::SoundSource::Stopped);
}

TEST_F(LevelRunTest, TheExitBlockStartsAnExitOfSixtyFramesOnce)
{
    LevelRun& level = start(road, {startAt(1100, 191.97f)});
    // No enemy may turn up and disturb the exact count of frames.
    level.world().setRandomSpawning(false);
    int frames = 0;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    // The limit of 200 only ends the loop if the exit does not come; the count below would then
    // fail.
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
    // The PageDown step was the first frame. The step that ends the level is not counted by the
    // loop, so 300 here means that the 301st step was the one that no longer returned Running.
    int frames = 1;
    while (step() == LevelRun::Outcome::Running && frames < 400)
        ++frames;
    // Dead in frame 1, where the sequence starts; its 300th step (5 s) ends it in frame 301.
    EXPECT_EQ(frames, 300);
    EXPECT_TRUE(level.world().hero().hidden);
    EXPECT_FALSE(flow.cheatedThisLevel);  // PageDown is no cheat
}

// The death's white flash near its peak: all but white as the game has it, dim when softened,
// and the level played the same either way.
TEST_F(LevelRunTest, ASoftenedDeathFlashIsDimAndChangesNothingOfThePlay)
{
    // Both arrays are indexed by soft itself: 0 for the full flash, 1 for the softened one.
    std::uint64_t hashes[2] = {};
    double white[2] = {};
    for (const bool soft : {false, true}) {
        SCOPED_TRACE(soft);
        gameSettings().softFlashes = soft;
        LevelRun& level = start(road, {startAt(200, 191.97f)});
        step({key(sf::Keyboard::PageDown)});
        // With the frame of the key press this makes 126 steps, well inside the 300 of the death
        // sequence.
        for (int frame = 0; frame < 125; ++frame) {
            step();
            level.present();
        }
        const sf::Image shown = shownFrame();
        int bright = 0;
        for (unsigned y = 0; y < shown.getSize().y; y += 4)
            for (unsigned x = 0; x < shown.getSize().x; x += 4) {
                const sf::Color c = shown.getPixel(x, y);
                // A pixel counts as white when all three channels reach 230; the comparison adds 1
                // or 0.
                bright += c.r >= 230 && c.g >= 230 && c.b >= 230;
            }
        // Every fourth pixel in both directions is sampled, so the share is taken of a sixteenth
        // of the picture: 800 by 600 would give 200 * 150 = 30000 samples.
        white[soft] = bright / (shown.getSize().x / 4.0 * shown.getSize().y / 4.0);
        hashes[soft] = level.stateHash();
        level.tearDown();
        // The next pass must not build its level while this one exists.
        run.reset();
    }
    // The settings are global, so the defaults are put back for the tests that follow.
    gameSettings() = Settings();
    EXPECT_GT(white[false], 0.9);
    EXPECT_LT(white[true], 0.1);
    // The setting may change the drawing only; a hash that differed would mean that it reached the
    // simulation.
    EXPECT_EQ(hashes[false], hashes[true]);
}

TEST_F(LevelRunTest, AHeroWhoFallsOutOfAnOpenMapDiesAScreenBelowItAndTheLevelFails)
{
    // No floor under the middle column: 192 pixels of map, then nothing.
    LevelRun& level = start({"   ", "   ", "F F"}, {startAt(96, 100)});
    level.world().setRandomSpawning(false);
    // Refers into the run's World, so it shows the current hero after each step.
    const Player& hero = level.world().hero();
    CapturedErrors errors;
    // A zero in diedAtY means that he has not died yet; it keeps the first y seen after death
    // while the body falls on.
    float lastAliveY = 0, diedAtY = 0;
    int frames = 0;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    while (outcome == LevelRun::Outcome::Running && frames < 1000) {
        outcome = step();
        ++frames;
        if (!hero.dead)
            lastAliveY = hero.y;
        else if (diedAtY == 0)
            diedAtY = hero.y;
    }
    // The death sequence ran its course: the level failed.
    EXPECT_EQ(outcome, LevelRun::Outcome::Failed);
    // The line lies one screen of 600 pixels below the map's 192, at y = 792. Standing exactly on
    // it is still alive, hence the two different comparisons.
    EXPECT_LE(lastAliveY, 192 + 600);
    EXPECT_GT(diedAtY, 192 + 600);
    EXPECT_LT(diedAtY, 192 + 600 + 30);  // in the first frame past the line
    // The x in the message is still 96, the middle of the second column (64 to 128): he fell
    // straight down.
    EXPECT_NE(errors.text().find("World::frame(): The hero fell out of the map at (96, "), std::string::npos)
        << errors.text();
}

TEST_F(LevelRunTest, CheatsWorkBelowTheHardestDifficultyAndMarkTheLevel)
{
    LevelRun& level = start(road, {startAt(200, 191.97f)});
    // Both cheats go into one frame, so each key of a step has to be handled and not just the
    // first.
    step({key(sf::Keyboard::PageUp), key(sf::Keyboard::Num3, true)});
    EXPECT_EQ(level.world().hero().health, 1000000);
    EXPECT_EQ(level.world().hero().weapon().kind(), WeaponKind::Cannon);
    EXPECT_TRUE(flow.cheatedThisLevel);
    EXPECT_TRUE(flow.cheatsUsed);

    FlowState hard;
    run.reset();
    LevelRun& strict = start(road, {startAt(200, 191.97f)}, 2);
    // The same PageUp that gave a million health above must leave the 100 alone at difficulty 2,
    // and End must start no exit.
    step({key(sf::Keyboard::PageUp), key(sf::Keyboard::End), key(sf::Keyboard::PageDown)});
    EXPECT_EQ(strict.world().hero().health, 100);
    EXPECT_FALSE(strict.exitSequence().isRunning());
}

TEST_F(LevelRunTest, EscapeLeavesTheLevelAndStillStoresItsTimeAndCounts)
{
    start(road, {startAt(200, 191.97f)});
    step();
    // Written straight into the World's statistics, as a number that can be recognised after the
    // tear-down.
    run->world().stats().shots = 3;
    EXPECT_EQ(step({key(sf::Keyboard::Escape)}), LevelRun::Outcome::Left);
    EXPECT_TRUE(flow.quitRequested);
    run->tearDown();
    EXPECT_GT(flow.levelStats.levelTime, 0);
    // The statistics screen reads them once the World is gone.
    EXPECT_EQ(flow.levelStats.shots, 3);
}

TEST_F(LevelRunTest, TheSameSeedAndInputsPlayTheSameLevel)
{
    const std::vector<MapEntity> enemies = {startAt(600, 191.97f), {900, 191.97f, 0, 0}, {1000, 191.97f, 0, 1}};
    auto play = [&](std::uint32_t seed) {
        writeFile("level2.lvl", levelText(road, enemies));
        // A fresh flow for each play; flags left by the one before could change the next.
        flow = FlowState{};
        flow.level = 2;
        run.reset();
        run = std::make_unique<LevelRun>(flow, seed);
        for (int frame = 0; frame < 240; ++frame) {
            FrameInput input;
            const Player& hero = run->world().hero();
            // Right for 25 frames, then left for 25, over and over; fire is held in two frames of
            // three, let go when frame is a multiple of 3.
            input.held = (frame % 50 < 25 ? InputRight : InputLeft) | (frame % 3 ? InputFire : 0);
            // The aim moves along with the hero, 200 pixels to his right and 40 above him.
            input.mouse = {hero.x + 200, hero.y - 40};
            step({}, input);
        }
        // The random stream is part of the hash, so even one extra number drawn makes two plays
        // differ.
        return simulationHash(run->world(), Random::stream());
    };
    const std::uint64_t first = play(77);
    EXPECT_EQ(play(77), first);
    // Another seed must show; otherwise the equality above would prove nothing about the random
    // numbers.
    EXPECT_NE(play(78), first);
}

TEST_F(LevelRunTest, TheMousePointOfTheInputIsWhereTheHeroAims)
{
    LevelRun& level = start(road, {startAt(200, 191.97f)});
    FrameInput input;
    // Both values are exact in binary, so they can be compared without a tolerance.
    input.mouse = {321.5f, 47.25f};
    step({}, input);
    EXPECT_EQ(level.world().hero().targetX, 321.5f);
    EXPECT_EQ(level.world().hero().targetY, 47.25f);
    // Drawing the frame leaves the level as it was.
    const std::uint64_t before = simulationHash(level.world(), Random::stream());
    // Drawing may neither change the World nor take a number from the simulation's random stream,
    // or the play would depend on how often a frame is shown.
    level.present();
    EXPECT_EQ(simulationHash(level.world(), Random::stream()), before);
}

TEST_F(LevelRunTest, AClosedWindowLeavesTheLevelAsAQuit)
{
    start(road, {startAt(200, 191.97f)});
    FrameInput input;
    input.closed = true;
    EXPECT_EQ(step({}, input), LevelRun::Outcome::Left);
    EXPECT_TRUE(flow.quitRequested);
    EXPECT_TRUE(flow.showMenus);
}

TEST_F(LevelRunTest, ASetUpThatFailsAfterTheWorldExistsLeavesNoWorldBehind)
{
    // Every picture but the backdrops: the World is built, then the backdrop cannot be loaded.
    const std::filesystem::path images = dir.path() / "images";
    // Removing a symbolic link takes away the link and not the folder it points to, so the data
    // itself stays whole. A real folder of links can then take its place.
    std::filesystem::remove(images);
    std::filesystem::create_directory(images);
    for (const auto& folder : std::filesystem::directory_iterator(std::filesystem::path(VARROK_DATA_DIR) / "images"))
        if (folder.path().filename() != "backgrounds")
            std::filesystem::create_directory_symlink(folder.path(), images / folder.path().filename());
    writeFile("level2.lvl", levelText(road, {startAt(200, 191.97f)}));
    flow.level = 2;
    EXPECT_THROW(LevelRun(flow, 1), std::runtime_error);
    // A constructor that throws gets no call of its own destructor, so the global has to be
    // cleared on the way out of the failed set-up.
    EXPECT_EQ(currentWorld, nullptr);
}

TEST_F(LevelRunTest, TheCreditsLevelHasItsThreeFiguresAndNoRandomEnemies)
{
    writeFile("credits.lvl", levelText(road, {startAt(200, 191.97f)}));
    flow.creditsMode = true;
    // The file is chosen by creditsMode, which is why it is credits.lvl that was written.
    flow.level = -1;
    run = std::make_unique<LevelRun>(flow, 1);
    World& world = run->world();
    EXPECT_FALSE(world.randomSpawning());
    // Fatal if it fails, because front() and back() below need a list that is not empty.
    ASSERT_EQ(world.enemies().size(), 3u);
    for (const auto& figure : world.enemies())
        EXPECT_NE(dynamic_cast<const CreditsEnemy*>(figure.get()), nullptr);
    // Block 18 (18 * 64) for the first figure and block 21 for the last, which is past the road's
    // end at 1280.
    EXPECT_EQ(world.enemies().front()->x, 1152);
    EXPECT_EQ(world.enemies().back()->x, 1344);
}

TEST(LevelRunRules, WhatPausesAndWhatGoesOn)
{
    // The two values of requests are, in order, the pause key and the loss of the keyboard.
    struct Row {
        const char* name;
        bool paused, editorOn;
        WindowRequests requests;
        PauseChange change;
    };
    const Row rows[] = {
        {"playing, nothing asked", false, false, {}, PauseChange::None},
        {"P pauses", false, false, {true, false}, PauseChange::Pause},
        {"the window loses the keyboard", false, false, {false, true}, PauseChange::Pause},
        {"P again goes on", true, false, {true, false}, PauseChange::Resume},
        {"P goes on even before the window has the keyboard back", true, false, {true, true}, PauseChange::Resume},
        {"paused and away: stays paused", true, false, {false, true}, PauseChange::None},
        {"paused, the keyboard back: stays paused until P", true, false, {}, PauseChange::None},
        {"the editor already stands still", false, true, {true, true}, PauseChange::None},
    };
    // The key is looked at before the keyboard's loss: with both in one frame a paused game
    // resumes, as the fifth row has it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pauseChange(row.paused, row.editorOn, row.requests), row.change);
    }
}

TEST_F(LevelRunTest, APauseHoldsTheMusicAndIsLeftOutOfTheLevelTime)
{
    LevelRun& level = start(road, {startAt(200, 191.97f)});
    for (int frame = 0; frame < 5; ++frame)
        step();
    ASSERT_EQ(level.music().getStatus(), sf::SoundSource::Playing);
    level.pause();
    EXPECT_TRUE(level.paused());
    EXPECT_EQ(level.music().getStatus(), sf::SoundSource::Paused);
    const std::uint64_t standing = level.stateHash();
    for (int frame = 0; frame < 3; ++frame)
        level.presentPaused();
    // Drawing the standing picture three times must not move the level on.
    EXPECT_EQ(level.stateHash(), standing);
    sf::sleep(sf::milliseconds(600));
    level.resume();
    EXPECT_EQ(level.music().getStatus(), sf::SoundSource::Playing);
    step();
    run->tearDown();
    // The sleep is longer than this limit, so the 600 ms of the pause would break it if they were
    // counted; the six steps alone stay below.
    EXPECT_LT(flow.levelStats.levelTime, 0.4f);

    // Torn down during a pause (Escape from the pause), the pause is left out too.
    run.reset();
    LevelRun& again = start(road, {startAt(200, 191.97f)});
    step();
    again.pause();
    sf::sleep(sf::milliseconds(600));
    // The level is left without a resume(), so tearDown() has to deal with a pause that is still
    // open.
    EXPECT_EQ(step({key(sf::Keyboard::Escape)}), LevelRun::Outcome::Left);
    run->tearDown();
    EXPECT_LT(flow.levelStats.levelTime, 0.4f);
}
