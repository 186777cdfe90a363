// Pictures drawn from the atlas against the same pictures drawn from their own textures.
#include "app/PictureAtlas.h"

#include "app/Resources.h"

#include "support/PictureDifference.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture whose edges differ from its inside, so a frame that were not its own would show.
Picture edgedPicture(unsigned width, unsigned height, sf::Color inside, sf::Color edge)
{
    // The top row and left column get the edge colour, the bottom row the same colour at alpha 90,
    // and the right column keeps the inside. The left column is written last, so the bottom left
    // corner is opaque again.
    sf::Image pixels;
    pixels.create(width, height, inside);
    for (unsigned x = 0; x < width; ++x) {
        pixels.setPixel(x, 0, edge);
        pixels.setPixel(x, height - 1, sf::Color(edge.r, edge.g, edge.b, 90));
    }
    for (unsigned y = 0; y < height; ++y)
        pixels.setPixel(0, y, edge);
    auto texture = std::make_unique<sf::Texture>();
    texture->loadFromImage(pixels);
    // With smoothing a sample at the border mixes in its neighbours, which is where a wrong frame
    // in the atlas would show.
    texture->setSmooth(true);
    return Picture({width, height}, std::move(texture), PictureCoverage(pixels));
}

sf::Image drawn(const std::function<void(sf::RenderTexture&)>& how)
{
    sf::RenderTexture canvas;
    // Not an ASSERT, which can only be used in functions that return void.
    EXPECT_TRUE(canvas.create(160, 120));
    canvas.clear(sf::Color(20, 40, 60));
    how(canvas);
    // A render texture's picture is complete only after display().
    canvas.display();
    return canvas.getTexture().copyToImage();
}

}  // namespace

TEST(PictureAtlas, APictureDrawnFromItLooksAsFromItsOwnTexture)
{
    PictureAtlas atlas(64);
    const Picture first = edgedPicture(12, 9, sf::Color(200, 30, 30), sf::Color(30, 200, 30));
    const Picture second = edgedPicture(20, 14, sf::Color(30, 30, 200), sf::Color(250, 250, 0));
    // Placed first so that the atlas holds two pictures, and one could bleed into the other.
    atlas.place(first);
    const AtlasPicture placed = atlas.place(second);
    EXPECT_EQ(placed.texture, &atlas.texture());
    // The picture's own width, without any frame around it.
    EXPECT_EQ(placed.rect.width, 20);

    for (const Picture* picture : {&first, &second}) {
        sf::Sprite own;
        own.setTexture(*picture->texture(), true);
        // The sprite from the atlas is centred on its picture, so this one must turn about its
        // middle too.
        own.setOrigin(picture->size().x * 0.5f, picture->size().y * 0.5f);
        sf::Sprite fromAtlas;
        showCentredFromAtlas(fromAtlas, *picture, atlas);
        // Enlarged, turned and between pixels: filtering reads past every edge.
        for (sf::Sprite* sprite : {&own, &fromAtlas}) {
            sprite->setPosition(80.3f, 60.6f);
            sprite->setScale(4.5f, 3.2f);
            sprite->setRotation(17);
        }
        const sf::Image a = drawn([&](sf::RenderTexture& canvas) { canvas.draw(own); });
        const sf::Image b = drawn([&](sf::RenderTexture& canvas) { canvas.draw(fromAtlas); });
        // A difference of 2 is allowed for rounding, as the two sprites have different texture
        // coordinates.
        EXPECT_LE(largestDifference(a, b), 2);
    }
}

TEST(PictureAtlas, APictureThatDoesNotFitIsDrawnFromItsOwnTexture)
{
    PictureAtlas atlas(32);
    // 40 pixels wide, too much for an atlas of 32.
    const Picture large = edgedPicture(40, 10, sf::Color::Red, sf::Color::Blue);
    const AtlasPicture placed = atlas.place(large);
    EXPECT_EQ(placed.texture, large.texture());
    EXPECT_EQ(placed.rect, sf::IntRect(0, 0, 40, 10));
    // This one was not placed at all; find() must still answer with a texture that can be drawn.
    const Picture unknown = edgedPicture(4, 4, sf::Color::Red, sf::Color::Blue);
    EXPECT_EQ(atlas.find(unknown).texture, unknown.texture());
}
