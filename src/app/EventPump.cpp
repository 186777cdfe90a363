#include "app/EventPump.h"

#include "app/Globals.h"
#include "app/StopSignals.h"
#include "app/Window.h"

namespace {

bool closeRequested = false;  // a close seen while events were being dropped
bool focused = true;

sf::Event closedEvent()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

// The part every loop shares; true when the loop never sees the event.
bool handledHere(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::Resized:
        fitPictureToWindow();
        return true;
    case sf::Event::LostFocus:
        focused = false;
        return false;
    case sf::Event::GainedFocus:
        focused = true;
        return false;
    default:
        break;
    }
    if (isFullscreenToggle(event)) {
        toggleFullscreen();
        return true;
    }
    return false;
}

}  // namespace

namespace EventPump {

std::optional<sf::Event> next()
{
    if (!theWindow->isOpen())
        return std::nullopt;
    if (closeRequested || stopRequested()) {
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
        if (!handledHere(event))
            return event;
    }
    return std::nullopt;
}

void discardAll()
{
    if (!theWindow->isOpen())
        return;
    if (stopRequested()) {
        theWindow->close();
        return;
    }
    sf::Event event;
    while (theWindow->pollEvent(event)) {
        if (event.type == sf::Event::Closed)
            closeRequested = true;
        else
            handledHere(event);
    }
}

bool windowFocused()
{
    return focused;
}

void resetFocus()
{
    // A window just made is given the keyboard; should it not be, the LostFocus event says so.
    focused = true;
}

}  // namespace EventPump

