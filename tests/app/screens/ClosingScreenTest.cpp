#include "app/screens/ClosingScreen.h"

#include "app/Resources.h"
#include "support/GameData.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

TEST(ClosingScreen, EveryLineFitsTheWindowAtItsSize)
{
    ScratchDir dir;
    linkGameData(dir.path());
    sf::Text text(closingText, loadFont(gameFontPath), 50);
    const sf::FloatRect bounds = text.getLocalBounds();
    EXPECT_GT(bounds.width, 400);
    EXPECT_LE(bounds.left + bounds.width, 800);
    EXPECT_LE(bounds.top + bounds.height, 600);
}
