// Pictures drawn sharp in a level's frames, against the library's own smoothed drawing, read back pixel by pixel.
#include "app/SharpSampling.h"

#include "app/PictureCoverage.h"
#include "app/Resources.h"

#include "support/PictureDifference.h"
#include "support/ScratchDir.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace {

// 20 × 14, every pixel its own opaque colour, so any blending of two shows as a colour of neither.
sf::Image patchwork()
{
    sf::Image picture;
    picture.create(20, 14);
    // Red steps by 12 and green by 18 without passing 255 (at most 228 and 234), so the pair names
    // one pixel; blue only spreads the colours further.
    for (unsigned y = 0; y < 14; ++y)
        for (unsigned x = 0; x < 20; ++x)
            picture.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 12), static_cast<sf::Uint8>(y * 18),
                                             static_cast<sf::Uint8>((x * 7 + y * 29) % 256)));
    return picture;
}

// Red 20 is no multiple of 12, so this colour cannot be one of the patchwork's.
const sf::Color background(20, 40, 60);

sf::Image drawn(const std::function<void(sf::RenderTexture&)>& how, float zoom = 1)
{
    sf::RenderTexture canvas;
    // An ASSERT cannot be used in a function that returns a value, so a canvas that fails is only
    // recorded here.
    EXPECT_TRUE(canvas.create(200, 150));
    // The view shrinks while the canvas stays 200 × 150: at zoom 2 it shows 100 × 75 units, two
    // pixels to each.
    canvas.setView(sf::View(sf::FloatRect(0, 0, 200 / zoom, 150 / zoom)));
    canvas.clear(background);
    how(canvas);
    // The texture holds the finished drawing only after display(), so the copy must come after it.
    canvas.display();
    return canvas.getTexture().copyToImage();
}

int packed(sf::Color colour)
{
    // An int can be ordered in a std::set, which sf::Color cannot; alpha is dropped as everything
    // here is opaque.
    return colour.r << 16 | colour.g << 8 | colour.b;
}

}  // namespace

TEST(SharpDrawing, UnturnedPicturesLandOnWholePixelsAndTheRestStaySmooth)
{
    ScratchDir dir;
    ASSERT_TRUE(patchwork().saveToFile("patchwork.png"));
    const Picture& picture = loadImage("patchwork.png");
    std::set<int> palette{packed(background)};
    const sf::Image pixels = patchwork();
    for (unsigned y = 0; y < 14; ++y)
        for (unsigned x = 0; x < 20; ++x)
            palette.insert(packed(pixels.getPixel(x, y)));

    struct Row {
        const char* name;
        sf::Vector2f position, scale;
        float rotation, zoom;
        bool sharpDrawing;
        bool sharp;  // drawn texel for pixel
    };
    // The first four rows stay sharp through a broken position, a flip or a slight growth; each of
    // the last four breaks one condition: no turn, about its own size, one unit per pixel, a
    // SharpDrawing alive.
    const Row rows[] = {
        {"plain", {20.3f, 10.6f}, {1, 1}, 0, 1, true, true},
        {"mirrored", {60.7f, 30.2f}, {-1, 1}, 0, 1, true, true},
        {"upside down", {90.2f, 40.8f}, {1, -1}, 0, 1, true, true},
        {"a block's pixel larger", {100.4f, 60.4f}, {65.0f / 64, 65.0f / 64}, 0, 1, true, true},
        {"turned", {50.3f, 50.6f}, {1, 1}, 30, 1, true, false},
        {"grown", {50.3f, 50.6f}, {2, 2}, 0, 1, true, false},
        {"through a zoomed view", {20.3f, 10.6f}, {1, 1}, 0, 2, true, false},
        {"outside a level's frames", {20.3f, 10.6f}, {1, 1}, 0, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sf::Sprite sprite(*picture.texture());
        // The middle of the 20 × 14 picture, so flips and turns leave it in the same place on the
        // canvas.
        sprite.setOrigin(10, 7);
        sprite.setPosition(row.position);
        sprite.setScale(row.scale);
        sprite.setRotation(row.rotation);
        const sf::Image shown = drawn(
            [&](sf::RenderTexture& canvas) {
                // Lives until this drawing ends, so the smoothed ones made later are outside its
                // reach.
                std::optional<SharpDrawing> sharp;
                if (row.sharpDrawing)
                    sharp.emplace();
                drawShown(canvas, sprite);
            },
            row.zoom);
        const sf::Image smooth = drawn([&](sf::RenderTexture& canvas) { canvas.draw(sprite); }, row.zoom);

        int blended = 0;
        // Counts the pixels whose colour is neither the background's nor a texel's, which only
        // blending can produce.
        for (unsigned y = 0; y < 150; ++y)
            for (unsigned x = 0; x < 200; ++x)
                blended += palette.count(packed(shown.getPixel(x, y))) == 0;
        if (!row.sharp) {
            EXPECT_LE(largestDifference(shown, smooth), 2);
            // Also shows that the count does notice blending, without which the zero asked of
            // sharp rows would prove little.
            EXPECT_GT(blended, 0);
            continue;
        }
        EXPECT_EQ(blended, 0);
        // Squared so that flips by -1 pass. At 65/64 the 20 texels cover about 20.3 pixels, so no
        // whole position would make the smoothed drawing sharp.
        if (row.scale.x * row.scale.x != 1)
            continue;
        // At its place rounded to whole pixels the smoothed drawing samples texel centres too.
        sf::Sprite placed = sprite;
        // (20.3, 10.6) becomes (20, 11); with the whole origin the picture's corner falls on pixel
        // (10, 4).
        placed.setPosition(std::round(row.position.x), std::round(row.position.y));
        const sf::Image whole = drawn([&](sf::RenderTexture& canvas) { canvas.draw(placed); });
        EXPECT_EQ(largestDifference(shown, whole), 0);
    }
}

TEST(SharpDrawing, AViewIsMovedOntoWholePixelsOnlyWhenItShowsOneUnitPerPixel)
{
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(200, 150));
    const sf::View oneToOne(sf::Vector2f(300.3f, -40.6f), sf::Vector2f(200, 150));
    const sf::View moved = onWholePixels(canvas, oneToOne);
    // The corner starts at 300.3 - 100 = 200.3 and -40.6 - 75 = -115.6, and is rounded to the
    // nearest whole pixel, not cut off towards zero.
    const sf::Vector2f corner = moved.getCenter() - moved.getSize() / 2.0f;
    EXPECT_EQ(corner, sf::Vector2f(200, -116));
    EXPECT_EQ(moved.getSize(), oneToOne.getSize());

    // Half the canvas's size, so two pixels per unit: the view must come back with its centre
    // unrounded.
    const sf::View zoomed(sf::Vector2f(300.3f, -40.6f), sf::Vector2f(100, 75));
    EXPECT_EQ(onWholePixels(canvas, zoomed).getCenter(), zoomed.getCenter());
}
