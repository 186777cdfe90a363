#include "app/screens/ClosingScreen.h"

#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Window.h"

#include <SFML/Graphics/Text.hpp>

const char* const closingText =
    "End of Beta 5!\n"
    "Thanks for playing\n"
    "\n"
    "-Press Escape-\n"
    "\n"
    "(I owe you the final cutscene)\n"
    "\n"
    "-Varrok team, example.org";

void runEndOfBeta()
{
    sf::Text text(closingText, loadFont(gameFontPath), 50);
    text.setFillColor(sf::Color::White);
    text.setPosition(0, 0);
    while (theWindow->isOpen()) {
        while (const std::optional<sf::Event> event = EventPump::next()) {
            if (event->type == sf::Event::Closed)
                return;
            if (event->type == sf::Event::KeyPressed && event->key.code == sf::Keyboard::Escape)
                return;
        }
        theWindow->setView(pictureView());
        theWindow->clear(sf::Color::Black);
        theWindow->draw(text);
        displayFrame();
    }
}
