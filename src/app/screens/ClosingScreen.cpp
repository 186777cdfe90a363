/*
 * Builds the closing text at a size that suits its translation, then shows it from the picture's
 * top left corner in a loop of its own. The loop redraws each frame and returns on Escape, on a
 * close event or when the window is no longer open.
 */
#include "app/screens/ClosingScreen.h"

#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Translate.h"
#include "app/Window.h"

#include <SFML/Graphics/Text.hpp>

sf::Text closingScreenText()
{
    // TRANSLATORS: the screen after the last level; keep the line breaks, eight lines in all.
    const std::string closingText = _("End of Beta 5!\n"
                                      "Thanks for playing\n"
                                      "\n"
                                      "-Press Escape-\n"
                                      "\n"
                                      "(I owe you the final cutscene)\n"
                                      "\n"
                                      "-Varrok team, example.org");
    sf::Text text(sf::String::fromUtf8(closingText.begin(), closingText.end()), loadFont(gameFontPath), 50);
    // A longer wording is set smaller rather than cut off at the picture's edge.
    auto overflows = [&] {
        // The text is drawn at (0, 0), so its right and bottom edges are the offset of the bounds
        // plus their size.
        const sf::FloatRect bounds = text.getLocalBounds();
        return bounds.left + bounds.width > pictureWidth || bounds.top + bounds.height > pictureHeight;
    };
    // Measured again after each step down. At 20 the shrinking stops, even if the text still
    // overflows.
    while (text.getCharacterSize() > 20 && overflows())
        text.setCharacterSize(text.getCharacterSize() - 1);
    return text;
}

void runEndOfBeta()
{
    sf::Text text = closingScreenText();
    text.setFillColor(sf::Color::White);
    text.setPosition(0, 0);
    while (theWindow->isOpen()) {
        // Other events are taken off the queue and dropped.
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
