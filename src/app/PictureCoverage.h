// Which pixels of a picture show anything and which hide what lies behind them, kept after
// the pixels themselves are gone, so that drawing fills only what can be seen: the software
// renderer here pays for every pixel a sprite covers, transparent or not.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class PictureCoverage {
public:
    PictureCoverage() = default;
    explicit PictureCoverage(const sf::Image& picture);

    // The part of `area` that a smoothed draw of it can change: the pixels with any alpha,
    // widened by the one pixel linear filtering reaches and kept inside `area`. Empty (zero
    // width and height) when the draw would change nothing.
    sf::IntRect visiblePart(const sf::IntRect& area) const;

    // Every pixel a smoothed draw of `area` reads, one beyond its edges included, is opaque,
    // so drawing it with or without blending gives the same result.
    bool opaque(const sf::IntRect& area) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    enum Layer { Shows, Hides };
    // `area` widened by one pixel on every side and kept inside the picture.
    sf::IntRect sampled(const sf::IntRect& area) const;
    bool any(Layer layer, int row, int from, int to) const;
    bool all(Layer layer, int row, int from, int to) const;
    sf::IntRect computeVisiblePart(const sf::IntRect& area) const;

    int width_ = 0;
    int height_ = 0;
    int words_ = 0;                        // 64-pixel words per row and layer
    std::vector<std::uint64_t> bits_;      // row-major; per row, the Shows words then the Hides words
    sf::IntRect whole_;                    // the answers for the whole picture, asked for most often
    sf::IntRect wholeVisible_;
    bool wholeOpaque_ = false;
};

// A sprite cut down to the part of its picture that shows, and the blend mode that draws it
// to the same pixels: none where that part and the sprite's colour are opaque.
struct ShownSprite {
    sf::Sprite sprite;
    sf::BlendMode blendMode;
};

// Nothing when drawing the sprite would change nothing. Sprites of pictures that did not come
// from the image cache come back whole.
std::optional<ShownSprite> shownPart(const sf::Sprite& sprite, const sf::BlendMode& blendMode = sf::BlendAlpha);

// Draws shownPart(sprite): the same pixels as target.draw(sprite, states), fewer filled; in a
// level's frames, sampled sharp where drawnSharp allows (SharpSampling.h).
void drawShown(sf::RenderTarget& target, const sf::Sprite& sprite,
               const sf::RenderStates& states = sf::RenderStates::Default);
