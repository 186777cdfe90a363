#include "app/Window.h"

#include "app/Globals.h"

void createWindow()
{
    const sf::Uint32 style = fullscreen ? (sf::Style::Fullscreen | sf::Style::Close) : sf::Style::Close;
    theWindow->create(sf::VideoMode(windowWidth, windowHeight, 32), windowTitle, style,
                      sf::ContextSettings(24, 8, 0));
    theWindow->setVerticalSyncEnabled(true);
    theWindow->setFramerateLimit(60);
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
