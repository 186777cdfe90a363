/*
 * Helpers that set a sprite's origin, mirroring, scale and rotation, working from the
 * sub-rectangle it shows.
 */
#include "actors/SpriteTools.h"

#include <cstdlib>

void showCentred(sf::Sprite& sprite, const Picture& picture)
{
    showPicture(sprite, picture);
    sprite.setOrigin(picture.size().x * 0.5f, picture.size().y * 0.5f);
}

void setMirrored(sf::Sprite& sprite, bool mirrored)
{
    // The sign of the width is the mirror state. A rectangle with left 0 and width 64 becomes left
    // 64 and width -64; mirroring back restores it.
    sf::IntRect rect = sprite.getTextureRect();
    const bool isMirrored = rect.width < 0;
    if (isMirrored == mirrored)
        return;
    // A negative width reads the picture right to left.
    rect.left += rect.width;
    rect.width = -rect.width;
    sprite.setTextureRect(rect);
}

void resizeSprite(sf::Sprite& sprite, float w, float h)
{
    const sf::Vector2f size = shownSize(sprite);
    // An empty rectangle would divide by zero, so its scale is left alone.
    if (size.x > 0 && size.y > 0)
        sprite.setScale(w / size.x, h / size.y);
}

sf::Vector2f shownSize(const sf::Sprite& sprite)
{
    const sf::IntRect rect = sprite.getTextureRect();
    return sf::Vector2f(static_cast<float>(std::abs(rect.width)), static_cast<float>(std::abs(rect.height)));
}

void setSpriteRotation(sf::Sprite& sprite, float degrees)
{
    sprite.setRotation(-degrees);
}
