// An enemy that can vanish and reappear at the teleporter place nearest the hero; the places
// are the BossTeleporterLocation objects of the level.
#pragma once

#include "enemies/Enemy.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

class TeleportationAbility : public virtual Enemy {
public:
    // Reads the places from the running level once; later changes to the map are not seen.
    void collectLocations();
    // Moves to the listed place nearest the living hero; the first of equally near places wins.
    void teleportNearPlayer();

    std::vector<sf::Vector2f> teleportLocations;
    bool locationsCollected = false;
};
