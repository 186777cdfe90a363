/*
 * Pick-ups work from one table whose rows hold the picture, healing, weapon, voice line and text.
 * A TablePowerUp finds its row when built and keeps a reference to it. On contact collide() asks
 * canPickUp() first, and only then runs onPickUp() and marks the pick-up dead, so a refused one
 * stays where it is.
 */
#include "actors/PowerUps.h"

#include "actors/KindTable.h"
#include "actors/Particles.h"
#include "actors/Player.h"
#include "actors/SpriteTools.h"
#include "actors/Weapons.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Translate.h"
#include "world/World.h"

#include <algorithm>

namespace {

const sf::Color healthRed(239, 82, 82), aleBlue(87, 120, 251), weaponYellow(255, 255, 60);

// The death spreader says the smoker's line; both lines are the same recording.
// kind                          what                 picture                                    heal  cap   hurt   weapon                     voice              text                     colour
const PowerUpStats powerUpTable[] = {
    {PowerUpKind::Cigars,        WhatCigars,          "./images/powerups/cigar.png",             10,   -1,  false, std::nullopt,              VoiceCigar,        N_("Cigar (+10)"),       healthRed},
    {PowerUpKind::Ale,           WhatAle,             "./images/powerups/ale.png",               25,   100, true,  std::nullopt,              VoiceAle,          N_("Ale (+25)"),         aleBlue},
    {PowerUpKind::Keg,           WhatKeg,             "./images/powerups/keg.png",               60,   100, true,  std::nullopt,              VoiceAle,          N_("Ale Keg (+60)"),     aleBlue},
    {PowerUpKind::FireBlaster,   WhatFireBlaster,     "./images/powerups/fireblaster.png",       0,    -1,  false, WeaponKind::FireBlaster,   VoiceFireBlaster,  N_("Fire\nblaster"),     weaponYellow},
    {PowerUpKind::Smoker,        WhatSmoker,          "./images/powerups/smoker.png",            0,    -1,  false, WeaponKind::Smoker,        VoiceSmoker,       N_("Smoker"),            weaponYellow},
    {PowerUpKind::Cannon,        WhatCannon,          "./images/powerups/cannon.png",            0,    -1,  false, WeaponKind::Cannon,        VoiceCannon,       N_("Cannon"),            weaponYellow},
    {PowerUpKind::DeathSpreader, WhatDeathSpreader,   "./images/powerups/death_spreader.png",    0,    -1,  false, WeaponKind::DeathSpreader, VoiceSmoker,       N_("Death\nSpreader"),   weaponYellow},
};

}  // namespace

const PowerUpStats& powerUpStats(PowerUpKind kind)
{
    return rowOfKind(powerUpTable, kind);
}

std::span<const PowerUpStats> powerUpRows()
{
    return powerUpTable;
}

const PowerUpStats* powerUpStats(int what)
{
    return rowPlacedAs(powerUpTable, what);
}

PowerUp::PowerUp(const Picture& picture, float boxScale)
{
    // The edges are offsets from (x, y): a 40 x 20 picture at scale 0.75 gives a box from -15 to
    // 15 across and -7.5 to 7.5 down.
    const sf::Vector2u size = picture.size();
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
    // A dead pick-up gives nothing more if it is hit again, and the type test is what makes the
    // cast to Player below valid.
    if (dead || other.getType() != EntityType::Player)
        return;
    auto& player = static_cast<Player&>(other);
    if (!canPickUp(player))
        return;
    onPickUp(player);
    dead = true;
}

// The row is looked up again for the base class because bases are built before members, so `stats`
// is not bound yet. The table is static, so the reference stays good.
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
        // Ale at 90 health gives 115, cut to 100; a cigar at 95 gives 105, which stays. The capped
        // rows are also onlyWhenHurt, so the cap does not lower health that was already above it.
        player.health += stats.heal;
        if (stats.healCap >= 0)
            player.health = std::min(player.health, stats.healCap);
    }
    if (stats.weapon)
        player.setWeapon(makeWeapon(*stats.weapon));
    player.say(stats.voice, false);
    // The table holds the text untranslated; it is translated here, when the pick-up is taken.
    currentWorld->addParticle(std::make_unique<TextParticle>(_(stats.text), 90, stats.colour, x, y - 40));
}
