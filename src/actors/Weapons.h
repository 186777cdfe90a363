// The hero's five weapons. A weapon is not an entity: the Player owns it, and it makes the
// bullets of one shot and hands them to the World.
#pragma once

#include "app/Resources.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>

enum class WeaponKind : int { Plasma = 0, FireBlaster = 1, Smoker = 2, Cannon = 3, DeathSpreader = 4 };
enum class BulletKind : int;

// One row per weapon.
struct WeaponStats {
    WeaponKind kind;
    int ammo;               // -1: unlimited
    int fireDelay;          // frames between shots
    const char* fireSound;
    const char* icon;
    BulletKind bullet;      // what its shots are made of
    // The bullets of one shot; muzzle and target are world points.
    void (*shoot)(const WeaponStats& weapon, sf::Vector2f muzzle, sf::Vector2f target);
};

const WeaponStats& weaponStats(WeaponKind kind);

class Weapon {
public:
    explicit Weapon(WeaponKind kind);

    // Spends a shot, plays the firing sound at the muzzle and shoots; 0 when out of ammunition.
    int fire(sf::Vector2f muzzle, sf::Vector2f target);
    WeaponKind kind() const { return stats_.kind; }
    int fullAmmo() const { return stats_.ammo; }

    int ammo;
    const Picture& icon;
    int fireDelay;
    const sf::SoundBuffer& fireSound;

private:
    const WeaponStats& stats_;
};

// The unit vector from `from` towards `to`, or (0, 0) when they coincide.
sf::Vector2f unitTowards(sf::Vector2f from, sf::Vector2f to);

std::unique_ptr<Weapon> makeWeapon(WeaponKind kind);
