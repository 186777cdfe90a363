/*
 * Folds the window's events into two tables of bits, which key() and button() merely look up. The
 * answers are therefore as fresh as the last event given to note().
 */
#include "app/HeldKeys.h"

void HeldKeys::note(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        // Keys the media library has no name for come as -1.
        if (event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount)
            keys_[static_cast<std::size_t>(event.key.code)] = event.type == sf::Event::KeyPressed;
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button >= 0 && event.mouseButton.button < sf::Mouse::ButtonCount)
            buttons_[static_cast<std::size_t>(event.mouseButton.button)] = event.type == sf::Event::MouseButtonPressed;
        break;
    case sf::Event::LostFocus:
        clear();
        break;
    default:
        break;
    }
}

void HeldKeys::clear()
{
    // Both tables go together, since after a loss of focus neither keys nor buttons can be
    // trusted.
    keys_.reset();
    buttons_.reset();
}

bool HeldKeys::key(sf::Keyboard::Key key) const
{
    // Codes outside the table, such as -1, count as not held; the range test must come before the
    // unchecked index.
    return key >= 0 && key < sf::Keyboard::KeyCount && keys_[static_cast<std::size_t>(key)];
}

bool HeldKeys::button(sf::Mouse::Button button) const
{
    return button >= 0 && button < sf::Mouse::ButtonCount && buttons_[static_cast<std::size_t>(button)];
}

HeldKeys& HeldKeys::window()
{
    static HeldKeys held;
    return held;
}
