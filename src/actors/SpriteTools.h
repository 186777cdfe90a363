// Small sprite operations the game uses everywhere.
#pragma once

#include "app/Resources.h"

#include <SFML/Graphics/Sprite.hpp>

// Shows the whole picture with the sprite's origin at its centre.
void showCentred(sf::Sprite& sprite, const Picture& picture);

// Mirrors the picture the sprite shows now, keeping its sub-rectangle.
void setMirrored(sf::Sprite& sprite, bool mirrored);

// Scales the sprite so that its sub-rectangle covers w x h pixels.
void resizeSprite(sf::Sprite& sprite, float w, float h);

// The sprite's sub-rectangle size, whichever way it is mirrored.
sf::Vector2f shownSize(const sf::Sprite& sprite);

// Turns the sprite by the game's angle. The game's angles count counter-clockwise on the
// screen (positive turns a right-pointing picture upward), the library's clockwise.
void setSpriteRotation(sf::Sprite& sprite, float degrees);
