// Consecutive sprites of one texture, one blend mode and one sampling drawn as a single vertex
// array: the software renderer charges for every draw call and far more for every change of
// texture, and the triangles are the very ones each sprite would have drawn, in the same order.
#pragma once

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>

class SpriteBatch {
public:
    // Adds the part of the sprite that shows (shownPart); what was gathered is drawn first when
    // the texture, the blend mode or the sampling changes.
    void add(sf::RenderTarget& target, const sf::Sprite& sprite);
    // Draws what was gathered; call before drawing anything else into the target.
    void flush(sf::RenderTarget& target);

private:
    sf::VertexArray vertices_{sf::Triangles};
    const sf::Texture* texture_ = nullptr;
    sf::BlendMode blendMode_ = sf::BlendAlpha;
    bool sharp_ = false;  // sampled sharp: see SharpSampling.h
};
