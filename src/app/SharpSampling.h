// Pictures drawn unturned at their own size, one window pixel per picture pixel, take the
// nearest texel instead of blending four: the software renderer fills a blended sample at
// nearly twice the cost of a plain one. Such a picture then shows each of its pixels as drawn,
// at the whole pixel nearest its place; a picture turned or scaled stays smoothed.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/View.hpp>

// While one lives, drawShown, SpriteBatch and the level's backdrop draw sharp what they can:
// a level's frames are drawn so. Anything else keeps the library's own smoothed sampling.
class SharpDrawing {
public:
    SharpDrawing();
    ~SharpDrawing();

    SharpDrawing(const SharpDrawing&) = delete;
    SharpDrawing& operator=(const SharpDrawing&) = delete;

private:
    bool was_;
};

// Whether something placed by `transform` is drawn sharp into `target` under its current view:
// a SharpDrawing lives, the view shows one unit per pixel, unturned, and the transform neither
// turns nor shears and scales by at most a pixel per block (the map's blocks are drawn a pixel
// larger).
bool drawnSharp(const sf::RenderTarget& target, const sf::Transform& transform);

// The view moved by less than a pixel so that its edges fall on whole pixels of the target,
// when it shows one unit per pixel; otherwise the view itself. Sharp pictures placed at whole
// units then land exactly on pixels, and the map's blocks keep their pixels as the camera moves.
sf::View onWholePixels(const sf::RenderTarget& target, const sf::View& view);

// For its life, the first texture unit samples the nearest texel when `sharp`, whatever the
// bound texture asks for. Without sampler objects in the driver it does nothing.
class SharpSampling {
public:
    explicit SharpSampling(bool sharp);
    ~SharpSampling();

    SharpSampling(const SharpSampling&) = delete;
    SharpSampling& operator=(const SharpSampling&) = delete;

private:
    bool bound_ = false;
};
