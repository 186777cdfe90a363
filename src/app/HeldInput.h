// The keys and buttons held at one moment, read once per frame, so that the frame loop can
// also be driven without a keyboard.
#pragma once

#include "app/Bindings.h"

#include <SFML/System/Vector2.hpp>

namespace sf {
class Window;
}

struct HeldInput {
    bool left = false;
    bool right = false;
    bool jump = false;
    bool fire = false;
    sf::Vector2i mouse;  // window pixels; the keys and buttons are only read while the window has the keyboard

    // What the player's bindings hold down now.
    static HeldInput read(const sf::Window& window, const Bindings& bindings);

    // The hero's input bits for these keys.
    int playerBits() const;
};
