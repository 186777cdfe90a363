/*
 * Fits the 800 x 600 picture into a window and converts points between the two. pictureArea works
 * out the scale and the whole-pixel rectangle; the viewport and both picture conversions start
 * from it, so they agree when given the same window and mode. viewPointOf works from a view's
 * viewport instead. Nothing is stored between calls.
 */
#include "app/Scaling.h"

#include <algorithm>
#include <cmath>

std::optional<ScaleMode> parseScaleMode(std::string_view name)
{
    if (name == "fit")
        return ScaleMode::Fit;
    if (name == "integer")
        return ScaleMode::Integer;
    return std::nullopt;
}

const char* scaleModeName(ScaleMode mode)
{
    return mode == ScaleMode::Integer ? "integer" : "fit";
}

// The tighter side sets the scale: 1920 x 1080 gives min(2.4, 1.8) = 1.8, an area of 1440 x 1080
// at 240, 0. Integer floors that to 1: 800 x 600 at 560, 240.
PictureArea pictureArea(sf::Vector2u window, ScaleMode mode)
{
    PictureArea area;
    if (window.x == 0 || window.y == 0)
        return area;
    float scale = std::min(window.x / pictureWidth, window.y / pictureHeight);
    // Below 1 the floor would be 0 and leave no picture, so shrinking stays fractional.
    if (mode == ScaleMode::Integer && scale >= 1)
        scale = std::floor(scale);
    area.scale = scale;
    area.width = std::min(static_cast<int>(window.x), static_cast<int>(std::lround(pictureWidth * scale)));
    area.height = std::min(static_cast<int>(window.y), static_cast<int>(std::lround(pictureHeight * scale)));
    area.left = (static_cast<int>(window.x) - area.width) / 2;
    area.top = (static_cast<int>(window.y) - area.height) / 2;
    return area;
}

sf::FloatRect pictureViewport(sf::Vector2u window, ScaleMode mode)
{
    const PictureArea area = pictureArea(window, mode);
    if (window.x == 0 || window.y == 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    return {area.left / w, area.top / h, area.width / w, area.height / h};
}

sf::Vector2f windowPixelOf(sf::Vector2f picturePoint, sf::Vector2u window, ScaleMode mode)
{
    const PictureArea area = pictureArea(window, mode);
    // The rounded width counts here, not area.scale, so the picture's edge lands on the area's
    // edge.
    return {area.left + picturePoint.x * area.width / pictureWidth, area.top + picturePoint.y * area.height / pictureHeight};
}

sf::Vector2f picturePointOf(sf::Vector2f windowPixel, sf::Vector2u window, ScaleMode mode)
{
    const PictureArea area = pictureArea(window, mode);
    if (area.width == 0 || area.height == 0)
        return windowPixel;
    return {(windowPixel.x - area.left) * pictureWidth / area.width,
            (windowPixel.y - area.top) * pictureHeight / area.height};
}

sf::Vector2f viewPointOf(sf::Vector2f windowPixel, const sf::View& view, sf::Vector2u window)
{
    // As the library rounds a view's viewport to whole pixels.
    const sf::FloatRect fraction = view.getViewport();
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    const sf::IntRect viewport(static_cast<int>(0.5f + w * fraction.left), static_cast<int>(0.5f + h * fraction.top),
                               static_cast<int>(0.5f + w * fraction.width), static_cast<int>(0.5f + h * fraction.height));
    sf::Vector2f normalized;
    // From -1 at the viewport's left to 1 at its right; y is turned over, as window pixels count
    // downwards.
    normalized.x = -1.f + 2.f * (windowPixel.x - static_cast<float>(viewport.left)) / static_cast<float>(viewport.width);
    normalized.y = 1.f - 2.f * (windowPixel.y - static_cast<float>(viewport.top)) / static_cast<float>(viewport.height);
    return view.getInverseTransform().transformPoint(normalized);
}

bool smoothPicturesAt(const PictureArea& area, ScaleMode mode)
{
    return mode == ScaleMode::Fit || area.scale <= 1;
}
