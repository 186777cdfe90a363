/*
 * Makes a barrel that rests where the map stops it and goes up when a bullet or explosion overlaps
 * it. collide() then marks it dead, has explosionBurst() fill the spot with blasts and plays three
 * booms through currentWorld, which must be set by then.
 */
#include "actors/ExplosiveBarrel.h"

#include "actors/Explosion.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"

#include <string>

namespace {

//                                   count  scatter  damage  duration          scale        drift
const ExplosionBurst barrelBurst = {15,    50,      100,    0, 0.5f, 1.0f,    1, 0, 4,     0};

}  // namespace

ExplosiveBarrel::ExplosiveBarrel(float x, float y)
{
    this->x = x;
    this->y = y;
    const Picture& picture = loadImage("./images/misc/explosive_barrel.png");
    const sf::Vector2u size = picture.size();
    // The body's edges count from the picture's top left corner; taking off half the size turns
    // them into offsets from its middle, a box of 28 by 30 px.
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    showCentred(sprite, picture);
    // The barrel's body within its picture.
    boxLeft = 13 - w / 2;
    boxTop = 4 - h / 2;
    boxRight = 41 - w / 2;
    boxBottom = 34 - h / 2;
}

void ExplosiveBarrel::onWorldCollision(float newX, float newY, float newVx, float newVy)
{
    restAbove(newX, newY, newVx, newVy, 13);
}

void ExplosiveBarrel::collide(Entity& other)
{
    // Explosions count as bullets here, which is what makes barrels chain.
    if (dead || !isBullet(other.getType()))
        return;
    // Set first, so that a second bullet overlapping in the same pass returns above and adds no
    // second burst.
    dead = true;
    explosionBurst(*currentWorld, {x, y}, barrelBurst);
    for (int i = 0; i < 3; ++i) {
        const std::string path = "./sounds/explosions/boom" + std::to_string(SoundRandom::integer(0, 3) + 1) + ".ogg";
        currentWorld->playSound(x, y, loadSoundBuffer(path), SoundRandom::real(0.8f, 1.2f));
    }
}
