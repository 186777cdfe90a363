// The full-screen flashes as the player's settings let them be drawn.
#include "app/FlashShade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The menu's blast: full white at once, held a quarter of a second, then a second's fade.
std::vector<int> menuFlash()
{
    std::vector<int> alphas(10, 0);
    alphas.insert(alphas.end(), 15, 255);
    for (int frame = 1; frame <= 60; ++frame)
        alphas.push_back(255 - 255 * frame / 60);
    return alphas;
}

}  // namespace

TEST(FlashShade, OffItIsTheFlashItselfOnItIsDimAndRisesSlowly)
{
    FlashShade plain;
    for (const int alpha : menuFlash())
        EXPECT_EQ(plain.shown(static_cast<std::uint8_t>(alpha), false), alpha);

    FlashShade soft;
    int last = 0, brightest = 0;
    for (const int alpha : menuFlash()) {
        const int shown = soft.shown(static_cast<std::uint8_t>(alpha), true);
        EXPECT_LE(shown, FlashShade::softPeak);
        EXPECT_LE(shown - last, FlashShade::softRisePerFrame);
        EXPECT_LE(shown, alpha);
        brightest = std::max(brightest, shown);
        last = shown;
    }
    EXPECT_EQ(brightest, FlashShade::softPeak);  // still seen
    EXPECT_EQ(last, 0);                          // and gone with the flash
}
