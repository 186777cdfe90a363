/*
 * Weapons are rows of a table, and each row names the function that turns one shot into bullets.
 * Weapon::fire() spends ammunition, plays the sound and calls that function, which hands the new
 * bullets to currentWorld. The world must therefore exist before a weapon is fired.
 */
#include "actors/Weapons.h"

#include "actors/Bullets.h"
#include "actors/Explosion.h"
#include "actors/KindTable.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "world/World.h"

#include <cmath>

namespace {

void oneShot(const WeaponStats& weapon, sf::Vector2f muzzle, sf::Vector2f target)
{
    currentWorld->addBullet(std::make_unique<TableBullet>(weapon.bullet, muzzle, target));
}

void smokePlume(const WeaponStats&, sf::Vector2f muzzle, sf::Vector2f target)
{
    const sf::Vector2f u = unitTowards(muzzle, target);
    // The plume and three growing hit squares along the aim line.
    const float distances[4] = {33, 33, 76, 167};
    for (int segment = 0; segment < 4; ++segment) {
        // Segments 0 and 1 start at the same point, 33 pixels out. The target lies one unit
        // further along the aim, which is enough to give each segment its direction.
        const sf::Vector2f at = muzzle + distances[segment] * u;
        currentWorld->addBullet(std::make_unique<BulletSmoke>(segment, at, at + u));
    }
}

// The muzzle flash of a shot, thrown forward along the aim.
//                                  count  scatter  damage  duration          scale           drift
const ExplosionBurst cannonBlast = {8,     0,       50,     0.1f, 0, 0.05f,   0, 0.5f, 2.0f,  1};

void cannonShot(const WeaponStats&, sf::Vector2f muzzle, sf::Vector2f target)
{
    const sf::Vector2f u = unitTowards(muzzle, target);
    currentWorld->addBullet(std::make_unique<BulletCannonBall>(muzzle, target));
    // The flash starts 20 pixels ahead of the muzzle and drifts along the aim, while the ball
    // starts at the muzzle itself.
    explosionBurst(*currentWorld, muzzle + 20.0f * u, cannonBlast, 5.0f * u);
}

void redFan(const WeaponStats& weapon, sf::Vector2f muzzle, sf::Vector2f target)
{
    // Each bullet gets a target 100 pixels away at its own angle. With the aim at 0 degrees these
    // lie at about (98, -17), (100, 0) and (98, 17) from the muzzle.
    const float aim = std::atan2(target.y - muzzle.y, target.x - muzzle.x);
    const float spread = 0.17453294f;  // 10 degrees
    for (float angle : {aim - spread, aim, aim + spread}) {
        auto bullet = std::make_unique<TableBullet>(weapon.bullet, muzzle,
                                                    muzzle + 100.0f * sf::Vector2f(std::cos(angle), std::sin(angle)));
        // The row uses the plasma bullet, so the tint is what sets these shots apart.
        bullet->sprite.setColor(sf::Color(255, 0, 0, 255));
        currentWorld->addBullet(std::move(bullet));
    }
}

// shot: how one shot makes its bullets.
// kind                      ammo  delay  fire sound                            HUD icon                                        bullet                  shot
constexpr WeaponStats weaponTable[] = {
    {WeaponKind::Plasma,        -1,  6, "./sounds/bullets/fire_plasma.ogg", "./images/bullets/plasma.png",                  BulletKind::Plasma,     oneShot},
    {WeaponKind::FireBlaster,   50,  3, "./sounds/bullets/fire_fire.ogg",   "./images/bullets/fireball.png",                BulletKind::FireBall,   oneShot},
    {WeaponKind::Smoker,        10, 30, "./sounds/bullets/fire_smoke.ogg",  "./images/bullets/smoke.png",                   BulletKind::Smoke,      smokePlume},
    {WeaponKind::Cannon,         5, 60, "./sounds/bullets/fire_smoke.ogg",  "./images/bullets/cannonball.png",              BulletKind::CannonBall, cannonShot},
    {WeaponKind::DeathSpreader, 50,  5, "./sounds/bullets/fire_plasma.ogg", "./images/hud/weapon_death_spreader_icon.png",  BulletKind::Plasma,     redFan},
};

// weaponStats() uses the kind as an index, so a row out of order would hand out another weapon's
// numbers.
static_assert(rowsInKindOrder(weaponTable), "weapon rows must be in the order of WeaponKind");

}  // namespace

const WeaponStats& weaponStats(WeaponKind kind)
{
    return weaponTable[static_cast<std::size_t>(kind)];
}

sf::Vector2f unitTowards(sf::Vector2f from, sf::Vector2f to)
{
    const sf::Vector2f d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The length test avoids dividing by zero when both points are the same.
    return length > 0 ? d / length : sf::Vector2f();
}

// `ammo` is this weapon's own count and starts full; the row stays unchanged and still gives
// fullAmmo(). `stats_` is declared last and so bound last, which is why the other members look the
// row up themselves.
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
    // A count of -1 passes both tests unchanged, so it never runs out. A count of 1 drops to 0 and
    // still shoots; the next call returns 0 without a sound. The fire delay is not checked here,
    // so the caller has to wait it out.
    if (ammo == 0)
        return 0;
    if (ammo > 0)
        --ammo;
    currentWorld->playSound(muzzle.x, muzzle.y, fireSound, 1);
    stats_.shoot(stats_, muzzle, target);
    return 1;
}

std::unique_ptr<Weapon> makeWeapon(WeaponKind kind)
{
    return std::make_unique<Weapon>(kind);
}
