// What the player presses for each action of a level: keys and mouse buttons, a few to an
// action. The pad's buttons are fixed and live with the pad.
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class Action { RunLeft, RunRight, Jump, Fire, GiveUp, Pause, Restart };
inline constexpr int actionCount = 7;

// One key or one mouse button.
struct Binding {
    enum class Kind { None, Key, Mouse };
    Kind kind = Kind::None;
    int code = 0;  // sf::Keyboard::Key or sf::Mouse::Button

    static Binding key(sf::Keyboard::Key key) { return {Kind::Key, key}; }
    static Binding mouse(sf::Mouse::Button button) { return {Kind::Mouse, button}; }
    bool empty() const { return kind == Kind::None; }
    bool operator==(const Binding&) const = default;
};

inline constexpr int bindingSlots = 4;  // as many as the jump of old had keys
using ActionBindings = std::array<Binding, bindingSlots>;

struct ActionInfo {
    Action action;
    const char* settingName;  // in the settings file
    const char* caption;      // on the settings screen, in English: translate where it is shown
    bool held;                // read every frame while held; otherwise a press
    bool needed;              // a level cannot be played without a key for it
    ActionBindings defaults;
};

// One row per action, in the order of Action; the defaults are the keys of a new player.
const std::array<ActionInfo, actionCount>& actionTable();
const ActionInfo& actionInfo(Action action);

struct Bindings {
    std::array<ActionBindings, actionCount> slots;

    static Bindings defaults();

    const ActionBindings& of(Action action) const { return slots[static_cast<int>(action)]; }
    ActionBindings& of(Action action) { return slots[static_cast<int>(action)]; }

    // The action a key or button belongs to, if any.
    std::optional<Action> actionOf(Binding binding) const;

    // How many keys and buttons the action has.
    int count(Action action) const;

    bool operator==(const Bindings&) const = default;
};

// Keys the game keeps for itself: Escape, Alt and Return (full screen), F12 (the editor) and the
// cheats End and PageUp.
bool reservedBinding(Binding binding);

// The keys of the cheats that need Shift (1 to 4, T, X, keypad minus): bound to an action, they
// act for it only while Shift is up, so a binding never fires a cheat nor a cheat a binding.
bool shiftedCheatKey(sf::Keyboard::Key key);
// Whether the event presses one of those keys with Shift: a cheat's, never an action's.
bool cheatChord(const sf::Event& event);

enum class BindOutcome {
    Bound,     // it was free
    Swapped,   // another action had it; that action got this slot's old binding
    Reserved,  // the game keeps it; nothing changed
    LastKey,   // it is the only key of another action the game needs; nothing changed
};

// Puts the binding into the action's slot, swapping with the action that had it, unless that
// would leave an action the game needs with no key.
BindOutcome bind(Bindings& bindings, Action action, int slot, Binding binding);

// "A", "Left", "Space", "MouseLeft"...: the names of the settings file and the settings screen.
std::string bindingName(Binding binding);
// The name as the player reads it, in the language in use ("Leertaste" for Space).
std::string bindingCaption(Binding binding);
std::optional<Binding> parseBinding(std::string_view name);

// The key or mouse button an event presses; nothing for any other event.
std::optional<Binding> pressedBy(const sf::Event& event);

// Whether the binding is held down now (keys of the whole desktop: ask only with the focus).
bool bindingHeld(Binding binding);
