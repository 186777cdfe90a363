// What one run of the program holds while it plays levels: the window when it has one, the
// pictures every explosion shares, the pads and the audio device. The game, the replay player,
// the replay checker, the bot, the playtester, the soak and the benchmarks each make one and
// let it go; letting it go closes what it holds in the order the libraries need, also when a
// fatal error unwinds through it.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

class ProgramRun {
public:
    enum class Display {
        None,    // checking replays, the bot without pictures: no window is ever made
        Window,  // theWindow points at a window object; openGameWindow() or the caller opens it
    };

    explicit ProgramRun(Display display);
    ~ProgramRun();

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Opens the window as the player's settings ask: full screen in the desktop's mode, or a
    // centred window at the picture's size.
    void openGameWindow();
    sf::RenderWindow& window() { return *window_.window; }

private:
    // Members go in the reverse of this order, after the pictures the destructor lets go: the
    // window, then the pads and the audio device, the voices before the buffers they play.
    struct Devices {
        ~Devices();
    } devices_;
    struct WindowSlot {
        std::unique_ptr<sf::RenderWindow> window;
        ~WindowSlot();
    } window_;
};
