// Where the game's window goes when it is not full-screen: the size and place it had last, kept
// in the settings, and fitted to the desktop it opens on.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <optional>

inline constexpr unsigned smallestWindowWidth = 400;
inline constexpr unsigned smallestWindowHeight = 300;

struct WindowPlace {
    sf::Vector2u size{800, 600};           // of the window's inside, in pixels
    std::optional<sf::Vector2i> position;  // of its top-left corner on the desktop; none: centred

    bool operator==(const WindowPlace&) const = default;
};

// No smaller than the smallest window the game allows.
sf::Vector2u atLeastSmallest(sf::Vector2u size);

// The place fitted to a desktop of that size: at least the smallest window and at most the
// desktop, wholly on it, and centred when no position was kept.
WindowPlace placedOnDesktop(const WindowPlace& place, sf::Vector2u desktop);
