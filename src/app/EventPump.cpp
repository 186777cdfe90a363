#include "app/EventPump.h"

#include "app/Globals.h"
#include "app/Window.h"

namespace {

bool closeRequested = false;  // a close seen while events were being dropped

sf::Event closedEvent()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

}  // namespace

namespace EventPump {

std::optional<sf::Event> next()
{
    if (!theWindow->isOpen())
        return std::nullopt;
    if (closeRequested) {
        closeRequested = false;
        theWindow->close();
        return closedEvent();
    }
    sf::Event event;
    while (theWindow->pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            theWindow->close();
            return event;
        }
        if (isFullscreenToggle(event)) {
            toggleFullscreen();
            continue;
        }
        return event;
    }
    return std::nullopt;
}

void discardAll()
{
    if (!theWindow->isOpen())
        return;
    sf::Event event;
    while (theWindow->pollEvent(event))
        if (event.type == sf::Event::Closed)
            closeRequested = true;
}

}  // namespace EventPump
