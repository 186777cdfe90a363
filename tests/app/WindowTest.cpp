#include "app/Window.h"

#include "app/Globals.h"
#include "support/GameData.h"
#include "support/PictureDifference.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

const Clock::duration period = microseconds(16667);

// A picture whose every part differs: shades across and down, and squares of 50 pixels.
sf::Image testPicture()
{
    sf::Image picture;
    picture.create(800, 600);
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x)
            picture.setPixel(x, y, sf::Color(x * 255 / 799, y * 255 / 599, (x / 50 + y / 50) % 2 ? 230 : 20));
    return picture;
}

}  // namespace

TEST(FrameLimit, FramesKeepToTheirScheduleAndALateOneStartsItAnew)
{
    const Clock::time_point due = Clock::time_point{} + std::chrono::seconds(100);
    struct Row {
        const char* name;
        Clock::duration shownAfterDue;  // when the frame was shown, from when it was due
        Clock::duration nextAfterDue;   // when the next frame is due, from the same
    };
    const Row rows[] = {
        {"shown early: the next waits for its time", microseconds(3000), period},
        {"a little late: no wait, the schedule holds", period + microseconds(2000), period},
        {"a quarter period late: still held", period + period / 4, period},
        {"later: anew from when it was shown", period + period / 4 + microseconds(1), period + period / 4 + microseconds(1)},
        {"several frames late", 5 * period, 5 * period},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nextFrameDue(due, due + row.shownAfterDue, period) - due, row.nextAfterDue);
    }
}

// Waking up a little late every frame must not add up: 600 frames take ten seconds, not more.
TEST(FrameLimit, WaitsThatOvershootDoNotSlowTheGame)
{
    Clock::time_point due{};
    Clock::time_point now = due;
    for (int frame = 0; frame < 600; ++frame) {
        now += microseconds(4000);  // the frame's work
        due = nextFrameDue(due, now, period);
        now = std::max(now, due) + microseconds(300);  // the sleep ends late
    }
    EXPECT_LT(now - Clock::time_point{}, 600 * period + microseconds(1000));
}

// A window twice the picture's size, larger than the test display's screen: what is shown is
// read from the game's own image. It draws the test picture between its bars.
class DrawnSmaller : public ::testing::Test {
protected:
    void SetUp() override
    {
        testWindow_ = &useTestWindow();
        keptMode_ = scaleMode;
        window_.create(sf::VideoMode(1700, 1200), "drawn smaller", sf::Style::None);
        theWindow = &window_;
        fitPictureToWindow();
        ASSERT_TRUE(texture_.loadFromImage(testPicture()));
        texture_.setSmooth(true);
        sprite_.setTexture(texture_, true);
    }

    void TearDown() override
    {
        holdUpscaleWay(std::nullopt);
        scaleMode = keptMode_;
        window_.close();
        theWindow = testWindow_;
        fitPictureToWindow();
    }

    // The test picture smoothed as the game's pictures are in the mode.
    void useScaleMode(ScaleMode mode)
    {
        scaleMode = mode;
        fitPictureToWindow();
        texture_.setSmooth(mode == ScaleMode::Fit);
    }

    void draw()
    {
        window_.setView(pictureView());
        drawOnTheWindowsView();
    }

    // As a screen draws that placed its picture once, when it began.
    void drawOnTheWindowsView()
    {
        window_.clear(sf::Color::Magenta);
        drawBars();
        window_.draw(sprite_);
    }

    void placePicture() { window_.setView(pictureView()); }

    struct Difference {
        int worst = 0;  // of a colour channel at a pixel
        double mean = 0;
    };

    // Between the bars, which both must show black.
    static Difference compare(const sf::Image& a, const sf::Image& b)
    {
        Difference difference;
        EXPECT_EQ(a.getSize(), sf::Vector2u(1700, 1200));
        EXPECT_EQ(b.getSize(), sf::Vector2u(1700, 1200));
        if (a.getSize() != sf::Vector2u(1700, 1200) || b.getSize() != a.getSize())
            return {255, 255};
        double total = 0;
        for (unsigned y = 0; y < 1200; ++y)
            for (unsigned x = 0; x < 1700; ++x) {
                const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
                if (x < 50 || x >= 1650) {
                    if (p != sf::Color::Black || q != sf::Color::Black) {
                        ADD_FAILURE() << "bar at " << x << "," << y;
                        return {255, 255};
                    }
                    continue;
                }
                total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
        // The bars are alike, so the largest difference anywhere is the largest between them.
        difference.worst = largestDifference(a, b);
        difference.mean = total / (1600.0 * 1200 * 3);
        return difference;
    }

private:
    sf::RenderWindow window_;
    sf::RenderWindow* testWindow_ = nullptr;
    ScaleMode keptMode_ = ScaleMode::Fit;
    sf::Texture texture_;
    sf::Sprite sprite_;
};

// The picture drawn smaller and scaled up by the CPU shows what drawing it at the area's own
// size shows, bars and all, and the pointer meets the same world point through a view placed
// either way, from a window pixel or a picture point.
TEST_F(DrawnSmaller, ShowsWhatDrawingAtTheAreasSizeShows)
{
    ASSERT_FLOAT_EQ(drawingScale(), 1.0f) << "a new window starts where frames are cheapest";
    auto drawAndShow = [&] {
        draw();
        displayFrame();
        return shownFrame();
    };
    const sf::Image smaller = drawAndShow();
    // The mouse at a window pixel, and a point of the picture.
    auto aimed = [] {
        sf::View view(sf::FloatRect(1000, 200, 800, 600));
        placeOnPicture(view);
        return std::pair{windowPixelToWorld({1234, 321}, view), pictureToWorld({123.5f, 456.25f}, view)};
    };
    const auto aimedSmaller = aimed();
    holdAreaScale(true);
    ASSERT_FLOAT_EQ(drawingScale(), 2.0f);
    const sf::Image atArea = drawAndShow();
    const auto aimedAtArea = aimed();
    EXPECT_EQ(aimedAtArea.first, aimedSmaller.first);
    EXPECT_EQ(aimedAtArea.second, aimedSmaller.second);
    // 1234 is 1184 picture-area pixels from its left edge, 592 picture pixels at twice the size.
    EXPECT_NEAR(aimedAtArea.first.x, 1000 + 592, 1);
    holdAreaScale(false);

    const Difference difference = compare(smaller, atArea);
    EXPECT_LE(difference.worst, 8);
    EXPECT_LT(difference.mean, 1.0);
}

// A level's frames that run late are drawn below the picture's own size and still fill the
// area; the screen after the level is drawn at the scale chosen again.
TEST_F(DrawnSmaller, LateFramesOfALevelAreReliefDrawnAndTheScreenAfterItIsNot)
{
    // Every frame runs late: the first judgement settles on the picture's own size, and the
    // late frames after it step below.
    int frames = 0;
    while (drawingScale() >= 1.0f && frames < 200) {
        draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        displayLevelFrame();
        ++frames;
    }
    ASSERT_LT(frames, 200);
    EXPECT_NEAR(drawingScale(), 0.7071f, 1e-3);
    draw();
    displayLevelFrame();
    const sf::Image relieved = shownFrame();

    holdAreaScale(true);
    draw();
    displayFrame();
    const sf::Image atArea = shownFrame();
    holdAreaScale(false);
    EXPECT_FLOAT_EQ(drawingScale(), 1.0f) << "the screen after the level";

    // Softer, at the squares' edges most (0.9 on average when written), but the same picture.
    EXPECT_LT(compare(relieved, atArea).mean, 1.5);
}

// A level left while its late frames were drawn below the picture's size (Escape in a chain of
// explosions): the screen after it places its picture once, and fills the area with it.
TEST_F(DrawnSmaller, AScreenAfterALevelLeftInItsLateFramesFillsTheArea)
{
    int frames = 0;
    while (drawingScale() >= 1.0f && frames < 200) {
        draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        displayLevelFrame();
        ++frames;
    }
    ASSERT_LT(drawingScale(), 1.0f);
    endLevelFrames();

    placePicture();
    for (int frame = 0; frame < 3; ++frame) {
        drawOnTheWindowsView();
        displayFrame();
    }
    const sf::Image screen = shownFrame();
    holdAreaScale(true);
    draw();
    displayFrame();
    const sf::Image atArea = shownFrame();
    holdAreaScale(false);
    const Difference difference = compare(screen, atArea);
    EXPECT_LE(difference.worst, 8);
    EXPECT_LT(difference.mean, 1.0);
}

// Scaled up by the renderer's textured quad or by the CPU, the picture drawn smaller shows what
// drawing it at the area's size shows: smoothed alike when fitted, whole blocks of the very same
// pixels as sharp ones. A screen that placed its picture once draws on through its own view.
TEST_F(DrawnSmaller, BothWaysOfScalingUpShowWhatDrawingAtTheAreasSizeShows)
{
    for (const ScaleMode mode : {ScaleMode::Fit, ScaleMode::Integer}) {
        SCOPED_TRACE(scaleModeName(mode));
        useScaleMode(mode);
        ASSERT_FLOAT_EQ(drawingScale(), 1.0f);
        std::map<UpscaleWay, sf::Image> shown;
        for (const UpscaleWay way : {UpscaleWay::Gpu, UpscaleWay::Cpu}) {
            holdUpscaleWay(way);
            placePicture();
            for (int frame = 0; frame < 2; ++frame) {
                drawOnTheWindowsView();
                displayFrame();
                EXPECT_EQ(lastUpscaleWay(), way);
            }
            shown[way] = shownFrame();
        }
        holdUpscaleWay(std::nullopt);
        holdAreaScale(true);
        draw();
        displayFrame();
        EXPECT_EQ(lastUpscaleWay(), std::nullopt);
        const sf::Image atArea = shownFrame();
        holdAreaScale(false);

        const Difference gpu = compare(shown[UpscaleWay::Gpu], atArea), cpu = compare(shown[UpscaleWay::Cpu], atArea);
        const Difference between = compare(shown[UpscaleWay::Gpu], shown[UpscaleWay::Cpu]);
        if (mode == ScaleMode::Integer) {
            EXPECT_EQ(gpu.worst, 0);
            EXPECT_EQ(cpu.worst, 0);
        } else {
            EXPECT_LE(gpu.worst, 2);
            EXPECT_LT(gpu.mean, 0.5);
            EXPECT_LE(cpu.worst, 2);
            EXPECT_LE(between.worst, 2) << "the renderer's and the CPU's blends round alike";
        }
    }
}

// A new window tries both ways in turn for the first frames drawn smaller, and shows the rest
// the way found faster.
TEST_F(DrawnSmaller, TheFirstFramesTryBothWaysAndTheRestKeepOne)
{
    std::vector<UpscaleWay> ways;
    for (int frame = 0; frame < UpscaleWayChooser::trialFrames + 10; ++frame) {
        draw();
        displayFrame();
        ASSERT_TRUE(lastUpscaleWay()) << "frame " << frame;
        ways.push_back(*lastUpscaleWay());
    }
    EXPECT_EQ(ways[0], UpscaleWay::Gpu);
    EXPECT_EQ(ways[1], UpscaleWay::Cpu);
    const UpscaleWay kept = ways.back();
    EXPECT_EQ(std::count(ways.end() - 10, ways.end(), kept), 10);
    EXPECT_LE(std::count(ways.begin(), ways.end(), kept == UpscaleWay::Gpu ? UpscaleWay::Cpu : UpscaleWay::Gpu),
              UpscaleWayChooser::warmingFrames + UpscaleWayChooser::timedFrames);
}
