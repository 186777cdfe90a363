// Fitting the 800 x 600 picture into windows of any size, and mapping the pointer back.
#include "app/Scaling.h"

#include <gtest/gtest.h>

// Checks the geometry between the 800 x 600 picture and the window, in both directions. The
// window's size and the scale mode give a picture area in whole pixels, and the same area as
// fractions for a view's viewport. Pointer positions then go from picture to window pixel, and
// from there either back to the picture or through a camera into the world. Both ways have to use
// the same area, or the player would aim beside the pointer. The last tests cover smoothing and
// the names of the modes.
TEST(Scaling, ThePictureIsTheLargestThatFitsCentredBetweenBars)
{
    struct Row {
        const char* name;
        sf::Vector2u window;
        ScaleMode mode;
        PictureArea area;  // left, top, width, height, scale
    };
    // The smaller of the two ratios decides. For 1920 x 1080 they are 2.4 and 1.8, so Fit takes
    // 1.8: 1440 pixels wide, with (1920 - 1440) / 2 = 240 on the left. Integer cuts 1.8 down to 1,
    // but below 1 it keeps the fraction, as 400 x 400 shows with 0.5; cutting that down would
    // leave no picture.
    const Row rows[] = {
        {"its own size", {800, 600}, ScaleMode::Fit, {0, 0, 800, 600, 1}},
        {"its own size, whole multiples", {800, 600}, ScaleMode::Integer, {0, 0, 800, 600, 1}},
        {"1920 x 1080: bars left and right", {1920, 1080}, ScaleMode::Fit, {240, 0, 1440, 1080, 1.8f}},
        {"1920 x 1080, whole multiples", {1920, 1080}, ScaleMode::Integer, {560, 240, 800, 600, 1}},
        {"1280 x 1024: bars above and below", {1280, 1024}, ScaleMode::Fit, {0, 32, 1280, 960, 1.6f}},
        {"2560 x 1080: wide bars", {2560, 1080}, ScaleMode::Fit, {560, 0, 1440, 1080, 1.8f}},
        {"2560 x 1440, whole multiples", {2560, 1440}, ScaleMode::Integer, {480, 120, 1600, 1200, 2}},
        {"3840 x 2160, whole multiples", {3840, 2160}, ScaleMode::Integer, {720, 180, 2400, 1800, 3}},
        {"a window smaller than the picture still fits", {400, 400}, ScaleMode::Integer, {0, 50, 400, 300, 0.5f}},
        {"an odd gap rounds down on the left", {801, 600}, ScaleMode::Fit, {0, 0, 800, 600, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PictureArea area = pictureArea(row.window, row.mode);
        EXPECT_EQ(area.left, row.area.left);
        EXPECT_EQ(area.top, row.area.top);
        EXPECT_EQ(area.width, row.area.width);
        EXPECT_EQ(area.height, row.area.height);
        EXPECT_FLOAT_EQ(area.scale, row.area.scale);
        // The library rounds the view's fractions back to the same pixels.
        const sf::FloatRect fraction = pictureViewport(row.window, row.mode);
        // The cast cuts off the fraction, so the added half makes it round to the nearest pixel.
        // Otherwise a product a hair under 240 would become 239.
        EXPECT_EQ(static_cast<int>(0.5f + row.window.x * fraction.left), area.left);
        EXPECT_EQ(static_cast<int>(0.5f + row.window.y * fraction.top), area.top);
        EXPECT_EQ(static_cast<int>(0.5f + row.window.x * fraction.width), area.width);
        EXPECT_EQ(static_cast<int>(0.5f + row.window.y * fraction.height), area.height);
    }
    EXPECT_TRUE(pictureArea({800, 600}, ScaleMode::Fit).fillsWindow({800, 600}));
    EXPECT_FALSE(pictureArea({1920, 1080}, ScaleMode::Fit).fillsWindow({1920, 1080}));
}

TEST(Scaling, ThePointerMapsToTheSameWorldPointAtEverySize)
{
    // The level's camera: 800 x 600 of the world around a point far into a level.
    const sf::Vector2f centre(5123.25f, 611.5f);
    const sf::Vector2f picturePoint(650, 280);
    // The camera's top left corner is its centre less half its size, so the expected point is
    // (5373.25, 591.5) whatever the window.
    const sf::Vector2f expected = centre - sf::Vector2f(400, 300) + picturePoint;
    const sf::Vector2u windows[] = {{800, 600}, {1920, 1080}, {1280, 1024}, {2560, 1080}, {1024, 768}, {640, 480}};
    for (const sf::Vector2u window : windows)
        for (const ScaleMode mode : {ScaleMode::Fit, ScaleMode::Integer}) {
            SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y) + " " + scaleModeName(mode));
            sf::View camera(centre, {800, 600});
            camera.setViewport(pictureViewport(window, mode));
            // At 1920 x 1080 with Fit this is about (1410, 504): 240 + 650 * 1.8 across and 280 *
            // 1.8 down.
            const sf::Vector2f pixel = windowPixelOf(picturePoint, window, mode);
            const sf::Vector2f world = viewPointOf(pixel, camera, window);
            EXPECT_NEAR(world.x, expected.x, 0.01f);
            EXPECT_NEAR(world.y, expected.y, 0.01f);
            const sf::Vector2f back = picturePointOf(pixel, window, mode);
            EXPECT_NEAR(back.x, picturePoint.x, 1e-3f);
            EXPECT_NEAR(back.y, picturePoint.y, 1e-3f);
        }
    // On the bars the pointer lies outside the picture, not at its edge.
    EXPECT_LT(picturePointOf({100, 500}, {1920, 1080}, ScaleMode::Fit).x, 0);
    // (1800 - 240) / 1.8 is about 867, beyond the right edge at 800; the pixel at 100 above gives
    // about -78. Neither is clamped to the picture.
    EXPECT_GT(picturePointOf({1800, 500}, {1920, 1080}, ScaleMode::Fit).x, 800);
}

TEST(Scaling, AtItsOwnSizeThePictureMapsExactlyAsTheWindowDid)
{
    // Whole pixels at 800 x 600 reach the very point the unscaled window gave, so replays recorded
    // before scaling aim where they aimed.
    sf::View camera({5123.456f, 611.789f}, {800, 600});
    for (const sf::Vector2f pixel : {sf::Vector2f(0, 0), sf::Vector2f(400, 300), sf::Vector2f(799, 599), sf::Vector2f(650, 280)}) {
        // The window's pixels run down from the top left, while normalized coordinates run from -1
        // to 1 with y upwards, so y changes its sign.
        const sf::Vector2f normalized(-1.f + 2.f * pixel.x / 800, 1.f - 2.f * pixel.y / 600);
        const sf::Vector2f library = camera.getInverseTransform().transformPoint(normalized);
        // Compared exactly, without a tolerance: even a reordered float calculation in either
        // function could change the last bit and fail here.
        EXPECT_EQ(viewPointOf(windowPixelOf(pixel, {800, 600}, ScaleMode::Fit), camera, {800, 600}), library);
    }
}

TEST(Scaling, SharpPixelsOnlyForWholeMultiplesAboveOne)
{
    EXPECT_TRUE(smoothPicturesAt(pictureArea({1920, 1080}, ScaleMode::Fit), ScaleMode::Fit));
    EXPECT_TRUE(smoothPicturesAt(pictureArea({1920, 1080}, ScaleMode::Integer), ScaleMode::Integer));  // 1x
    EXPECT_FALSE(smoothPicturesAt(pictureArea({2560, 1440}, ScaleMode::Integer), ScaleMode::Integer));  // 2x
    EXPECT_EQ(parseScaleMode("fit"), ScaleMode::Fit);
    EXPECT_EQ(parseScaleMode("integer"), ScaleMode::Integer);
    // The names are case-sensitive, and an unknown one gives an empty result instead of a default
    // mode.
    EXPECT_FALSE(parseScaleMode("Fit"));
}
