// Game controllers, through SDL's game-controller interface and its mapping database (SDL is
// used for pads only; the window, drawing and sound are the media library's). Pads come and
// go while the game runs; all that are connected play together with the keyboard and mouse.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <optional>
#include <string>
#include <vector>

// The buttons the game uses, in SDL's game-controller layout (A is the bottom face button).
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right };

// What the connected pads hold at one moment.
struct PadState {
    bool left = false;    // left stick or d-pad
    bool right = false;
    bool jump = false;    // A or the left trigger
    bool fire = false;    // the right trigger
    std::optional<sf::Vector2f> aim;  // the right stick's direction, when it is pushed beyond its dead zone

    int playerBits() const;
};

// Sticks and triggers, as SDL gives them (-32768 to 32767, triggers 0 to 32767), to what the hero does.
PadState padStateFrom(short leftX, short leftY, short rightX, short rightY, short leftTrigger, short rightTrigger,
                      bool a, bool dpadLeft, bool dpadRight);

// What a pad button does on the screens outside a level: the key it stands for.
std::optional<sf::Keyboard::Key> menuKeyOf(PadButton button);

class Gamepads {
public:
    // The one set of pads of the game; started on first use.
    static Gamepads& instance();

    // Starts SDL's game controllers; false (logged once) when they cannot be had. Safe to repeat.
    bool start();
    // Closes every pad and SDL.
    void stop();

    // Takes SDL's news since the last call: pads connected ("gamepad connected: NAME" in the
    // log) and gone, and the buttons pressed, kept in order until taken.
    void poll();

    bool connected() const { return !pads_.empty(); }
    PadState state() const;
    // The buttons pressed since the last call, in order.
    std::vector<PadButton> takePressed();

    ~Gamepads();

private:
    Gamepads() = default;
    void open(int deviceIndex);
    void close(int instanceId);

    struct Pad;
    std::vector<Pad*> pads_;  // owned; SDL's controllers stay open until closed here
    std::vector<PadButton> pressed_;
    bool started_ = false;
    bool failed_ = false;
};
