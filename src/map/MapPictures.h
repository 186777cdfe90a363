// The pictures placed on a map as scenery (the signs at the ways out, the mark over the boss's
// gate), drawn behind the actors.
#pragma once

#include "map/Map.h"

#include <SFML/Graphics/RenderTarget.hpp>

// Draws the placed pictures the target's view shows: each picture in the scenery's background
// tint, its light over it untinted.
void drawPlacedPictures(sf::RenderTarget& target, const Map& map);
