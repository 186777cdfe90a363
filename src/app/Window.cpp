#include "app/Window.h"

#include "app/Globals.h"
#include "app/Notice.h"

#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

unsigned frameLimit = 0;
Clock::time_point frameDue;  // when the last frame shown was due

}  // namespace

void createWindow()
{
    const sf::Uint32 style = fullscreen ? (sf::Style::Fullscreen | sf::Style::Close) : sf::Style::Close;
    theWindow->create(sf::VideoMode(windowWidth, windowHeight, 32), windowTitle, style,
                      sf::ContextSettings(24, 8, 0));
    theWindow->setVerticalSyncEnabled(true);
    // Not the window's own limit: it waits a frame's time after each display, so every late
    // wake-up adds up and the game ran at 58 to 59 frames per second.
    setFrameLimit(60);
    theWindow->setKeyRepeatEnabled(false);
    // The game draws its own crosshair.
    theWindow->setMouseCursorVisible(false);
}

void toggleFullscreen()
{
    fullscreen = !fullscreen;
    createWindow();
}

bool isFullscreenToggle(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Return && event.key.alt;
}

void setFrameLimit(unsigned framesPerSecond)
{
    frameLimit = framesPerSecond;
    frameDue = {};
}

Clock::time_point nextFrameDue(Clock::time_point due, Clock::time_point now, Clock::duration period)
{
    const Clock::time_point next = due + period;
    return now > next + period / 4 ? now : next;
}

void displayFrame()
{
    drawNotice(*theWindow);
    theWindow->display();
    if (frameLimit == 0)
        return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameLimit));
    frameDue = nextFrameDue(frameDue, Clock::now(), period);
    std::this_thread::sleep_until(frameDue);
}
