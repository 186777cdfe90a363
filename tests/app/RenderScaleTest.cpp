#include "app/RenderScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

PictureArea areaOfScale(float scale)
{
    PictureArea area;
    area.scale = scale;
    return area;
}

// Feeds the chooser frames of the given cost at each scale until it has judged `judgements` times.
void run(RenderScaleChooser& chooser, double (*cost)(float scale), int judgements)
{
    for (int i = 0; i < judgements * (RenderScaleChooser::settlingFrames + RenderScaleChooser::judgedFrames); ++i)
        chooser.frameTook(cost(chooser.scale()));
}

}  // namespace

TEST(RenderScale, ScalesToTryFromTheAreasOwnDownToThePictures)
{
    struct Row {
        const char* name;
        float own;
        ScaleMode mode;
        std::vector<float> scales;
    };
    const Row rows[] = {
        {"1920 x 1080, fitted: half the pixels a step", 1.8f, ScaleMode::Fit, {1.8f, 1.2728f, 1.0f}},
        {"2560 x 1440, fitted", 2.4f, ScaleMode::Fit, {2.4f, 1.6971f, 1.2f, 1.0f}},
        {"a little larger than the picture", 1.05f, ScaleMode::Fit, {1.05f, 1.0f}},
        {"the picture's own size", 1.0f, ScaleMode::Fit, {1.0f}},
        {"a window smaller than the picture", 0.8f, ScaleMode::Fit, {0.8f}},
        {"sharp pixels: whole divisors only", 4.0f, ScaleMode::Integer, {4.0f, 2.0f, 1.0f}},
        {"sharp pixels, three times", 3.0f, ScaleMode::Integer, {3.0f, 1.0f}},
        {"sharp pixels, once", 1.0f, ScaleMode::Integer, {1.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<float> scales = renderScales(areaOfScale(row.own), row.mode);
        ASSERT_EQ(scales.size(), row.scales.size());
        for (std::size_t i = 0; i < scales.size(); ++i)
            EXPECT_NEAR(scales[i], row.scales[i], 1e-3);
    }
    EXPECT_NEAR(reliefScale({1.8f, 1.2728f, 1.0f}, ScaleMode::Fit), 0.7071f, 1e-3);
    EXPECT_NEAR(reliefScale({1.05f, 1.0f}, ScaleMode::Fit), 0.7071f, 1e-3);
    EXPECT_EQ(reliefScale({1.0f}, ScaleMode::Fit), 0.0f) << "the picture's own size draws no smaller";
    EXPECT_EQ(reliefScale({4.0f, 2.0f, 1.0f}, ScaleMode::Integer), 0.0f) << "sharp pixels stay whole";
    EXPECT_EQ(renderSize(1.0f), sf::Vector2u(800, 600));
    EXPECT_EQ(renderSize(1.8f), sf::Vector2u(1440, 1080));
}

TEST(RenderScale, ClimbsWhileFramesLeaveRoomAndStopsBelowTheOneThatRunsLong)
{
    RenderScaleChooser chooser;
    chooser.restart({2.4f, 1.7f, 1.2f, 1.0f});
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f) << "a trial starts where frames are cheapest";
    EXPECT_FALSE(chooser.settled());
    // Frames cost their pixels: 4 ms at the picture's own size, 23 ms at 2.4.
    auto byPixels = [](float scale) { return 4.0 * scale * scale; };
    run(chooser, byPixels, 1);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.2f);
    run(chooser, byPixels, 1);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.7f) << "5.8 ms at 1.2 leaves room for twice the pixels";
    run(chooser, byPixels, 1);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.7f) << "11.6 ms at 1.7 does not";
    EXPECT_TRUE(chooser.settled());
    EXPECT_FALSE(chooser.drawsAreaSize());
}

TEST(RenderScale, AStepThatRunsLongGoesBackAndIsNotTriedAgainUntilRestarted)
{
    RenderScaleChooser chooser;
    chooser.restart({1.8f, 1.27f, 1.0f});
    // Cheap up to 1.27, then far dearer: the step to the area's own size is taken and fails.
    auto steep = [](float scale) { return scale > 1.5f ? 25.0 : 5.0; };
    run(chooser, steep, 3);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.27f);
    run(chooser, steep, 2);
    chooser.levelStarted();
    run(chooser, steep, 3);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.27f) << "the next level does not try the slow scale again";

    chooser.restart({1.8f, 1.27f, 1.0f});
    auto fast = [](float) { return 3.0; };
    run(chooser, fast, 2);
    EXPECT_TRUE(chooser.drawsAreaSize()) << "a new window tries every scale again";
}

TEST(RenderScale, ABusySceneStepsDownForTheRestOfItsLevelAndTheLevelsFirstFramesAreLeftOut)
{
    RenderScaleChooser chooser;
    chooser.restart({1.8f, 1.27f, 1.0f});
    auto fast = [](float) { return 3.0; };
    run(chooser, fast, 3);
    ASSERT_TRUE(chooser.drawsAreaSize());
    ASSERT_TRUE(chooser.settled());

    // A burst of explosions: the slowest tenth of its frames near the frame's period.
    for (int i = 0; i < RenderScaleChooser::judgedFrames; ++i)
        chooser.frameTook(i % 10 == 0 ? 16.0 : 8.0);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.27f);
    run(chooser, fast, 3);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.27f) << "no going back up within the level";

    // The next level's loading shows as long first frames; they are not judged, and its trial
    // goes up again.
    chooser.levelStarted();
    for (int i = 0; i < RenderScaleChooser::settlingFrames; ++i)
        chooser.frameTook(200.0);
    for (int i = 0; i < RenderScaleChooser::judgedFrames; ++i)
        chooser.frameTook(3.0);
    EXPECT_TRUE(chooser.drawsAreaSize());
}

TEST(RenderScale, LateFramesAtTheSmallestScaleAreRelievedAtOnceUntilTheyLeaveRoomAgain)
{
    RenderScaleChooser chooser;
    chooser.restart({1.8f, 1.27f, 1.0f}, 0.71f);
    // Too dear above the picture's own size: settles there.
    auto byPixels = [](float scale) { return 10.0 * scale * scale; };
    run(chooser, byPixels, 3);
    ASSERT_FLOAT_EQ(chooser.scale(), 1.0f);
    ASSERT_TRUE(chooser.settled());

    // Late frames not in a row change nothing.
    for (int i = 0; i < 30; ++i)
        chooser.frameTook(i % 3 == 2 ? 8.0 : 25.0);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f);

    // A chain of explosions: three late frames and the next is drawn smaller.
    for (int i = 0; i < RenderScaleChooser::lateFramesToStepDown; ++i) {
        EXPECT_FALSE(chooser.relieving()) << "after " << i << " late frames";
        chooser.frameTook(25.0);
    }
    EXPECT_TRUE(chooser.relieving());
    EXPECT_FLOAT_EQ(chooser.scale(), 0.71f);
    EXPECT_FALSE(chooser.drawsAreaSize());

    // Still 12 ms a frame drawn smaller: the picture's own size would not fit, so it stays.
    run(chooser, [](float) { return 12.0; }, 2);
    EXPECT_TRUE(chooser.relieving());
    // The chain is over.
    run(chooser, [](float) { return 6.0; }, 1);
    EXPECT_FALSE(chooser.relieving());
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f);

    // The screens after a level, and a new level, start at the scale chosen, not in relief.
    auto relieveAgain = [&] {
        for (int i = 0; i < RenderScaleChooser::settlingFrames + RenderScaleChooser::lateFramesToStepDown; ++i)
            chooser.frameTook(25.0);
        ASSERT_TRUE(chooser.relieving());
    };
    relieveAgain();
    chooser.endRelief();
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f);
    relieveAgain();
    chooser.levelStarted();
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f);
}

TEST(RenderScale, LateFramesAboveTheSmallestScaleStepDownForGoodAndWithoutReliefNothingIsSmaller)
{
    RenderScaleChooser chooser;
    chooser.restart({1.8f, 1.27f, 1.0f}, 0.71f);
    run(chooser, [](float) { return 3.0; }, 3);
    ASSERT_TRUE(chooser.drawsAreaSize());
    for (int i = 0; i < RenderScaleChooser::lateFramesToStepDown; ++i)
        chooser.frameTook(25.0);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.27f) << "one step, as a judgement would take";
    run(chooser, [](float) { return 3.0; }, 3);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.27f) << "no going back up within the level";

    // Sharp pixels: no relief scale, so late frames at the smallest stay there.
    chooser.restart({2.0f, 1.0f});
    run(chooser, [](float scale) { return scale > 1.5f ? 25.0 : 5.0; }, 3);
    ASSERT_FLOAT_EQ(chooser.scale(), 1.0f);
    ASSERT_TRUE(chooser.settled());
    for (int i = 0; i < 100; ++i)
        chooser.frameTook(40.0);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f);
    EXPECT_FALSE(chooser.relieving());
}

TEST(RenderScale, OneScaleOnlyIsAlwaysSettled)
{
    RenderScaleChooser chooser;
    chooser.restart({1.0f});
    for (int i = 0; i < 200; ++i)
        chooser.frameTook(40.0);
    EXPECT_TRUE(chooser.drawsAreaSize());
    EXPECT_TRUE(chooser.settled());
}
