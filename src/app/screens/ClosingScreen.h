// The text shown after the last level of the game, until Escape or the window closes.
#pragma once

#include <SFML/Graphics/Text.hpp>

// The text in the language in use, at the largest size up to 50 at which it fits the picture.
sf::Text closingScreenText();

void runEndOfBeta();
