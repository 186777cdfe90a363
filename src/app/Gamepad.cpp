/*
 * Turns SDL game controllers into the game's own input: held movement, fire and aim for the hero,
 * and single button presses for the menus. poll() starts SDL when needed, opens and closes pads as
 * SDL announces them and queues presses; takePressed() hands that queue over, and menuKeyOf()
 * gives the key a press stands for. state() reads the open pads directly and merges them into one
 * PadState. It sees what SDL last updated, so poll() has to run first.
 */
#include "app/Gamepad.h"

#include "actors/Player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// A stick pushed less than this far is at rest: worn sticks never come back to exactly 0.
constexpr float deadZone = 0.3f;
// A trigger counts as pulled past this.
constexpr short triggerPulled = 12000;

struct ButtonRow {
    SDL_GameControllerButton sdl;
    PadButton button;
};

// Buttons without a row here, such as the sticks' clicks, are dropped by poll().
const ButtonRow buttons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
};

// Scales an axis to -1..1. The clamp is for the lowest value: -32768 / 32767 is slightly below -1.
float unit(short value)
{
    return std::clamp(value / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Left and right may both be set, from the stick one way and the d-pad the other; both bits are
// then passed on. The aim has no bit and must be read separately.
int PadState::playerBits() const
{
    return (left ? InputLeft : 0) | (right ? InputRight : 0) | (jump ? InputJump : 0) | (fire ? InputFire : 0);
}

PadState padStateFrom(short leftX, short leftY, short rightX, short rightY, short leftTrigger, short rightTrigger,
                      bool a, bool dpadLeft, bool dpadRight)
{
    (void)leftY;
    PadState state;
    // The stick has to pass the dead zone strictly: 9830 scales to just under 0.3 and is at rest,
    // 9831 moves.
    state.left = unit(leftX) < -deadZone || dpadLeft;
    state.right = unit(leftX) > deadZone || dpadRight;
    state.jump = a || leftTrigger > triggerPulled;
    state.fire = rightTrigger > triggerPulled;
    const sf::Vector2f stick(unit(rightX), unit(rightY));
    // The dead zone is round, not per axis: 0.25 on both axes has length 0.35 and aims, although
    // neither alone would. Dividing by the length leaves only the direction, here about (0.71,
    // 0.71), and the test below keeps a centred stick from dividing by zero.
    const float length = std::hypot(stick.x, stick.y);
    if (length > deadZone)
        state.aim = stick / length;
    return state;
}

std::optional<sf::Keyboard::Key> menuKeyOf(PadButton button)
{
    switch (button) {
    case PadButton::A: return sf::Keyboard::Space;
    case PadButton::B: return sf::Keyboard::Escape;
    case PadButton::Back: return sf::Keyboard::Escape;
    case PadButton::X: return sf::Keyboard::F1;
    case PadButton::Y: return sf::Keyboard::F2;
    case PadButton::RightShoulder: return sf::Keyboard::F3;
    case PadButton::Start: return sf::Keyboard::O;
    case PadButton::Up: return sf::Keyboard::Up;
    case PadButton::Down: return sf::Keyboard::Down;
    case PadButton::Left: return sf::Keyboard::Left;
    case PadButton::Right: return sf::Keyboard::Right;
    case PadButton::LeftShoulder: return sf::Keyboard::T;
    }
    return std::nullopt;
}

struct Gamepads::Pad {
    SDL_GameController* controller;
    int instanceId;
};

Gamepads& Gamepads::instance()
{
    // Never destroyed: SDL is closed by stop() before the process ends.
    static auto* pads = new Gamepads;
    return *pads;
}

Gamepads::~Gamepads()
{
    stop();
}

bool Gamepads::start()
{
    // A failed start is remembered, so that poll(), which calls this each time, neither tries nor
    // logs again.
    if (started_ || failed_)
        return started_;
    // The pads belong to the game's window, which SDL does not know: it would think the
    // game is never in front and hear nothing.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::cout << "Gamepads::start(): no gamepads: " << SDL_GetError() << std::endl;
        failed_ = true;
        return false;
    }
    started_ = true;
    return true;
}

void Gamepads::stop()
{
    if (!started_)
        return;
    // Pads are closed while SDL's subsystem still runs. With started_ cleared at the end, a later
    // poll() starts it again.
    for (Pad* pad : pads_) {
        SDL_GameControllerClose(pad->controller);
        delete pad;
    }
    pads_.clear();
    pressed_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void Gamepads::open(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    // The device index shifts as pads come and go; the instance id stays with a pad while it is
    // connected, so pads are told apart by it.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const Pad* pad : pads_)
        if (pad->instanceId == id) {
            SDL_GameControllerClose(controller);  // SDL counts opens; this one was already ours
            return;
        }
    const char* name = SDL_GameControllerName(controller);
    std::cout << "gamepad connected: " << (name ? name : "unnamed") << std::endl;
    pads_.push_back(new Pad{controller, id});
}

void Gamepads::close(int instanceId)
{
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if ((*it)->instanceId == instanceId) {
            const char* name = SDL_GameControllerName((*it)->controller);
            std::cout << "gamepad disconnected: " << (name ? name : "unnamed") << std::endl;
            SDL_GameControllerClose((*it)->controller);
            delete *it;
            pads_.erase(it);
            return;
        }
}

std::vector<PadButton> Gamepads::takePressed()
{
    std::vector<PadButton> taken;
    // The swap leaves pressed_ empty, so each press is handed out once.
    taken.swap(pressed_);
    return taken;
}

void Gamepads::poll()
{
    if (!start())
        return;
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index, for a removed one an instance id. SDL
            // also announces pads already plugged in when it starts, so no separate search is
            // needed.
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            for (const ButtonRow& row : buttons)
                if (row.sdl == event.cbutton.button)
                    pressed_.push_back(row.button);
            break;
        default:
            break;
        }
    }
}

PadState Gamepads::state() const
{
    PadState all;
    for (const Pad* pad : pads_) {
        SDL_GameController* c = pad->controller;
        auto axis = [c](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
        auto held = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
        const PadState one = padStateFrom(
            axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY), axis(SDL_CONTROLLER_AXIS_RIGHTX),
            axis(SDL_CONTROLLER_AXIS_RIGHTY), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
            held(SDL_CONTROLLER_BUTTON_A), held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
        all.left = all.left || one.left;
        all.right = all.right || one.right;
        all.jump = all.jump || one.jump;
        all.fire = all.fire || one.fire;
        // Two aims cannot be merged like buttons: the pad opened first among those aiming wins.
        if (one.aim && !all.aim)
            all.aim = one.aim;
    }
    return all;
}
