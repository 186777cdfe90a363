#include "app/HeldInput.h"

#include "actors/Player.h"
#include "app/EventPump.h"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>

namespace {

bool anyHeld(const ActionBindings& bindings)
{
    return std::ranges::any_of(bindings, bindingHeld);
}

}  // namespace

HeldInput HeldInput::read(const sf::Window& window, const Bindings& bindings)
{
    HeldInput input;
    input.mouse = sf::Mouse::getPosition(window);
    // The keyboard is the whole desktop's: what is typed into another window is not for the hero.
    if (!EventPump::windowFocused())
        return input;
    input.left = anyHeld(bindings.of(Action::RunLeft));
    input.right = anyHeld(bindings.of(Action::RunRight));
    input.jump = anyHeld(bindings.of(Action::Jump));
    input.fire = anyHeld(bindings.of(Action::Fire));
    return input;
}

int HeldInput::playerBits() const
{
    return (left ? InputLeft : 0) | (right ? InputRight : 0) | (jump ? InputJump : 0) | (fire ? InputFire : 0);
}
