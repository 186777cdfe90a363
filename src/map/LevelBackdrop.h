// The picture behind a level: one textured quad filling the view, scrolled with parallax,
// repeated sideways and either repeated or edged with its sky colour vertically.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "app/Resources.h"
#include "map/WorldBox.h"

#include <memory>
#include <span>
#include <vector>

class Map;

// How a level looks: its backdrop and the tints of its two block layers.
struct LevelLook {
    const char* backdrop;
    sf::Color foregroundTint;
    sf::Color backgroundTint;
    float parallaxX;  // 1 − parallaxX of the view's movement shows as scrolling
    float parallaxY;
    float repeatX;    // picture widths across the view
    float scaleY;     // picture heights across the view
    bool wrapY;       // repeat vertically instead of showing the sky colour beyond the picture
};

// What shows above and below a backdrop that does not repeat vertically: its pixel (10, 10),
// or the nearest pixel to it in a smaller picture.
sf::Color skyColour(const sf::Image& picture);

// The parts of `area` outside every box of `covered`, as boxes that neither overlap nor leave a
// gap, in bands from the top. Covered boxes that are empty or not finite count for nothing.
std::vector<WorldBox> uncoveredParts(const WorldBox& area, std::span<const WorldBox> covered);

class LevelBackdrop {
public:
    // Loads the backdrop and tints the map's layers.
    LevelBackdrop(const LevelLook& look, Map& map);
    explicit LevelBackdrop(const LevelLook& look);

    // Fills the target's whole view; called before anything else of the level is drawn.
    void draw(sf::RenderTarget& target) const;
    void draw() const;  // into theWindow
    // The same, leaving out the world rectangles that what is drawn later paints opaque: there
    // the picture would only be filled to be filled over.
    void draw(sf::RenderTarget& target, std::span<const WorldBox> covered) const;

    struct TexRect {
        float left, top, right, bottom;
    };
    const TexRect& texRect() const { return texRect_; }

private:
    // Draws the parts with sharp_, one texel per pixel, on whole pixels.
    void drawSharp(const WorldBox& area, std::span<const WorldBox> covered, float sx, float sy) const;
    // Draws the parts with the picture itself, sampled smoothly at any scale.
    void drawSmooth(const WorldBox& area, std::span<const WorldBox> covered, float sx, float sy) const;

    const Picture* image_;  // owned by the image cache
    // The picture smoothly scaled once to the size one repeat of it shows at when the view is
    // drawn one unit per pixel, as at 800 x 600: drawn then without blending texels, it shows
    // the same picture for far less of the software renderer's time. Made only where drawn: a
    // texture needs a display.
    std::unique_ptr<sf::Texture> sharp_;
    float sharpMargin_ = 0;  // rows of sky above and below the picture in sharp_
    TexRect texRect_{};      // texture coordinates of the view's corners before scrolling
    float parallaxX_;
    float parallaxY_;
};
