// An animated explosion: a bullet that hurts every enemy it overlaps, on every frame.
#pragma once

#include "actors/Bullets.h"

class Explosion : public Bullet {
public:
    // `duration` in seconds; `image` is a 4 x 4 sheet of 64 x 64 pictures.
    Explosion(sf::Vector2f position, float damage, float duration, const Picture& image, float scale);

    void frame() override;
    EntityType getType() const override { return EntityType::Explosion; }

    int frameStep;          // frames per picture
    const Picture* image;
    int frameIndex = 0;     // 0..15
    int frameCountdown;     // frames until the next picture

private:
    void showPicture(int index);
};

// One of the two preloaded explosion sheets, chosen evenly at random.
const Picture& randomExplosionPicture();

class World;

// A cluster of explosions: each gets a spot within `scatter` of the centre, a duration of
// `duration` plus a draw from `durationDraw`, a sheet, a scale of `scale` plus a draw from
// `scaleDraw`, and when `driftJitter` is set a drift with that much jitter on each axis.
struct ExplosionBurst {
    int count;
    float scatter;                         // px either way on each axis; 0: all at the centre
    float damage;
    float duration, durationLow, durationHigh;  // seconds
    float scale, scaleLow, scaleHigh;
    float driftJitter;                     // px per frame; 0: they stay where they are made
};

// Adds the burst's explosions to the World's bullets, drawing its numbers in the order above.
void explosionBurst(World& world, sf::Vector2f centre, const ExplosionBurst& burst, sf::Vector2f drift = {});
