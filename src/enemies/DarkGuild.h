// The boss: a slow, very tough melee fighter whose blow kills, and who once he has seen the
// hero closes a block of the level, stops the random spawns and casts a fixed cycle of spells.
#pragma once

#include "enemies/TeleportationAbility.h"

#include <SFML/Audio/SoundBuffer.hpp>

class Player;

class DarkGuild : public TeleportationAbility {
public:
    DarkGuild();

    EnemyAction chooseAction() override;
    // Ends the level as if the exit had been reached.
    void onKilled(Bullet& bullet) override;
    void setupStats() override;

    const sf::SoundBuffer* lightningSound;  // every spell
    bool teleportPending = false;           // the next spell is a teleport, not the next step of the cycle
    int castCountdown = 240;                // frames of ordinary behaviour before the casting pose
    int castTimer = 60;                     // frames of casting pose before the spell
    int spellIndex = 0;                     // cycle steps cast so far

private:
    void cast();
    void castSpell(int step);
    void ring();
    void volley();
    // True when the block ahead of his feet holds him and the hero is not far below.
    bool groundAhead(const Player& player) const;
};
