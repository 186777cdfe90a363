#include "app/GameFlow.h"

#include "actors/ExplosionPictures.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Window.h"
#include "world/Profiler.h"

#include <SFML/Window/Event.hpp>

#include <ctime>

namespace {

// The window lives for the whole game; the global points at it only while it exists.
struct GameWindow {
    sf::RenderWindow window;
    GameWindow() { theWindow = &window; }
    ~GameWindow() { theWindow = nullptr; }
};

// Stands in for the level run until levels can be played: a black window that Escape
// or a window close ends.
void runEmptyLevel(FlowState& flow)
{
    while (theWindow->isOpen()) {
        sf::Event event;
        while (theWindow->pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                theWindow->close();
                flow.showMenus = true;
                flow.quitRequested = true;
                return;
            }
            if (isFullscreenToggle(event))
                toggleFullscreen();
            else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape) {
                // With no menus to return to yet, leaving the level leaves the game.
                theWindow->close();
                flow.showMenus = true;
                flow.quitRequested = true;
                return;
            }
        }
        theWindow->clear(sf::Color::Black);
        theWindow->display();
    }
}

}  // namespace

void runGame()
{
    ProfileScope scope("main");
    Random::seed(static_cast<std::uint32_t>(std::time(nullptr)));

    GameWindow gameWindow;
    createWindow();

    FlowState flow;
    preloadExplosionPictures();

    while (theWindow->isOpen()) {
        flow.quitRequested = false;
        flow.levelCompleted = false;
        flow.cheatedThisLevel = false;
        levelFinished = false;

        if (flow.showLogos)
            flow.showLogos = false;

        runEmptyLevel(flow);

        if (flow.quitRequested)
            flow.showMenus = true;
    }

    releaseExplosionPictures();
}
