// A signal to end the game closes the window like a close request, in every loop.
#include "app/StopSignals.h"

#include "app/EventPump.h"
#include "app/Globals.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

#include <csignal>

TEST(StopSignals, EachOfThemClosesTheWindowThroughTheEventPump)
{
    sf::RenderWindow* const kept = theWindow;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        sf::RenderWindow window(sf::VideoMode(200, 150), "signals", sf::Style::Close);
        theWindow = &window;
        catchStopSignals();
        EXPECT_FALSE(stopRequested());
        std::raise(number);
        EXPECT_TRUE(stopRequested());
        const std::optional<sf::Event> event = EventPump::next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->type, sf::Event::Closed);
        EXPECT_FALSE(window.isOpen());
        clearStopRequest();
        std::signal(number, SIG_DFL);
    }
    // The logo screen, which drops every event, closes at once too.
    sf::RenderWindow window(sf::VideoMode(200, 150), "signals", sf::Style::Close);
    theWindow = &window;
    catchStopSignals();
    std::raise(SIGTERM);
    EventPump::discardAll();
    EXPECT_FALSE(window.isOpen());
    clearStopRequest();
    std::signal(SIGTERM, SIG_DFL);
    theWindow = kept;
}
