// An animated explosion: a bullet that hurts every enemy it overlaps, on every frame.
#pragma once

#include "actors/Bullets.h"

class Explosion : public Bullet {
public:
    // `duration` in seconds; `image` is a 4 x 4 sheet of 64 x 64 pictures.
    Explosion(sf::Vector2f position, float damage, float duration, const sf::Texture& image, float scale);

    void frame() override;
    EntityType getType() const override { return EntityType::Explosion; }

    int frameStep;          // frames per picture
    const sf::Texture* image;
    int frameIndex = 0;     // 0..15
    int frameCountdown;     // frames until the next picture

private:
    void showPicture(int index);
};

// One of the two preloaded explosion sheets, chosen evenly at random.
const sf::Texture& randomExplosionPicture();
