// The picture drawn smaller in the window's bottom-left corner, scaled up by the renderer: copied
// into a texture and drawn as one quad over its area, as the CPU's scaler would scale it.
#pragma once

#include "app/Scaling.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>

class PictureQuad {
public:
    // Copies the `drawn` pixels of the window's bottom-left corner from what is being drawn.
    // False when the renderer has no texture that large.
    bool take(sf::RenderWindow& window, sf::Vector2u drawn);
    // Draws what was taken over the area, through the window's current view, which must map
    // window pixels: smoothed (bilinear), or each pixel a block of whole pixels.
    void draw(sf::RenderWindow& window, const PictureArea& area, bool smooth);
    // Not kept for a window of another size.
    void release();

private:
    std::unique_ptr<sf::Texture> texture_;  // made at first use: a texture needs the display
    sf::Vector2u taken_;
};
