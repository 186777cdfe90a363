#include "actors/ExplosiveBarrel.h"

#include "actors/Explosion.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"

#include <string>

ExplosiveBarrel::ExplosiveBarrel(float x, float y)
{
    this->x = x;
    this->y = y;
    const sf::Texture& picture = loadImage("./images/misc/explosive_barrel.png");
    const sf::Vector2u size = pictureSize(picture);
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
    dead = true;
    for (int i = 0; i < 15; ++i) {
        const sf::Vector2f at(x + Random::real(-50, 50), y + Random::real(-50, 50));
        const float duration = Random::real(0.5f, 1.0f);
        const sf::Texture& picture = randomExplosionPicture();
        const float scale = 1 + Random::real(0, 4);
        currentWorld->addBullet(std::make_unique<Explosion>(at, 100, duration, picture, scale));
    }
    for (int i = 0; i < 3; ++i) {
        const std::string path = "./sounds/explosions/boom" + std::to_string(SoundRandom::integer(0, 3) + 1) + ".ogg";
        currentWorld->playSound(x, y, loadSoundBuffer(path), SoundRandom::real(0.8f, 1.2f));
    }
}
