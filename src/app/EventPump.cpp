#include "app/EventPump.h"

#include "app/Gamepad.h"
#include "app/Globals.h"
#include "app/HeldKeys.h"
#include "app/StopSignals.h"
#include "app/Window.h"

#include <deque>

namespace {

bool closeRequested = false;  // a close seen while events were being dropped
bool focused = true;
bool padsAsKeys = true;
bool fromPad = false;
std::deque<sf::Event> padKeys;  // pad buttons as keys, not yet handed out

// The pads' news: their buttons as keys while the screens want them so.
void pollPads()
{
    Gamepads& pads = Gamepads::instance();
    pads.poll();
    if (!padsAsKeys)
        return;
    for (const PadButton button : pads.takePressed()) {
        const std::optional<sf::Keyboard::Key> key = menuKeyOf(button);
        if (!key || !focused)
            continue;
        sf::Event event;
        event.type = sf::Event::KeyPressed;
        event.key = {*key, false, false, false, false};
        padKeys.push_back(event);
    }
}

sf::Event closedEvent()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

// The part every loop shares; true when the loop never sees the event.
bool handledHere(const sf::Event& event)
{
    HeldKeys::window().note(event);
    switch (event.type) {
    case sf::Event::Resized:
        windowResized();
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
        closeWindow();
        return closedEvent();
    }
    fromPad = false;
    sf::Event event;
    while (theWindow->pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            closeWindow();
            return event;
        }
        if (!handledHere(event))
            return event;
    }
    if (padKeys.empty())
        pollPads();
    if (padKeys.empty())
        return std::nullopt;
    fromPad = true;
    event = padKeys.front();
    padKeys.pop_front();
    return event;
}

void discardAll()
{
    if (!theWindow->isOpen())
        return;
    if (stopRequested()) {
        closeWindow();
        return;
    }
    sf::Event event;
    while (theWindow->pollEvent(event)) {
        if (event.type == sf::Event::Closed)
            closeRequested = true;
        else
            handledHere(event);
    }
    pollPads();
    padKeys.clear();
}

bool windowFocused()
{
    return focused;
}

void setPadsAsKeys(bool on)
{
    padsAsKeys = on;
    padKeys.clear();
}

bool lastFromPad()
{
    return fromPad;
}

void resetFocus()
{
    // A window just made is given the keyboard; should it not be, the LostFocus event says so.
    focused = true;
}

}  // namespace EventPump

