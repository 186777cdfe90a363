// What a picture shows and hides, and sprites drawn over only that part, read back pixel by pixel.
#include "app/PictureCoverage.h"

#include "app/Resources.h"

#include "support/PictureDifference.h"
#include "support/ScratchDir.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The fourth value is alpha: 0 makes this transparent, while colours given without it below are
// opaque at 255.
const sf::Color clear(0, 0, 0, 0);

// 100 × 70, wider than one 64-pixel word: an opaque block at (60..69, 20..29), one half-
// transparent pixel at (5, 50), nothing else.
sf::Image sparsePicture()
{
    sf::Image picture;
    picture.create(100, 70, clear);
    for (unsigned y = 20; y < 30; ++y)
        for (unsigned x = 60; x < 70; ++x)
            picture.setPixel(x, y, sf::Color(200, 40, 40));
    picture.setPixel(5, 50, sf::Color(10, 200, 10, 128));
    return picture;
}

}  // namespace

TEST(PictureCoverage, VisiblePartReachesOnePixelBeyondWhatShowsAndStaysInTheArea)
{
    // The coverage is built from the image's pixels alone, so these checks need no texture.
    const PictureCoverage coverage(sparsePicture());
    struct Row {
        const char* name;
        sf::IntRect area, expected;
    };
    // Each expected rectangle is what shows, grown by one pixel on every side and then cut to the
    // area. For the whole picture, the showing pixels span columns 5..69 and rows 20..50; grown,
    // that is 4..70 and 19..51, so 67 × 33 from (4, 19). For the area that ends at column 59, the
    // block's grown edge leaves just column 59, rows 19..30.
    const Row rows[] = {
        {"whole picture", {0, 0, 100, 70}, {4, 19, 67, 33}},
        {"nothing within reach", {0, 0, 40, 40}, {}},
        // Linear filtering at the area's right edge reads column 60 of the block beside it.
        {"the block one pixel beyond the edge", {0, 0, 60, 40}, {59, 19, 1, 12}},
        {"inside the block", {62, 22, 4, 4}, {62, 22, 4, 4}},
        {"the lone pixel", {0, 45, 20, 10}, {4, 49, 3, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(coverage.visiblePart(row.area), row.expected);
    }
}

TEST(PictureCoverage, OpaqueOnlyWhereEverySampledPixelIs)
{
    const PictureCoverage coverage(sparsePicture());
    // Columns 61..68 and rows 21..28 with one pixel more around them are exactly the block, 60..69
    // by 20..29, so this is the largest rectangle in it that counts as opaque.
    EXPECT_TRUE(coverage.opaque({61, 21, 8, 8}));
    EXPECT_FALSE(coverage.opaque({60, 20, 10, 10}));  // filtering reads the transparent ring around it
    EXPECT_FALSE(coverage.opaque({0, 0, 100, 70}));

    sf::Image solid;
    solid.create(64, 64, sf::Color(1, 2, 3));
    // Nothing lies beyond the picture's own edge to be read, so a solid picture is opaque right up
    // to its border.
    EXPECT_TRUE(PictureCoverage(solid).opaque({0, 0, 64, 64}));
    sf::Image nothing;
    nothing.create(64, 64, clear);
    EXPECT_EQ(PictureCoverage(nothing).visiblePart({0, 0, 64, 64}), sf::IntRect());
}

TEST(PictureCoverage, OnlyCachedPicturesHaveOne)
{
    ScratchDir dir;
    ASSERT_TRUE(sparsePicture().saveToFile("sparse.png"));
    EXPECT_NE(pictureCoverage(*loadImage("sparse.png").texture()), nullptr);
    // Made here and not by loadImage(), so no coverage is on record for it and the lookup gives
    // null.
    const sf::Texture own;
    EXPECT_EQ(pictureCoverage(own), nullptr);
}

TEST(DrawShown, DrawsWhatTheWholeSpriteDraws)
{
    ScratchDir dir;
    ASSERT_TRUE(sparsePicture().saveToFile("sparse.png"));
    const Picture& picture = loadImage("sparse.png");

    struct Row {
        const char* name;
        // A negative width or height flips the sprite: {100, 0, -100, 70} starts at the right edge
        // and runs left over the same pixels.
        sf::IntRect rect;
        sf::Vector2f origin, position, scale;
        float rotation;
        sf::Color colour;
    };
    const Row rows[] = {
        {"plain", {0, 0, 100, 70}, {0, 0}, {20.5f, 10.25f}, {1, 1}, 0, sf::Color::White},
        {"mirrored", {100, 0, -100, 70}, {50, 35}, {100.3f, 80.6f}, {1, 1}, 0, sf::Color::White},
        {"upside down", {0, 70, 100, -70}, {50, 35}, {100.3f, 80.6f}, {1, 1}, 0, sf::Color::White},
        {"turned and grown", {0, 0, 100, 70}, {50, 35}, {120.7f, 90.2f}, {1.7f, 1.3f}, 33, sf::Color::White},
        {"part of a sheet", {50, 10, 30, 30}, {15, 15}, {60.5f, 60.5f}, {3, 3}, 10, sf::Color::White},
        {"faded and tinted", {0, 0, 100, 70}, {0, 0}, {10, 10}, {2, 2}, 0, sf::Color(255, 128, 64, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sf::Sprite sprite(*picture.texture(), row.rect);
        sprite.setOrigin(row.origin);
        sprite.setPosition(row.position);
        sprite.setScale(row.scale);
        sprite.setRotation(row.rotation);
        sprite.setColor(row.colour);

        sf::Image shots[2];
        // The first shot draws the whole sprite and is the reference, the second goes through
        // drawShown(). Both start from the same opaque background, so a pixel wrongly left out or
        // blended twice shows as a difference.
        for (int shown = 0; shown < 2; ++shown) {
            sf::RenderTexture canvas;
            ASSERT_TRUE(canvas.create(256, 192));
            canvas.clear(sf::Color(30, 60, 90));
            if (shown)
                drawShown(canvas, sprite);
            else
                canvas.draw(sprite);
            // A render texture must be finished with display() before its contents are read back.
            canvas.display();
            shots[shown] = canvas.getTexture().copyToImage();
        }
        // Corners moved within the sprite may round a texture coordinate differently.
        EXPECT_LE(largestDifference(shots[0], shots[1]), 2);
    }
}
