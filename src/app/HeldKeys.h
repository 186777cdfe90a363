// Which keys and mouse buttons are down, kept from the window's own press and release events, so
// that reading them every frame asks the display nothing (a keyboard poll is a round trip to the
// X server for every key asked). Only the game's window's events count: a window that loses the
// keyboard holds nothing, and what was held when it went must be pressed again.
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <bitset>

class HeldKeys {
public:
    // A window event: presses and releases of keys and buttons, and the loss of the keyboard.
    void note(const sf::Event& event);
    // Nothing held: the window lost the keyboard or was made anew, and no release will come.
    void clear();

    bool key(sf::Keyboard::Key key) const;
    bool button(sf::Mouse::Button button) const;

    // The window's table.
    static HeldKeys& window();

private:
    std::bitset<sf::Keyboard::KeyCount> keys_;
    std::bitset<sf::Mouse::ButtonCount> buttons_;
};
