#include "app/HeldInput.h"

#include "actors/Player.h"
#include "app/EventPump.h"
#include "app/HeldKeys.h"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>

namespace {

// `shift`: Shift is held, and the keys of the cheats that take it are the cheats'.
bool anyHeld(const ActionBindings& bindings, bool shift)
{
    return std::ranges::any_of(bindings, [shift](Binding binding) {
        if (shift && binding.kind == Binding::Kind::Key && shiftedCheatKey(static_cast<sf::Keyboard::Key>(binding.code)))
            return false;
        return bindingHeld(binding);
    });
}

// Whether Shift makes bound keys the cheats'; Shift is asked of the keyboard only when a cheat's
// key is bound at all.
bool cheatsTakeShiftedKeys(const Bindings& bindings)
{
    for (const ActionBindings& slots : bindings.slots)
        for (const Binding& binding : slots)
            if (binding.kind == Binding::Kind::Key && shiftedCheatKey(static_cast<sf::Keyboard::Key>(binding.code)))
                return HeldKeys::window().key(sf::Keyboard::LShift) || HeldKeys::window().key(sf::Keyboard::RShift);
    return false;
}

}  // namespace

HeldInput HeldInput::read(const sf::Window& window, const Bindings& bindings)
{
    HeldInput input;
    input.mouse = sf::Mouse::getPosition(window);
    // The keyboard is the whole desktop's: what is typed into another window is not for the hero.
    if (!EventPump::windowFocused())
        return input;
    const bool shift = cheatsTakeShiftedKeys(bindings);
    input.left = anyHeld(bindings.of(Action::RunLeft), shift);
    input.right = anyHeld(bindings.of(Action::RunRight), shift);
    input.jump = anyHeld(bindings.of(Action::Jump), shift);
    input.fire = anyHeld(bindings.of(Action::Fire), shift);
    return input;
}

int HeldInput::playerBits() const
{
    return (left ? InputLeft : 0) | (right ? InputRight : 0) | (jump ? InputJump : 0) | (fire ? InputFire : 0);
}
