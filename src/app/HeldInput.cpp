#include "app/HeldInput.h"

#include "actors/Player.h"
#include "app/EventPump.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

namespace {

bool anyHeld(std::initializer_list<sf::Keyboard::Key> keys)
{
    for (sf::Keyboard::Key key : keys)
        if (sf::Keyboard::isKeyPressed(key))
            return true;
    return false;
}

}  // namespace

HeldInput HeldInput::read(const sf::Window& window)
{
    using K = sf::Keyboard;
    HeldInput input;
    input.mouse = sf::Mouse::getPosition(window);
    // The keyboard is the whole desktop's: what is typed into another window is not for the hero.
    if (!EventPump::windowFocused())
        return input;
    input.left = anyHeld({K::A, K::J, K::Left});
    input.right = anyHeld({K::D, K::L, K::Right});
    input.jump = anyHeld({K::W, K::Space, K::I, K::Up});
    input.fire = sf::Mouse::isButtonPressed(sf::Mouse::Left);
    return input;
}

int HeldInput::playerBits() const
{
    return (left ? InputLeft : 0) | (right ? InputRight : 0) | (jump ? InputJump : 0) | (fire ? InputFire : 0);
}
