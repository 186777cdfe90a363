// Sprites gathered into a batch against the same sprites drawn one by one.
#include "app/SpriteBatch.h"

#include "app/PictureCoverage.h"
#include "app/Resources.h"
#include "app/SharpSampling.h"

#include "support/ScratchDir.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

sf::Image drawn(const std::function<void(sf::RenderTexture&)>& how)
{
    sf::RenderTexture canvas;
    EXPECT_TRUE(canvas.create(200, 150));
    canvas.clear(sf::Color(20, 40, 60));
    how(canvas);
    canvas.display();
    return canvas.getTexture().copyToImage();
}

}  // namespace

TEST(SpriteBatch, DrawsWhatTheSpritesDrawOneByOneInTheirOrder)
{
    ScratchDir dir;
    // An opaque picture (drawn without blending), a see-through one and a texture of our own.
    sf::Image solid;
    solid.create(16, 16, sf::Color(200, 60, 60));
    ASSERT_TRUE(solid.saveToFile("solid.png"));
    sf::Image glass;
    glass.create(24, 12, sf::Color(60, 200, 60, 120));
    ASSERT_TRUE(glass.saveToFile("glass.png"));
    sf::Texture own;
    own.loadFromImage(glass);

    std::vector<sf::Sprite> sprites;
    const sf::Texture* pictures[] = {loadImage("solid.png").texture(), loadImage("solid.png").texture(), loadImage("glass.png").texture(), &own,
                                     loadImage("solid.png").texture()};
    for (int i = 0; i < 5; ++i) {
        sf::Sprite sprite(*pictures[i]);
        sprite.setOrigin(6, 5);
        sprite.setPosition(40.5f + i * 25, 50.25f + i * 9);  // overlapping neighbours
        // The second unturned at its own size: drawn sharp in a level's frames, unlike its neighbours.
        sprite.setRotation(i == 1 ? 0 : i * 23.0f);
        sprite.setScale(i == 1 ? sf::Vector2f(1, 1) : sf::Vector2f(2.5f, i == 3 ? -1.5f : 2.0f));
        if (i == 4)
            sprite.setColor(sf::Color(255, 255, 255, 160));
        sprites.push_back(sprite);
    }

    for (const bool sharpDrawing : {false, true}) {
        SCOPED_TRACE(sharpDrawing ? "in a level's frames" : "elsewhere");
        std::optional<SharpDrawing> sharp;
        if (sharpDrawing)
            sharp.emplace();
        const sf::Image oneByOne = drawn([&](sf::RenderTexture& canvas) {
            for (const sf::Sprite& sprite : sprites)
                drawShown(canvas, sprite);
        });
        const sf::Image batched = drawn([&](sf::RenderTexture& canvas) {
            SpriteBatch batch;
            for (const sf::Sprite& sprite : sprites)
                batch.add(canvas, sprite);
            batch.flush(canvas);
        });
        int differing = 0;
        for (unsigned y = 0; y < 150; ++y)
            for (unsigned x = 0; x < 200; ++x)
                differing += oneByOne.getPixel(x, y) != batched.getPixel(x, y);
        // Only the rounding of a texture coordinate here and there.
        EXPECT_LT(differing, 20);
    }
}
