// A line the game shows over whatever screen is up for a few seconds: news for the player that
// belongs to no screen, such as a recording that can no longer be written.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

// Shows the text from the next frame on, in place of any notice showing now.
void postNotice(const std::string& text);

// The notice showing now; empty when there is none.
const std::string& currentNotice();

// Draws the notice over the window's top left corner, whatever view is set, and counts down
// its time; drawn by every frame the game displays.
void drawNotice(sf::RenderWindow& window);
