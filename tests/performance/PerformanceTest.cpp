/*
 * Drives a Performance frame by frame to check when its threads start, update and end their
 * actions, then checks single actions by calling update() on them directly with a percentage. In
 * the timing tests the Recorders of a thread share one log, so the order of its lines is the order
 * of the calls. start() already makes calls of its own, before the first frame().
 */
#include "map/BigImage.h"
#include "performance/Actions.h"
#include "performance/Performance.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every call it gets into a shared log.
class Recorder : public PerformanceAction {
public:
    // The log is held by reference and has to outlive the Recorder, so the tests declare it before
    // the Performance that takes the action.
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void update(float percent, float, float) override
    {
        // The comparison is exact: 99.99 would be logged as a plain update under the bare name.
        if (percent == 0 || percent == 100)
            log_.push_back(name_ + (percent == 0 ? " start" : " end"));
        else
            log_.push_back(name_);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The frame numbers (1 = the first frame() after start()) at which `entry` appears in the log.
std::vector<int> framesOf(const std::vector<std::vector<std::string>>& perFrame, const std::string& entry)
{
    std::vector<int> frames;
    // An entry logged twice in one frame gives that number twice, so comparing with a one-element
    // vector also proves that the call came once.
    for (std::size_t i = 0; i < perFrame.size(); ++i)
        for (const std::string& line : perFrame[i])
            if (line == entry)
                frames.push_back(static_cast<int>(i));
    return frames;
}

}  // namespace

TEST(Performance, SinglePrecisionTimeEndsOneSecondOnFrameSixtyOne)
{
    std::vector<std::string> log;
    Performance performance;
    PerformanceThread& thread = performance.addThread();
    thread.add(std::make_unique<Recorder>("a", log), 1.0f);
    thread.add(std::make_unique<Recorder>("b", log), 2.0f);
    EXPECT_FLOAT_EQ(thread.totalLength(), 3.0f);

    // One slot is made beforehand for start(), so that index 61 holds the calls of the 61st
    // frame().
    std::vector<std::vector<std::string>> perFrame(1);
    performance.start();
    perFrame[0] = log;  // frame 0: what start() did
    int doneAt = -1;
    for (int frame = 1; frame <= 200; ++frame) {
        log.clear();
        performance.frame();
        perFrame.push_back(log);
        if (doneAt < 0 && performance.isDone())
            doneAt = frame;
    }
    EXPECT_EQ(framesOf(perFrame, "a start"), std::vector<int>{0});
    EXPECT_EQ(framesOf(perFrame, "a end"), std::vector<int>{61});
    EXPECT_EQ(framesOf(perFrame, "b start"), std::vector<int>{61});
    // The frame that ends one action also starts the next and gives it an ordinary update. The 2 s
    // action then runs from frame 61 to 181, which is 120 frames, so it adds no further late
    // frame.
    EXPECT_EQ(perFrame[61], (std::vector<std::string>{"a end", "b start", "b"}));
    EXPECT_EQ(framesOf(perFrame, "b end"), std::vector<int>{181});
    EXPECT_EQ(doneAt, 181);
}

TEST(Performance, StartWhileRunningChangesNothingAndAfterStopRestarts)
{
    std::vector<std::string> log;
    Performance performance;
    performance.addThread().add(std::make_unique<Recorder>("a", log), 1.0f);
    performance.start();
    performance.frame();
    performance.start();
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a"}));
    performance.stop();
    EXPECT_TRUE(performance.isDone());
    performance.frame();
    // Still the two lines from before: stop() logs no "a end", and a frame() after it updates
    // nothing.
    EXPECT_EQ(log.size(), 2u);
    performance.start();
    EXPECT_TRUE(performance.isRunning());
    EXPECT_EQ(log.back(), "a start");
}

TEST(Performance, AnEmptyThreadKeepsThePerformanceFromEverBeingDone)
{
    Performance performance;
    performance.addThread().addDelay(0.05f);
    performance.addThread();
    performance.start();
    for (int frame = 0; frame < 10; ++frame)
        performance.frame();
    // Neither running nor done: the two are not opposites, so a loop waiting for isDone() would go
    // on here until stop() is called.
    EXPECT_FALSE(performance.isRunning());
    EXPECT_FALSE(performance.isDone());
    performance.stop();
    EXPECT_TRUE(performance.isDone());
    EXPECT_TRUE(Performance().isDone());
}

TEST(Performance, ActionsShorterThanAFrameStillStartAndEnd)
{
    std::vector<std::string> log;
    Performance performance;
    PerformanceThread& thread = performance.addThread();
    thread.add(std::make_unique<Recorder>("a", log), 0.01f);
    thread.add(std::make_unique<Recorder>("b", log), 0.001f);
    thread.add(std::make_unique<Recorder>("c", log), 1.0f);
    performance.start();
    performance.frame();
    // Both short actions go from start to end without a plain update between, and the same frame()
    // still reaches the third.
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b start", "b end", "c start", "c"}));
}

TEST(PerformanceActions, FadesAndScalesFollowThePercentage)
{
    EXPECT_EQ(fadeAlpha(0, false), 255);
    EXPECT_EQ(fadeAlpha(100, false), 0);
    EXPECT_EQ(fadeAlpha(0, true), 0);
    // Half of 255 is 127.5, which is cut to 127.
    EXPECT_EQ(fadeAlpha(50, true), 127);
    EXPECT_EQ(fadeAlpha(100, true), 255);

    sf::Sprite sprite;
    sprite.setColor(sf::Color(10, 20, 30, 200));
    PAFadeDrawable fade(&sprite, true);
    fade.update(40, 0, 0);
    // 40 % of 255 is 102. The earlier alpha of 200 is replaced, not scaled, which would give 80.
    EXPECT_EQ(sprite.getColor(), sf::Color(10, 20, 30, 102));

    // The menus fade their full-screen pictures the same way.
    BigSprite picture;
    picture.setColor(sf::Color(200, 150, 100));
    PAFadeDrawable fadeOut(&picture, false);
    fadeOut.update(0, 0, 0);
    EXPECT_EQ(picture.getColor(), sf::Color(200, 150, 100, 255));
    fadeOut.update(60, 0, 0);
    EXPECT_EQ(picture.getColor(), sf::Color(200, 150, 100, 102));

    sf::Text text;
    PAScaleDrawable grow(text, 0.5f, 1.5f);
    EXPECT_EQ(text.getScale(), sf::Vector2f(0.5f, 0.5f));
    grow.update(50, 0, 0);
    EXPECT_EQ(text.getScale(), sf::Vector2f(1.0f, 1.0f));

    sf::Music music;
    PAFadeOutMusic quieter(music, 55);
    for (auto [percent, volume] : {std::pair{0.0f, 55.0f}, {50.0f, 27.5f}, {100.0f, 0.0f}}) {
        quieter.update(percent, 0, 0);
        EXPECT_FLOAT_EQ(music.getVolume(), volume);
    }
}

namespace {

const std::vector<std::string> floorRows = {"        ", "        ", "FFFFFFFF"};

}  // namespace

TEST_F(WorldTest, HeroActionsPushOnlyALivingHeroAndActOnceAtTheirStart)
{
    World& w = makeWorld(floorRows, {startAt(200, 127.97f)});
    Player& hero = w.hero();
    PAPlayerMoveX walk;
    walk.update(50, 0, 0);
    EXPECT_EQ(hero.input, InputRight);
    // Cleared by hand, so that a zero after the next update shows that a dead hero gets no input.
    hero.input = 0;
    hero.dead = true;
    walk.update(60, 0, 0);
    EXPECT_EQ(hero.input, 0);

    PAVarrokDying dying;
    // A percentage other than 0 comes first, to show that it leaves the hero alone; only the call
    // with 0 acts.
    dying.update(10, 0, 0);
    EXPECT_FALSE(hero.resting);
    dying.update(0, 0, 0);
    EXPECT_TRUE(hero.resting);
    EXPECT_EQ(hero.voice.status(), sf::SoundSource::Playing);

    PAVarrokExplode burst;
    burst.update(50, 0, 0);
    EXPECT_FALSE(hero.hidden);
    burst.update(0, 0, 0);
    EXPECT_TRUE(hero.hidden);
    EXPECT_EQ(w.particles().size(), 300u);
    // The voice was playing since the dying action above, so this shows that the burst cuts it
    // off.
    EXPECT_EQ(hero.voice.status(), sf::SoundSource::Stopped);
}
