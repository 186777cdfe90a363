/*
 * Checks the tables that number and name the things a map can hold, and the choosers and markers
 * that show them. The table cases compare the catalogue, the three choosers and the name lookups
 * with one another. The layout cases are plain geometry: chooserLayout() turns icon sizes into
 * rectangles and chooserPick() finds the one under the mouse. The drawing cases render off-screen
 * and read pixels back.
 */
#include "map/MapCatalogue.h"

#include "support/BlockPictures.h"
#include "support/ScratchDir.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

TEST(MapCatalogue, TablesAgreeWithThemselves)
{
    // Shared by all three choosers, so a number offered by two of them is caught as well as one
    // repeated within a single chooser.
    std::set<int> chosen;
    const struct {
        const ChooserKind* kind;
        int type;
    } choosers[] = {{&enemyChooser, EnemyEntity}, {&powerUpChooser, PowerUpEntity}, {&specialChooser, SpecialEntity}};
    for (const auto& chooser : choosers) {
        const std::vector<int> whats = chooserWhats(*chooser.kind);
        ASSERT_FALSE(whats.empty());
        EXPECT_EQ(whats.front(), chooser.kind->initialSelection);
        for (int what : whats) {
            SCOPED_TRACE(what);
            EXPECT_EQ(catalogue[what].type, chooser.type);
            EXPECT_TRUE(chosen.insert(what).second) << "offered twice";
        }
    }
    EXPECT_EQ(chosen.size(), static_cast<std::size_t>(catalogueSize));  // every number can be placed
    for (int what = 0; what < catalogueSize; ++what) {
        // The table is indexed by the number itself, so an entry out of place would give wrong
        // types and names wherever catalogue[what] is used.
        EXPECT_EQ(catalogue[what].what, what);
        EXPECT_STREQ(whatName(what), catalogue[what].name);
    }
}

TEST(MapCatalogue, ChoosersOfferTheirNumbersInTheEditorsOrder)
{
    EXPECT_EQ(chooserWhats(enemyChooser), (std::vector<int>{WhatBadBrother, WhatLongmoan, WhatSkarvel, WhatBitter,
                                                            WhatGoldenBitter, WhatAmazonGirl, WhatDarkGuild}));
    EXPECT_EQ(chooserWhats(powerUpChooser), (std::vector<int>{WhatCigars, WhatAle, WhatKeg, WhatFireBlaster, WhatSmoker,
                                                              WhatCannon, WhatDeathSpreader}));
    EXPECT_EQ(chooserWhats(specialChooser),
              (std::vector<int>{WhatStartPosition, WhatBossTeleporterLocation, WhatBossPowerUpSpawnLocation,
                                WhatEnemySpawnLocation, WhatExplosiveBarrel, WhatWoodsExit, WhatCaveExit,
                                WhatCastleExit, WhatBossGateMark}));
}

TEST(MapCatalogue, NumbersOutsideTheCatalogueAreUnknown)
{
    EXPECT_STREQ(whatName(9), "StartPosition");
    // 22 is the last number in the catalogue and 23 the first beyond it, so both sides of the
    // limit are covered.
    EXPECT_STREQ(whatName(22), "BossGateMark");
    EXPECT_STREQ(whatName(23), "???");
    EXPECT_STREQ(whatName(-1), "???");
    EXPECT_STREQ(typeName(0), "Enemy");
    EXPECT_STREQ(typeName(2), "Special");
    EXPECT_STREQ(typeName(3), "???");
    EXPECT_STREQ(typeName(-1), "???");
}

TEST(ChooserLayout, RowsBreakAfterTheIconThatReaches600)
{
    // Seven power-up icons of 150, 200, 100, 180, ... pixels: the fourth crosses 600 and ends the row.
    const std::vector<sf::Vector2u> sizes = {{150, 40}, {200, 60}, {100, 30}, {180, 50},
                                             {90, 20},  {90, 45},  {500, 10}};
    // The first three icons reach 450, and the fourth takes the row to 630, which ends it. The
    // next row starts at 60, the height of the tallest icon above. An icon is not moved down for
    // being too wide: the last one runs from 180 to 680.
    const std::vector<sf::IntRect> expected = {{0, 0, 150, 40},   {150, 0, 200, 60}, {350, 0, 100, 30},
                                               {450, 0, 180, 50}, {0, 60, 90, 20},   {90, 60, 90, 45},
                                               {180, 60, 500, 10}};
    EXPECT_EQ(chooserLayout(sizes), expected);
}

TEST(ChooserLayout, TheFirstIconUnderTheHeldButtonIsPicked)
{
    // The icons span x 0..100, 100..200 and 200..300. Edges count as inside, so x = 100 belongs to
    // the first two and the earlier one wins. The second is 50 high although the row is 80, so
    // (150, 60) hits nothing.
    const std::vector<sf::IntRect> layout = chooserLayout({{100, 50}, {100, 50}, {100, 80}});
    struct Row {
        const char* name;
        sf::Vector2f mouse;
        bool held;
        int expected;
    };
    const Row rows[] = {
        {"inside the second", {150, 25}, true, 1},
        {"on the shared edge", {100, 25}, true, 0},
        {"bottom right corner", {300, 80}, true, 2},
        {"below a short icon", {150, 60}, true, -1},
        {"button not held", {150, 25}, false, -1},
        {"left of everything", {-1, 10}, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(chooserPick(layout, row.mouse, row.held), row.expected);
    }
}

namespace {

Picture whiteIcon(unsigned width, unsigned height)
{
    // White, because a red tint then shows as pure red. The texture and the coverage are both made
    // from this one image, and the Picture takes over the texture.
    sf::Image picture;
    picture.create(width, height, sf::Color::White);
    auto texture = std::make_unique<sf::Texture>();
    texture->loadFromImage(picture);
    return Picture({width, height}, std::move(texture), PictureCoverage(picture));
}

}  // namespace

TEST(ChooserDrawing, TheSelectionIsRedAndAPickSelects)
{
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(320, 100));
    const Picture small = whiteIcon(40, 40);
    const Picture wide = whiteIcon(80, 40);
    // The list points to the pictures, so they must outlive it. The icons lie at x 0..40, 40..120
    // and 120..160, which is where the probes at 20, 80 and 140 come from.
    const ChooserList list = {{&small, 3}, {&wide, 4}, {&small, 17}};

    int selection = 4;
    canvas.clear(sf::Color::Black);
    // The mouse is over the second icon but the button is up, so nothing is picked and the
    // selection stays.
    EXPECT_EQ(drawChooser(canvas, list, selection, {60, 20}, false), -1);
    canvas.display();
    sf::Image shot = canvas.getTexture().copyToImage();
    EXPECT_EQ(shot.getPixel(20, 20), sf::Color::White);
    EXPECT_EQ(shot.getPixel(80, 20), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(140, 20), sf::Color::White);
    EXPECT_EQ(selection, 4);

    // The result is the position in the list, 2, while the selection receives the number stored
    // there, 17.
    EXPECT_EQ(drawChooser(canvas, list, selection, {130, 20}, true), 2);
    EXPECT_EQ(selection, 17);
}

TEST(MarkerDrawing, EachRecordGetsABoxAndItsNames)
{
    ScratchDir dir;
    writeBlockPictures();
    std::filesystem::create_directories("fonts");
    // The names need a font to be drawn with, so it has to be in place before the markers are. The
    // copy throws if the system has no such font.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/abcde.fgh");
    // After the blocks come two records of x, y, type and number. The second has type 7 and number
    // 99, which the tables do not know, yet it must still get its box.
    writeFile("level.lvl", "4 3\n"
                           " 32 0 0 32 0 0 32 0 0 32 0 0\n"
                           " 32 0 0 32 0 0 32 0 0 32 0 0\n"
                           " 32 0 0 32 0 0 32 0 0 32 0 0\n"
                           "2\n100 100 0 1\n60 180 7 99\n");
    Map map("level.lvl");
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(256, 192));
    canvas.clear(sf::Color(0, 0, 128));
    drawMapEntityMarkers(canvas, map);
    canvas.display();
    const sf::Image shot = canvas.getTexture().copyToImage();

    // The box stands on the point: black inside, a red outline just outside x 85..115, y 70..100.
    EXPECT_EQ(shot.getPixel(90, 98), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(84, 90), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(90, 100), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(90, 102), sf::Color(0, 0, 128));
    EXPECT_EQ(shot.getPixel(50, 170), sf::Color::Black);  // the second record's box

    // The type name in green from 30 pixels above the point, the kind in white from 15 above.
    auto countPixels = [&](sf::IntRect area, auto isWanted) {
        int count = 0;
        for (int y = area.top; y < area.top + area.height; ++y)
            for (int x = area.left; x < area.left + area.width; ++x)
                count += isWanted(shot.getPixel(x, y)) ? 1 : 0;
        return count;
    };
    // Low red keeps white letters out of the green count, and the next check asks for all three
    // channels, which keeps green ones out.
    EXPECT_GT(countPixels({100, 70, 60, 14}, [](sf::Color c) { return c.g > 150 && c.r < 100; }), 10);
    EXPECT_GT(countPixels({100, 85, 60, 14}, [](sf::Color c) { return c.r > 150 && c.g > 150 && c.b > 150; }), 10);
    EXPECT_EQ(countPixels({0, 0, 80, 60}, [](sf::Color c) { return c != sf::Color(0, 0, 128); }), 0);
}
