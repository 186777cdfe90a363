#include "actors/Weapons.h"

#include "actors/Bullets.h"
#include "actors/Explosion.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"

#include <cmath>

namespace {

// kind                      ammo  delay  fire sound                            HUD icon
const WeaponStats weaponTable[] = {
    {WeaponKind::Plasma,        -1,  6, "./sounds/bullets/fire_plasma.ogg", "./images/bullets/plasma.png"},
    {WeaponKind::FireBlaster,   50,  3, "./sounds/bullets/fire_fire.ogg",   "./images/bullets/fireball.png"},
    {WeaponKind::Smoker,        10, 30, "./sounds/bullets/fire_smoke.ogg",  "./images/bullets/smoke.png"},
    {WeaponKind::Cannon,         5, 60, "./sounds/bullets/fire_smoke.ogg",  "./images/bullets/cannonball.png"},
    {WeaponKind::DeathSpreader, 50,  5, "./sounds/bullets/fire_plasma.ogg", "./images/hud/weapon_death_spreader_icon.png"},
};

}  // namespace

const WeaponStats& weaponStats(WeaponKind kind)
{
    return weaponTable[static_cast<int>(kind)];
}

sf::Vector2f unitTowards(sf::Vector2f from, sf::Vector2f to)
{
    const sf::Vector2f d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0 ? d / length : sf::Vector2f();
}

Weapon::Weapon(WeaponKind kind)
    : ammo(weaponStats(kind).ammo),
      icon(loadImage(weaponStats(kind).icon)),
      fireDelay(weaponStats(kind).fireDelay),
      fireSound(loadSoundBuffer(weaponStats(kind).fireSound)),
      stats_(weaponStats(kind))
{
}

int Weapon::fire(sf::Vector2f muzzle, sf::Vector2f target)
{
    if (ammo == 0)
        return 0;
    if (ammo > 0)
        --ammo;
    currentWorld->playSound(muzzle.x, muzzle.y, fireSound, 1);
    return shoot(muzzle, target);
}

int WeaponPlasma::shoot(sf::Vector2f muzzle, sf::Vector2f target)
{
    currentWorld->addBullet(std::make_unique<BulletPlasma>(muzzle, target));
    return 1;
}

int WeaponFireBlaster::shoot(sf::Vector2f muzzle, sf::Vector2f target)
{
    currentWorld->addBullet(std::make_unique<BulletFireBall>(muzzle, target));
    return 1;
}

int WeaponSmoker::shoot(sf::Vector2f muzzle, sf::Vector2f target)
{
    const sf::Vector2f u = unitTowards(muzzle, target);
    // The plume and three growing hit squares along the aim line.
    const float distances[4] = {33, 33, 76, 167};
    for (int segment = 0; segment < 4; ++segment) {
        const sf::Vector2f at = muzzle + distances[segment] * u;
        currentWorld->addBullet(std::make_unique<BulletSmoke>(segment, at, at + u));
    }
    return 1;
}

int WeaponCannon::shoot(sf::Vector2f muzzle, sf::Vector2f target)
{
    const sf::Vector2f u = unitTowards(muzzle, target);
    currentWorld->addBullet(std::make_unique<BulletCannonBall>(muzzle, target));
    for (int i = 0; i < 8; ++i) {
        const float duration = 0.1f + Random::real(0, 0.05f);
        const sf::Texture& picture = randomExplosionPicture();
        const float scale = Random::real(0.5f, 2.0f);
        auto blast = std::make_unique<Explosion>(muzzle + 20.0f * u, 50, duration, picture, scale);
        blast->vx = 5 * u.x + Random::real(-1, 1);
        blast->vy = 5 * u.y + Random::real(-1, 1);
        currentWorld->addBullet(std::move(blast));
    }
    return 1;
}

int WeaponDeathSpreader::shoot(sf::Vector2f muzzle, sf::Vector2f target)
{
    const float aim = std::atan2(target.y - muzzle.y, target.x - muzzle.x);
    const float spread = 0.17453294f;  // 10 degrees
    for (float angle : {aim - spread, aim, aim + spread}) {
        auto bullet = std::make_unique<BulletPlasma>(muzzle, muzzle + 100.0f * sf::Vector2f(std::cos(angle), std::sin(angle)));
        bullet->sprite.setColor(sf::Color(255, 0, 0, 255));
        currentWorld->addBullet(std::move(bullet));
    }
    return 1;
}

std::unique_ptr<Weapon> makeWeapon(WeaponKind kind)
{
    switch (kind) {
    case WeaponKind::Plasma:
        return std::make_unique<WeaponPlasma>();
    case WeaponKind::FireBlaster:
        return std::make_unique<WeaponFireBlaster>();
    case WeaponKind::Smoker:
        return std::make_unique<WeaponSmoker>();
    case WeaponKind::Cannon:
        return std::make_unique<WeaponCannon>();
    case WeaponKind::DeathSpreader:
        return std::make_unique<WeaponDeathSpreader>();
    }
    return nullptr;
}
