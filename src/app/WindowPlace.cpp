/*
 * Fits a remembered window size and place to the desktop at hand: the size first, then the
 * position within the room that size leaves.
 */
#include "app/WindowPlace.h"

#include <algorithm>

sf::Vector2u atLeastSmallest(sf::Vector2u size)
{
    return {std::max(size.x, smallestWindowWidth), std::max(size.y, smallestWindowHeight)};
}

WindowPlace placedOnDesktop(const WindowPlace& place, sf::Vector2u desktop)
{
    WindowPlace placed;
    // A desktop smaller than the smallest window wins: the window stays on it.
    const sf::Vector2u smallest = atLeastSmallest(place.size);
    placed.size = {std::min(smallest.x, std::max(desktop.x, 1u)), std::min(smallest.y, std::max(desktop.y, 1u))};
    const int roomX = static_cast<int>(desktop.x) - static_cast<int>(placed.size.x);
    const int roomY = static_cast<int>(desktop.y) - static_cast<int>(placed.size.y);
    const sf::Vector2i wanted = place.position.value_or(sf::Vector2i(roomX / 2, roomY / 2));
    // An 800 x 600 window on a 1920 x 1080 desktop has 1120 x 480 of room, so a kept position of
    // 1500, -20 becomes 1120, 0.
    placed.position = sf::Vector2i(std::clamp(wanted.x, 0, std::max(roomX, 0)), std::clamp(wanted.y, 0, std::max(roomY, 0)));
    return placed;
}
