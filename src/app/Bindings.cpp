/*
 * Maps the game's actions to keys and mouse buttons, and translates those bindings to and from the
 * names used in settings files. The actions table supplies the defaults and the order in which
 * bindings are searched. bind() changes a slot while keeping a binding from serving two slots and
 * a needed action from losing its last one. pressedBy() turns an event into a binding that
 * actionOf() can look up, while bindingHeld() asks for the present state instead.
 */
#include "app/Bindings.h"

#include "app/HeldKeys.h"
#include "app/Translate.h"

#include <algorithm>

namespace {

using K = sf::Keyboard;

Binding key(K::Key code)
{
    return Binding::key(code);
}

// Legend: action, file name, caption, held, needed, default bindings.
const std::array<ActionInfo, actionCount> actions = {{
    {Action::RunLeft, "run_left", N_("Run left"), true, true, {key(K::A), key(K::J), key(K::Left), {}}},
    {Action::RunRight, "run_right", N_("Run right"), true, true, {key(K::D), key(K::L), key(K::Right), {}}},
    {Action::Jump, "jump", N_("Jump"), true, true, {key(K::W), key(K::Space), key(K::I), key(K::Up)}},
    {Action::Fire, "fire", N_("Fire"), true, true, {Binding::mouse(sf::Mouse::Left), {}, {}, {}}},
    {Action::GiveUp, "give_up", N_("Give up"), false, false, {key(K::PageDown), {}, {}, {}}},
    {Action::Pause, "pause", N_("Pause"), false, false, {key(K::P), {}, {}, {}}},
    {Action::Restart, "restart", N_("Restart (time attack)"), false, false, {key(K::R), {}, {}, {}}},
}};

// parseBinding() compares with these names exactly, so changing one makes settings files that hold
// the old name lose that key.
struct KeyName {
    K::Key key;
    const char* name;
};

// TRANSLATORS: (context "key") a key's name in the settings screen's slots, about 80 pixels wide;
// "LControl" is the left Control key, "Keypad+" the keypad's plus.
// Letters and digits are named by themselves, the rest here in words a settings file can hold; the
// settings screen shows them in the player's language.
const KeyName keyNames[] = {
    {K::Escape, NC_("key", "Escape")}, {K::LControl, NC_("key", "LControl")}, {K::LShift, NC_("key", "LShift")},
    {K::LAlt, NC_("key", "LAlt")}, {K::LSystem, NC_("key", "LSystem")}, {K::RControl, NC_("key", "RControl")},
    {K::RShift, NC_("key", "RShift")}, {K::RAlt, NC_("key", "RAlt")}, {K::RSystem, NC_("key", "RSystem")},
    {K::Menu, NC_("key", "Menu")}, {K::LBracket, NC_("key", "LBracket")}, {K::RBracket, NC_("key", "RBracket")},
    {K::Semicolon, NC_("key", "Semicolon")}, {K::Comma, NC_("key", "Comma")}, {K::Period, NC_("key", "Period")},
    {K::Quote, NC_("key", "Quote")}, {K::Slash, NC_("key", "Slash")}, {K::Backslash, NC_("key", "Backslash")},
    {K::Tilde, NC_("key", "Tilde")}, {K::Equal, NC_("key", "Equal")}, {K::Hyphen, NC_("key", "Hyphen")},
    {K::Space, NC_("key", "Space")}, {K::Enter, NC_("key", "Return")}, {K::Backspace, NC_("key", "Backspace")},
    {K::Tab, NC_("key", "Tab")}, {K::PageUp, NC_("key", "PageUp")}, {K::PageDown, NC_("key", "PageDown")},
    {K::End, NC_("key", "End")}, {K::Home, NC_("key", "Home")}, {K::Insert, NC_("key", "Insert")},
    {K::Delete, NC_("key", "Delete")}, {K::Add, NC_("key", "Keypad+")}, {K::Subtract, NC_("key", "Keypad-")},
    {K::Multiply, NC_("key", "Keypad*")}, {K::Divide, NC_("key", "Keypad/")}, {K::Left, NC_("key", "Left")},
    {K::Right, NC_("key", "Right")}, {K::Up, NC_("key", "Up")}, {K::Down, NC_("key", "Down")},
    {K::Numpad0, NC_("key", "Keypad0")}, {K::Numpad1, NC_("key", "Keypad1")}, {K::Numpad2, NC_("key", "Keypad2")},
    {K::Numpad3, NC_("key", "Keypad3")}, {K::Numpad4, NC_("key", "Keypad4")}, {K::Numpad5, NC_("key", "Keypad5")},
    {K::Numpad6, NC_("key", "Keypad6")}, {K::Numpad7, NC_("key", "Keypad7")}, {K::Numpad8, NC_("key", "Keypad8")},
    {K::Numpad9, NC_("key", "Keypad9")}, {K::F1, "F1"}, {K::F2, "F2"},
    {K::F3, "F3"}, {K::F4, "F4"}, {K::F5, "F5"},
    {K::F6, "F6"}, {K::F7, "F7"}, {K::F8, "F8"},
    {K::F9, "F9"}, {K::F10, "F10"}, {K::F11, "F11"},
    {K::F12, "F12"}, {K::F13, "F13"}, {K::F14, "F14"},
    {K::F15, "F15"}, {K::Pause, NC_("key", "Pause")},
};

// parseBinding() searches the keys first and then the buttons, so a name must be unique across
// both tables. The "Mouse" prefix keeps the left button apart from the Left arrow key.
struct ButtonName {
    sf::Mouse::Button button;
    const char* name;
};

const ButtonName buttonNames[] = {
    {sf::Mouse::Left, NC_("key", "MouseLeft")},   {sf::Mouse::Right, NC_("key", "MouseRight")},       {sf::Mouse::Middle, NC_("key", "MouseMiddle")},
    {sf::Mouse::XButton1, NC_("key", "MouseBack")}, {sf::Mouse::XButton2, NC_("key", "MouseForward")},
};

// The cheats End and PageUp work with or without Shift; the others only with it, so their keys
// may be bound on their own.
const K::Key reservedKeys[] = {K::Escape, K::LAlt, K::RAlt, K::Enter, K::F12, K::End, K::PageUp};

// These keys are not in reservedKeys, so bind() accepts them; cheatChord() picks them out only
// while Shift is down.
const K::Key shiftedCheatKeys[] = {K::Num1, K::Num2, K::Num3, K::Num4, K::T, K::X, K::Subtract};

}  // namespace

const std::array<ActionInfo, actionCount>& actionTable()
{
    return actions;
}

const ActionInfo& actionInfo(Action action)
{
    // The action's value is the index, so the rows must stay in the order of Action.
    return actions[static_cast<int>(action)];
}

Bindings Bindings::defaults()
{
    Bindings bindings;
    for (const ActionInfo& info : actions)
        bindings.of(info.action) = info.defaults;
    return bindings;
}

// Finds the first action, in table order, that has the binding in one of its slots. Unused slots
// hold empty bindings, so without the first test an empty binding would match the first action
// with a free slot.
std::optional<Action> Bindings::actionOf(Binding binding) const
{
    if (binding.empty())
        return std::nullopt;
    for (const ActionInfo& info : actions)
        if (std::ranges::find(of(info.action), binding) != of(info.action).end())
            return info.action;
    return std::nullopt;
}

int Bindings::count(Action action) const
{
    return static_cast<int>(std::ranges::count_if(of(action), [](const Binding& binding) { return !binding.empty(); }));
}

bool reservedBinding(Binding binding)
{
    // Keys and mouse buttons are both stored as plain numbers that overlap, so the kind has to be
    // tested before the code is compared with keys.
    return binding.kind == Binding::Kind::Key &&
           std::ranges::find(reservedKeys, static_cast<K::Key>(binding.code)) != std::end(reservedKeys);
}

bool shiftedCheatKey(sf::Keyboard::Key key)
{
    return std::ranges::find(shiftedCheatKeys, key) != std::end(shiftedCheatKeys);
}

bool cheatChord(const sf::Event& event)
{
    // The type is tested first because event.key is a union member that holds meaningful data only
    // for key events.
    return event.type == sf::Event::KeyPressed && event.key.shift && shiftedCheatKey(event.key.code);
}

// Puts the binding into one slot of the action. If another slot already has it, that slot receives
// what the target held before, so the two trade places. Reserved and LastKey are returned before
// anything is changed. `slot` is not checked and must be a valid index into the action's slots.
BindOutcome bind(Bindings& bindings, Action action, int slot, Binding binding)
{
    if (reservedBinding(binding))
        return BindOutcome::Reserved;
    Binding& target = bindings.of(action)[slot];
    const std::optional<Action> owner = bindings.actionOf(binding);
    // Taking a binding for an empty slot gives its owner nothing back. With the defaults, putting
    // the left mouse button into the free fourth slot of Run left would leave Fire with no
    // binding, so it is refused. A filled target is fine, since its old binding goes to the owner,
    // and so is a move within the same action.
    if (owner && *owner != action && target.empty() && actionInfo(*owner).needed && bindings.count(*owner) == 1)
        return BindOutcome::LastKey;
    BindOutcome outcome = BindOutcome::Bound;
    for (const ActionInfo& info : actionTable())
        for (Binding& other : bindings.of(info.action))
            if (other == binding && &other != &target) {
                // This must happen before the target is overwritten below. Binding A to the first
                // slot of Run right, which holds D, gives D to Run left and reports Swapped. The
                // target itself is skipped, so binding a slot to what it already holds reports
                // Bound.
                other = target;
                outcome = BindOutcome::Swapped;
            }
    target = binding;
    return outcome;
}

// The name for settings files, in the same form parseBinding() reads; a binding with no name gives
// an empty string.
std::string bindingName(Binding binding)
{
    if (binding.kind == Binding::Kind::Mouse) {
        for (const ButtonName& entry : buttonNames)
            if (entry.button == binding.code)
                return entry.name;
        return "";
    }
    if (binding.kind != Binding::Kind::Key)
        return "";
    // Letters and digits are computed from their distance to the first one, which relies on the
    // library numbering them in sequence: K::C is two after K::A and gives "C".
    if (binding.code >= K::A && binding.code <= K::Z)
        return std::string(1, static_cast<char>('A' + binding.code - K::A));
    if (binding.code >= K::Num0 && binding.code <= K::Num9)
        return std::string(1, static_cast<char>('0' + binding.code - K::Num0));
    for (const KeyName& entry : keyNames)
        if (entry.key == binding.code)
            return entry.name;
    return "";
}

std::string bindingCaption(Binding binding)
{
    const std::string name = bindingName(binding);
    // One-character names are the letters and digits, shown as they are; an empty name must not be
    // looked up either.
    return name.size() > 1 ? inContext("key", name.c_str()) : name;
}

// The reverse of bindingName(). Single letters are taken in either case, but longer names must
// match exactly: "Space" is found and "space" is not. Reserved keys parse as well, since only
// bind() refuses them.
std::optional<Binding> parseBinding(std::string_view name)
{
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return key(static_cast<K::Key>(K::A + (name[0] - 'A')));
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return key(static_cast<K::Key>(K::A + (name[0] - 'a')));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return key(static_cast<K::Key>(K::Num0 + (name[0] - '0')));
    for (const KeyName& entry : keyNames)
        if (name == entry.name)
            return key(entry.key);
    for (const ButtonName& entry : buttonNames)
        if (name == entry.name)
            return Binding::mouse(entry.button);
    return std::nullopt;
}

// Only presses give a binding; releases, mouse movement and other events give none. The type
// decides which member of the event's union may be read.
std::optional<Binding> pressedBy(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed)
        return Binding::key(event.key.code);
    if (event.type == sf::Event::MouseButtonPressed)
        return Binding::mouse(event.mouseButton.button);
    return std::nullopt;
}

bool bindingHeld(Binding binding)
{
    // The kind decides whether the code is read as a key or as a button; an empty slot never
    // counts as held.
    switch (binding.kind) {
    case Binding::Kind::Key:
        return HeldKeys::window().key(static_cast<K::Key>(binding.code));
    case Binding::Kind::Mouse:
        return HeldKeys::window().button(static_cast<sf::Mouse::Button>(binding.code));
    case Binding::Kind::None:
        break;
    }
    return false;
}
