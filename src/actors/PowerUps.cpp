#include "actors/PowerUps.h"

#include "actors/Particles.h"
#include "actors/Player.h"
#include "actors/SpriteTools.h"
#include "actors/Weapons.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "world/World.h"

#include <algorithm>

namespace {

const sf::Color healthRed(239, 82, 82), aleBlue(87, 120, 251), weaponYellow(255, 255, 60);

// kind                          picture                                    heal  cap   hurt   weapon  voice  text                colour
const PowerUpStats powerUpTable[] = {
    {PowerUpKind::Cigars,        "./images/powerups/cigar.png",             10,   -1,  false, -1,     0,     "Cigar (+10)",       healthRed},
    {PowerUpKind::Ale,           "./images/powerups/ale.png",               25,   100, true,  -1,     1,     "Ale (+25)",         aleBlue},
    {PowerUpKind::Keg,           "./images/powerups/keg.png",               60,   100, true,  -1,     1,     "Ale Keg (+60)",     aleBlue},
    {PowerUpKind::FireBlaster,   "./images/powerups/fireblaster.png",       0,    -1,  false, 1,      3,     "Fire\nblaster",     weaponYellow},
    {PowerUpKind::Smoker,        "./images/powerups/smoker.png",            0,    -1,  false, 2,      4,     "Smoker",            weaponYellow},
    {PowerUpKind::Cannon,        "./images/powerups/cannon.png",            0,    -1,  false, 3,      5,     "Cannon",            weaponYellow},
    {PowerUpKind::DeathSpreader, "./images/powerups/death_spreader.png",    0,    -1,  false, 4,      4,     "Death\nSpreader",   weaponYellow},
};

}  // namespace

const PowerUpStats& powerUpStats(PowerUpKind kind)
{
    return powerUpTable[static_cast<int>(kind)];
}

PowerUp::PowerUp(const sf::Texture& picture, float boxScale)
{
    const sf::Vector2u size = pictureSize(picture);
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    showCentred(sprite, picture);
    boxLeft = -(w / 2) * boxScale;
    boxTop = -(h / 2) * boxScale;
    boxRight = (w / 2) * boxScale;
    boxBottom = (h / 2) * boxScale;
}

void PowerUp::onWorldCollision(float newX, float newY, float newVx, float newVy)
{
    restAbove(newX, newY, newVx, newVy, 30);
}

void PowerUp::collide(Entity& other)
{
    if (dead || other.getType() != EntityType::Player)
        return;
    auto& player = static_cast<Player&>(other);
    if (!canPickUp(player))
        return;
    onPickUp(player);
    dead = true;
}

void PowerUp::onPickUp(Player&) {}

bool PowerUp::canPickUp(const Player&) const
{
    return false;
}

TablePowerUp::TablePowerUp(PowerUpKind kind)
    : PowerUp(loadImage(powerUpStats(kind).picture), 0.75f), stats(powerUpStats(kind))
{
}

bool TablePowerUp::canPickUp(const Player& player) const
{
    return !stats.onlyWhenHurt || player.health < 100;
}

void TablePowerUp::onPickUp(Player& player)
{
    if (stats.heal > 0) {
        player.health += stats.heal;
        if (stats.healCap >= 0)
            player.health = std::min(player.health, stats.healCap);
    }
    if (stats.weapon >= 0)
        player.setWeapon(makeWeapon(static_cast<WeaponKind>(stats.weapon)));
    player.say(stats.voiceKind, false);
    currentWorld->addParticle(std::make_unique<TextParticle>(stats.text, 90, stats.colour, x, y - 40));
}
