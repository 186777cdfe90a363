// Block layers, the collision overlay and the backdrop, drawn off-screen and read back pixel by pixel.
#include "map/LevelBackdrop.h"

#include "app/LevelTable.h"
#include "app/SharpSampling.h"
#include "map/BlockImagePaths.h"
#include "map/Catalogue.h"
#include "map/Map.h"
#include "map/MapPictures.h"

#include "support/BlockPictures.h"
#include "support/PictureDifference.h"
#include "support/ScratchDir.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

const sf::Color clearColour(255, 0, 255);

sf::Color times(sf::Color picture, sf::Color tint)
{
    return sf::Color(picture.r * tint.r / 255, picture.g * tint.g / 255, picture.b * tint.b / 255);
}

// The graphics card rounds a tinted colour its own way.
void expectNear(sf::Color seen, sf::Color expected)
{
    EXPECT_NEAR(seen.r, expected.r, 2);
    EXPECT_NEAR(seen.g, expected.g, 2);
    EXPECT_NEAR(seen.b, expected.b, 2);
    EXPECT_EQ(seen.a, 255);
}

// Alpha blending of an overlay colour onto an opaque one, give or take rounding.
void expectBlended(sf::Color seen, sf::Color below, sf::Color over)
{
    auto mix = [&](int b, int o) { return (o * over.a + b * (255 - over.a)) / 255; };
    EXPECT_NEAR(seen.r, mix(below.r, over.r), 2);
    EXPECT_NEAR(seen.g, mix(below.g, over.g), 2);
    EXPECT_NEAR(seen.b, mix(below.b, over.b), 2);
}

class MapDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        writeBlockPictures();
        ASSERT_TRUE(canvas_.create(256, 192));
        canvas_.clear(clearColour);
    }

    sf::Image shot()
    {
        canvas_.display();
        return canvas_.getTexture().copyToImage();
    }

    ScratchDir dir_;
    sf::RenderTexture canvas_;
};

// Row 0: nothing, a solid block showing only 0s, front 72 over back 9, back 5 alone.
// Row 1: the four collision types drawn by the overlay.
const char* const level = "4 2\n"
                          " 32 0 0 70 0 0 70 72 9 32 0 5\n"
                          " 70 0 0 87 0 0 91 0 0 93 0 0\n"
                          "0\n";

}  // namespace

TEST_F(MapDrawing, LayersAreTintedAndAllZeroBlocksSkipped)
{
    // The game's placeholder shows nothing; the stand-ins are opaque.
    sf::Image placeholder;
    placeholder.create(64, 64, sf::Color::Transparent);
    ASSERT_TRUE(placeholder.saveToFile(std::string(blockImagePaths[0])));
    writeFile("level.lvl", level);
    Map map("level.lvl");
    const sf::Color frontTint(200, 100, 100);
    const sf::Color backTint(100, 100, 100);
    map.setForegroundColor(frontTint);
    map.setBackgroundColor(backTint);

    map.drawBackground(canvas_);
    const sf::Image back = shot();
    EXPECT_EQ(back.getPixel(32, 32), clearColour);
    EXPECT_EQ(back.getPixel(96, 32), clearColour);  // solid, but nothing to show
    // Behind an opaque front picture the back one would never be seen, so it is not drawn.
    EXPECT_EQ(back.getPixel(160, 32), clearColour);
    expectNear(back.getPixel(224, 32), times(blockPictureColour(5), backTint));
    EXPECT_EQ(back.getPixel(160, 100), clearColour);  // row 1 shows 0s only

    map.drawForeground(canvas_);
    const sf::Image front = shot();
    EXPECT_EQ(front.getPixel(96, 32), clearColour);
    expectNear(front.getPixel(160, 32), times(blockPictureColour(72), frontTint));
    // A block with only a back picture draws the placeholder in front, which changes nothing.
    expectNear(front.getPixel(224, 32), times(blockPictureColour(5), backTint));
    // Blocks are drawn a pixel larger: with nothing drawn below it, block (2, 0) reaches row 64.
    expectNear(front.getPixel(160, 64), times(blockPictureColour(72), frontTint));
    EXPECT_EQ(front.getPixel(160, 65), clearColour);
}

TEST_F(MapDrawing, APlacedPictureStandsOnItsPointInTheSceneryTintWithItsLightUntinted)
{
    // A 40 × 60 sign, its top third lit by its light.
    const sf::Color sign(0, 200, 0), flame(250, 250, 50);
    std::filesystem::create_directories("./images/signs");
    sf::Image picture, light;
    picture.create(40, 60, sign);
    light.create(40, 60, sf::Color::Transparent);
    for (unsigned y = 0; y < 20; ++y)
        for (unsigned x = 0; x < 40; ++x)
            light.setPixel(x, y, flame);
    ASSERT_TRUE(picture.saveToFile(catalogue[WhatWoodsExit].icon));
    ASSERT_TRUE(light.saveToFile(placedPictureLight(WhatWoodsExit)));
    // The sign at (100, 150), and a keg, which is no picture and has none to draw.
    writeFile("level.lvl", "4 3\n"
                           " 32 0 0 32 0 0 32 0 0 32 0 0\n 32 0 0 32 0 0 32 0 0 32 0 0\n"
                           " 32 0 0 32 0 0 32 0 0 32 0 0\n2\n100 150 2 19\n50 50 1 17\n");
    Map map("level.lvl");
    const sf::Color tint(100, 100, 100);
    map.setBackgroundColor(tint);

    drawPlacedPictures(canvas_, map);
    const sf::Image image = shot();
    expectNear(image.getPixel(100, 140), times(sign, tint));
    expectNear(image.getPixel(82, 130), times(sign, tint));
    expectNear(image.getPixel(100, 95), flame);
    EXPECT_EQ(image.getPixel(100, 152), clearColour);  // below its feet
    EXPECT_EQ(image.getPixel(78, 120), clearColour);   // beside it
    EXPECT_EQ(image.getPixel(50, 40), clearColour);    // the keg
}

TEST_F(MapDrawing, OnlyBlocksInsideTheViewAreDrawnAtTheirPlace)
{
    writeFile("level.lvl", level);
    Map map("level.lvl");
    // The view shows the right half of the map, shifted: block (2, 0) lands at the canvas' left edge.
    canvas_.setView(sf::View(sf::FloatRect(128, 0, 256, 192)));
    map.drawForeground(canvas_);
    const sf::Image front = shot();
    EXPECT_EQ(front.getPixel(32, 32), blockPictureColour(72));
    EXPECT_EQ(front.getPixel(96, 32), blockPictureColour(0));
    EXPECT_EQ(front.getPixel(160, 32), clearColour);  // beyond the map
}

TEST_F(MapDrawing, TheOverlayShadesEachCollisionType)
{
    writeFile("level.lvl", level);
    Map map("level.lvl");
    map.drawTypes(canvas_);
    const sf::Image overlay = shot();
    const sf::Color solid(0, 0, 255, 64);
    const sf::Color exit(0, 255, 0, 64);
    expectBlended(overlay.getPixel(32, 96), clearColour, solid);         // 'F'
    expectBlended(overlay.getPixel(96, 96), clearColour, exit);          // 'W'
    expectBlended(overlay.getPixel(128 + 54, 64 + 54), clearColour, solid);  // '[' low right
    EXPECT_EQ(overlay.getPixel(128 + 10, 64 + 10), clearColour);             // '[' high left is open
    expectBlended(overlay.getPixel(192 + 10, 64 + 54), clearColour, solid);  // ']' low left
    EXPECT_EQ(overlay.getPixel(192 + 54, 64 + 10), clearColour);             // ']' high right is open
    EXPECT_EQ(overlay.getPixel(32, 32), clearColour);                        // ' '
}

namespace {

const sf::Color sky(90, 160, 230);
const sf::Color leftHalf(20, 120, 40);
const sf::Color rightHalf(140, 60, 20);

// A 64 × 32 picture, left half and right half in two colours, with the sky colour at (10, 10) only.
void writeBackdrop(const std::string& path)
{
    sf::Image picture;
    picture.create(64, 32, leftHalf);
    for (unsigned y = 0; y < 32; ++y)
        for (unsigned x = 32; x < 64; ++x)
            picture.setPixel(x, y, rightHalf);
    picture.setPixel(10, 10, sky);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(picture.saveToFile(path));
}

LevelLook testLook(float parallaxX, float scaleY, bool wrapY)
{
    return {"./images/backgrounds/test.png", sf::Color::White, sf::Color::White, parallaxX, 1.0f, 1.0f, scaleY,
            wrapY};
}

}  // namespace

TEST_F(MapDrawing, BackdropShowsTheSkyColourAboveThePicture)
{
    writeBackdrop("./images/backgrounds/test.png");
    // Two picture heights span the view: the upper half lies above the picture.
    LevelBackdrop backdrop(testLook(1.0f, 2.0f, false));
    EXPECT_EQ(backdrop.texRect().top, -1.0f);
    canvas_.setView(sf::View(sf::FloatRect(0, 0, 256, 192)));
    backdrop.draw(canvas_);

    // The library draws correctly again right after the raw quad.
    sf::RectangleShape marker(sf::Vector2f(8, 8));
    marker.setPosition(240, 0);
    marker.setFillColor(sf::Color(255, 255, 0));
    canvas_.draw(marker);

    const sf::Image image = shot();
    for (unsigned x : {20u, 100u, 200u})
        EXPECT_EQ(image.getPixel(x, 20), sky) << x;
    EXPECT_EQ(image.getPixel(40, 150), leftHalf);
    EXPECT_EQ(image.getPixel(200, 150), rightHalf);
    EXPECT_EQ(image.getPixel(244, 4), sf::Color(255, 255, 0));
}

TEST_F(MapDrawing, BackdropRepeatsVerticallyWhenItWraps)
{
    writeBackdrop("./images/backgrounds/test.png");
    LevelBackdrop backdrop(testLook(1.0f, 2.0f, true));
    backdrop.draw(canvas_);
    const sf::Image image = shot();
    EXPECT_EQ(image.getPixel(40, 60), leftHalf);
    EXPECT_EQ(image.getPixel(200, 60), rightHalf);
    EXPECT_EQ(image.getPixel(40, 150), leftHalf);
}

TEST_F(MapDrawing, BackdropScrollsByParallaxOverAFixed512)
{
    writeBackdrop("./images/backgrounds/test.png");
    // Half parallax with the view centred at x = 512 scrolls by half a picture width.
    LevelBackdrop backdrop(testLook(0.5f, 1.0f, false));
    canvas_.setView(sf::View(sf::Vector2f(512, 96), sf::Vector2f(256, 192)));
    backdrop.draw(canvas_);
    const sf::Image image = shot();
    EXPECT_EQ(image.getPixel(40, 150), rightHalf);
    EXPECT_EQ(image.getPixel(200, 150), leftHalf);
}

TEST_F(MapDrawing, BackdropDrawnSharpShowsWhatItsSmoothedDrawingShows)
{
    // Gentle slopes that wrap round sideways: one way of sampling or the other moves a colour
    // by little, unless the sharp copy is placed or scrolled wrongly.
    sf::Image picture;
    picture.create(64, 32);
    for (unsigned y = 0; y < 32; ++y)
        for (unsigned x = 0; x < 64; ++x) {
            const unsigned slope = x < 32 ? x : 64 - x;
            picture.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(60 + slope * 4), static_cast<sf::Uint8>(40 + y * 5),
                                             static_cast<sf::Uint8>(200 - slope * 3)));
        }
    std::filesystem::create_directories("./images/backgrounds");
    ASSERT_TRUE(picture.saveToFile("./images/backgrounds/test.png"));

    struct Row {
        const char* name;
        float parallaxX, repeatX, scaleY;
        bool wrapY;
        sf::Vector2f centre;
    };
    const Row rows[] = {
        {"the sky above", 1.0f, 1.0f, 2.0f, false, {400, 300}},
        {"repeated both ways", 0.5f, 1.83104f, 2.0f, true, {1000.4f, 123.7f}},
        {"scrolled by parallax", 0.5f, 1.83104f, 1.0f, false, {912, 300}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LevelBackdrop backdrop({"./images/backgrounds/test.png", sf::Color::White, sf::Color::White,
                                      row.parallaxX, 1.0f, row.repeatX, row.scaleY, row.wrapY});
        sf::Image shots[2];
        for (int sharp = 0; sharp < 2; ++sharp) {
            sf::RenderTexture canvas;
            ASSERT_TRUE(canvas.create(800, 600));
            canvas.setView(sf::View(row.centre, sf::Vector2f(800, 600)));
            std::optional<SharpDrawing> sharpDrawing;
            if (sharp)
                sharpDrawing.emplace();
            backdrop.draw(canvas);
            canvas.display();
            shots[sharp] = canvas.getTexture().copyToImage();
        }
        EXPECT_LE(largestDifference(shots[0], shots[1]), 3);
    }
}

TEST_F(MapDrawing, LevelSetUpTintsTheMap)
{
    writeFile("level.lvl", level);
    Map map("level.lvl");
    writeBackdrop("./images/backgrounds/dead_woods_penumbra.png");
    LevelBackdrop backdrop(levelInfo(7, false).look, map);
    EXPECT_EQ(map.blockSprite(2, 0, Map::Foreground).getColor(), sf::Color(200, 100, 100));
    EXPECT_EQ(map.blockSprite(2, 0, Map::Background).getColor(), sf::Color(100, 100, 100));
    EXPECT_FLOAT_EQ(backdrop.texRect().right, 1.83104f);
    EXPECT_FLOAT_EQ(backdrop.texRect().top, 0.0f);
}

TEST_F(MapDrawing, ABackdropSmallerThanItsSkyPixelTakesTheNearestPixel)
{
    // 20 × 4: the pixel nearest to (10, 10) is (10, 3).
    sf::Image picture;
    picture.create(20, 4, leftHalf);
    picture.setPixel(10, 3, sky);
    std::filesystem::create_directories("./images/backgrounds");
    ASSERT_TRUE(picture.saveToFile("./images/backgrounds/test.png"));

    LevelBackdrop backdrop(testLook(1.0f, 2.0f, false));
    canvas_.setView(sf::View(sf::FloatRect(0, 0, 256, 192)));
    backdrop.draw(canvas_);
    const sf::Image image = shot();
    EXPECT_EQ(image.getPixel(20, 20), sky);
    EXPECT_EQ(image.getPixel(200, 40), sky);
}

TEST(UncoveredParts, TileWhatTheCoveredBoxesLeaveOpen)
{
    const WorldBox area{0, 0, 100, 60};
    struct Row {
        const char* name;
        std::vector<WorldBox> covered;
        std::vector<WorldBox> expected;
    };
    const Row rows[] = {
        {"nothing covered", {}, {{0, 0, 100, 60}}},
        {"a box in the middle", {{20, 10, 50, 30}},
         {{0, 0, 100, 10}, {0, 10, 20, 30}, {50, 10, 100, 30}, {0, 30, 100, 60}}},
        {"overlapping boxes and one reaching past the area",
         {{10, 40, 40, 80}, {30, 40, 70, 60}, {-5, -5, 200, 5}},
         {{0, 5, 100, 40}, {0, 40, 10, 60}, {70, 40, 100, 60}}},
        {"empty and broken boxes count for nothing",
         {{10, 10, 10, 50}, {std::nanf(""), 0, 50, 50}, {0, 0, std::numeric_limits<float>::infinity(), 50}},
         {{0, 0, 100, 60}}},
        {"all covered", {{0, 0, 100, 60}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(uncoveredParts(area, row.covered), row.expected);
    }
}

TEST_F(MapDrawing, TheCoveredAreaIsTheRunsOfOpaqueFrontPictures)
{
    sf::Image see_through;
    see_through.create(64, 64, sf::Color(10, 20, 30, 100));
    ASSERT_TRUE(see_through.saveToFile(std::string(blockImagePaths[3])));
    // Row 0: front 72, 72, nothing, 72; row 1: front 3 (see-through), 72, 72, 72.
    writeFile("level.lvl", "4 2\n 70 72 0 70 72 0 32 0 0 70 72 0\n 70 3 0 70 72 0 70 72 0 70 72 0\n0\n");
    Map map("level.lvl");
    std::vector<WorldBox> covered;
    map.coveredArea(sf::FloatRect(0, 0, 256, 128), covered);
    EXPECT_EQ(covered, (std::vector<WorldBox>{{0, 0, 128, 64}, {192, 0, 256, 64}, {64, 64, 256, 128}}));

    covered.clear();
    map.setForegroundColor(sf::Color(255, 255, 255, 200));  // a see-through tint hides nothing
    map.coveredArea(sf::FloatRect(0, 0, 256, 128), covered);
    EXPECT_TRUE(covered.empty());
}

TEST_F(MapDrawing, BackdropLeavesTheCoveredPartsAlone)
{
    writeBackdrop("./images/backgrounds/test.png");
    LevelBackdrop backdrop(testLook(1.0f, 1.0f, false));
    canvas_.setView(sf::View(sf::FloatRect(0, 0, 256, 192)));
    backdrop.draw(canvas_);
    const sf::Image whole = shot();

    canvas_.clear(clearColour);
    const std::vector<WorldBox> covered{{30, 100, 90, 150}, {180, 120, 300, 300}};
    backdrop.draw(canvas_, covered);
    const sf::Image parts = shot();
    for (unsigned y = 0; y < 192; y += 3)
        for (unsigned x = 0; x < 256; x += 3) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if ((x >= 30 && x < 90 && y >= 100 && y < 150) || (x >= 180 && y >= 120))
                EXPECT_EQ(parts.getPixel(x, y), clearColour);
            else  // each part interpolates the picture's coordinates afresh, rounding its own way
                expectNear(parts.getPixel(x, y), whole.getPixel(x, y));
        }
}
