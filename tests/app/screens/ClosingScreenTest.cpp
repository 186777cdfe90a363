/*
 * Lays out the closing text in each language of the table and checks that it stays inside 800 by
 * 600 at a readable size.
 */
#include "app/screens/ClosingScreen.h"

#include "app/Language.h"
#include "app/Resources.h"
#include "support/GameData.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

TEST(ClosingScreen, EveryLineFitsTheWindowInEveryLanguage)
{
    ScratchDir dir;
    linkGameData(dir.path());
    setCatalogDirectory(std::string(VARROK_DATA_DIR) + "/locale");
    for (const LanguageInfo& language : languageTable()) {
        SCOPED_TRACE(language.code);
        useLanguage(language.code);
        const sf::Text text = closingScreenText();
        // Local bounds need not start at 0, so left plus width gives the right edge.
        const sf::FloatRect bounds = text.getLocalBounds();
        EXPECT_GT(bounds.width, 400);
        EXPECT_LE(bounds.left + bounds.width, 800);
        EXPECT_LE(bounds.top + bounds.height, 600);
        // Set smaller only when it has to be, and never below a size read with ease.
        EXPECT_GE(text.getCharacterSize(), language.code == std::string("en") ? 50u : 30u);
    }
    // The chosen language outlives this test, so English is put back.
    useLanguage("en");
}
