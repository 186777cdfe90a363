#include "app/UpscaleWay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shows frames the way the chooser asks until it has decided, each costing what `cost` says
// (the way, the frame's number), and returns the ways shown in order.
template <typename Cost>
std::vector<UpscaleWay> runTrial(UpscaleWayChooser& chooser, Cost cost)
{
    std::vector<UpscaleWay> shown;
    while (!chooser.decided() && shown.size() < 100) {
        const UpscaleWay way = chooser.way();
        chooser.frameTook(way, cost(way, static_cast<int>(shown.size())));
        shown.push_back(way);
    }
    return shown;
}

}  // namespace

TEST(UpscaleWay, TheFasterMedianWinsAndTheRendererOnATie)
{
    struct Row {
        const char* name;
        std::vector<double> gpu, cpu;
        UpscaleWay chosen;
    };
    const Row rows[] = {
        {"the textured quad is nearly free on a graphics card", {3, 3.2, 2.9}, {14, 15, 13}, UpscaleWay::Gpu},
        {"a software renderer fills the quad slower than the scaler", {60, 58, 65}, {20, 21, 19}, UpscaleWay::Cpu},
        {"a tie leaves the CPU free", {10, 12}, {12, 10}, UpscaleWay::Gpu},
        {"one slow frame does not sway it", {10, 10, 10, 90, 10}, {11, 11, 11, 11, 11}, UpscaleWay::Gpu},
        {"nor a few fast ones", {10, 10, 10, 10, 10}, {11, 2, 11, 2, 11}, UpscaleWay::Gpu},
        {"an even count: the middle two", {5, 5, 30, 30}, {10, 10, 20, 20}, UpscaleWay::Cpu},
        {"no frames on the renderer", {}, {40}, UpscaleWay::Cpu},
        {"no frames on the CPU", {40}, {}, UpscaleWay::Gpu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fasterUpscaleWay(row.gpu, row.cpu), row.chosen);
    }
}

TEST(UpscaleWay, AFewFramesTellTheWaysApartOnlyWhenEveryOneDiffersByFar)
{
    struct Row {
        const char* name;
        std::vector<double> gpu, cpu;
        bool apart;
    };
    const Row rows[] = {
        {"a software renderer's quad on a large screen", {60, 70}, {20, 25}, true},
        {"the CPU's scaling behind a graphics card's quad", {3, 4}, {14, 15}, true},
        {"one frame each is not enough", {200}, {10}, false},
        {"one of the renderer's frames among the CPU's", {60, 40}, {20, 25}, false},
        {"twice as long is not over twice", {40, 40}, {20, 20}, false},
        {"close", {10, 11, 12}, {12, 11, 10}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(upscaleWaysApart(row.gpu, row.cpu), row.apart);
    }
}

// Both ways in turn, the first frame of each left out, then the faster kept until a new trial.
TEST(UpscaleWay, ATrialTriesBothWaysInTurnAndKeepsTheFaster)
{
    UpscaleWayChooser chooser;
    chooser.reset();
    // Close: every frame of the trial, the renderer's first, then it on a tie of medians.
    auto close = [](UpscaleWay way, int frame) { return way == UpscaleWay::Gpu ? 10.0 + frame % 3 : 12.0 - frame % 3; };
    const std::vector<UpscaleWay> shown = runTrial(chooser, close);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(UpscaleWayChooser::trialFrames));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], i % 2 ? UpscaleWay::Cpu : UpscaleWay::Gpu) << "frame " << i;
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu);
    chooser.frameTook(UpscaleWay::Gpu, 500);
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu) << "decided until the next trial";

    // Far apart once the first frames, which build each way's state, are left out.
    chooser.restart();
    auto apart = [](UpscaleWay way, int frame) {
        if (frame < 2 * UpscaleWayChooser::warmingFrames)
            return 150.0;
        return way == UpscaleWay::Gpu ? 60.0 : 20.0;
    };
    EXPECT_EQ(runTrial(chooser, apart).size(), static_cast<std::size_t>(2 * (UpscaleWayChooser::warmingFrames + apartAfter)));
    EXPECT_EQ(chooser.way(), UpscaleWay::Cpu);

    // A trial that began on a frame shown the other way evens the count out.
    chooser.restart();
    chooser.frameTook(UpscaleWay::Cpu, 20);
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu);
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu) << "asking does not count as a frame";
}

TEST(UpscaleWay, AWayTheWindowRefusesIsNotTriedAgainUntilANewWindow)
{
    UpscaleWayChooser chooser;
    chooser.reset();
    for (int frame = 0; frame < 5; ++frame)
        chooser.frameTook(chooser.way(), 10);
    // No shared images on a display elsewhere: the renderer at once, mid-trial.
    chooser.refuse(UpscaleWay::Cpu);
    EXPECT_TRUE(chooser.decided());
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu);
    chooser.restart();
    EXPECT_TRUE(chooser.decided()) << "nothing to try with one way";
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu);
    EXPECT_TRUE(chooser.anyPossible());

    // Nor a texture that large: the picture is drawn at its area's size.
    chooser.refuse(UpscaleWay::Gpu);
    EXPECT_FALSE(chooser.anyPossible());

    chooser.reset();
    EXPECT_TRUE(chooser.possible(UpscaleWay::Gpu));
    EXPECT_TRUE(chooser.possible(UpscaleWay::Cpu));
    EXPECT_FALSE(chooser.decided()) << "a new window tries both";

    // A way chosen and then refused gives way to the other.
    runTrial(chooser, [](UpscaleWay way, int) { return way == UpscaleWay::Gpu ? 50.0 : 20.0; });
    ASSERT_EQ(chooser.way(), UpscaleWay::Cpu);
    chooser.refuse(UpscaleWay::Cpu);
    EXPECT_EQ(chooser.way(), UpscaleWay::Gpu);
}
