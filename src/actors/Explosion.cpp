/*
 * Builds blasts as bullets that spin while they play a sheet of sixteen pictures once, and adds
 * clusters of them to the World. The lifetime and the sheet both run in frame(), and whichever
 * ends first sets dead. A burst takes its numbers from the shared Random, so adding or moving a
 * draw changes all later ones.
 */
#include "actors/Explosion.h"

#include "actors/ExplosionPictures.h"
#include "actors/SpriteTools.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"

namespace {

const Picture& noPicture()
{
    return blankPicture();
}

}  // namespace

const Picture& randomExplosionPicture()
{
    return Random::integer(0, 1) == 0 ? broadExplosionPicture() : compactExplosionPicture();
}

// frameCountdown is set from frameStep, and frameStep from the base's lifetime, so the members
// must stay declared in this order. A lifetime of 60 gives 3 frames per picture, and the sheet
// ends on frame 48, ahead of the lifetime.
Explosion::Explosion(sf::Vector2f position, float damage, float duration, const Picture& image, float scale)
    : Bullet(position, position, noPicture(), 0, damage, framesFromSeconds(duration)),
      frameStep(lifetime / 16),
      image(&image),
      frameCountdown(frameStep)
{
    hurts = HurtsEnemies;
    dieOnHit = false;
    const float half = 25.6f * scale;  // 0.8 of a 64-pixel picture
    boxLeft = -half;
    boxTop = -half;
    boxRight = half;
    boxBottom = half;
    ::showPicture(sprite, image, false);
    showPicture(0);
    sprite.setOrigin(32, 32);
    rotationSpeed = 6.2831855f;
    sprite.setScale(scale, scale);
}

void Explosion::showPicture(int index)
{
    // Index 6 is column 2, row 1, so its rectangle starts at (128, 64).
    sprite.setTextureRect(sf::IntRect(index % 4 * 64, index / 4 * 64, 64, 64));
}

void Explosion::frame()
{
    if (dead)
        return;
    if (lifetime-- == 0)
        dead = true;
    sprite.setPosition(x, y);
    setSpriteRotation(sprite, rotation);
    // A lifetime below 16 makes frameStep 0, and the picture then changes on every frame.
    if (--frameCountdown <= 0) {
        ++frameIndex;
        frameCountdown = frameStep;
        if (frameIndex == 16)
            dead = true;
        else
            showPicture(frameIndex);
    }
}

void explosionBurst(World& world, sf::Vector2f centre, const ExplosionBurst& burst, sf::Vector2f drift)
{
    for (int i = 0; i < burst.count; ++i) {
        sf::Vector2f at = centre;
        if (burst.scatter > 0) {
            // One draw to a statement, so every compiler makes them in one order; y comes first,
            // as in every run recorded so far.
            at.y += Random::real(-burst.scatter, burst.scatter);
            at.x += Random::real(-burst.scatter, burst.scatter);
        }
        const float duration = burst.duration + Random::real(burst.durationLow, burst.durationHigh);
        const Picture& picture = randomExplosionPicture();
        const float scale = burst.scale + Random::real(burst.scaleLow, burst.scaleHigh);
        auto blast = std::make_unique<Explosion>(at, burst.damage, duration, picture, scale);
        // Without jitter the drift argument goes unused and its two draws are not made.
        if (burst.driftJitter > 0) {
            blast->vx = drift.x + Random::real(-burst.driftJitter, burst.driftJitter);
            blast->vy = drift.y + Random::real(-burst.driftJitter, burst.driftJitter);
        }
        world.addBullet(std::move(blast));
    }
}
