// How the game's 800 x 600 picture fills a window of any size: scaled as large as it fits with
// its aspect kept, centred between black bars. The game draws and thinks in picture
// coordinates everywhere; only the window's pixels are scaled.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string_view>

inline constexpr float pictureWidth = 800;
inline constexpr float pictureHeight = 600;

enum class ScaleMode {
    Fit,      // the largest size that fits, pictures smoothed
    Integer,  // whole multiples only, sharp pixels; a window smaller than the picture still fits
};

std::optional<ScaleMode> parseScaleMode(std::string_view name);
const char* scaleModeName(ScaleMode mode);

// Where the picture lies in a window, in window pixels.
struct PictureArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float scale = 1;  // window pixels per picture pixel

    bool fillsWindow(sf::Vector2u window) const
    {
        return left == 0 && top == 0 && width == static_cast<int>(window.x) && height == static_cast<int>(window.y);
    }
};

PictureArea pictureArea(sf::Vector2u window, ScaleMode mode);

// The view's viewport (window fractions) that puts what it shows on the picture area.
sf::FloatRect pictureViewport(sf::Vector2u window, ScaleMode mode);

// The window pixel that shows a point of the picture.
sf::Vector2f windowPixelOf(sf::Vector2f picturePoint, sf::Vector2u window, ScaleMode mode);

// The point of the picture that a window pixel shows; outside 0..800, 0..600 on the bars.
sf::Vector2f picturePointOf(sf::Vector2f windowPixel, sf::Vector2u window, ScaleMode mode);

// The world point under a window pixel through a view whose viewport is the picture area: the
// media library's own arithmetic, taking fractions, so whole pixels map to the very same point.
sf::Vector2f viewPointOf(sf::Vector2f windowPixel, const sf::View& view, sf::Vector2u window);

// Whether pictures are drawn smoothed: always when fitting, never for whole multiples above one,
// where sharp pixels are the point.
bool smoothPicturesAt(const PictureArea& area, ScaleMode mode);
