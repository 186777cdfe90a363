/*
 * Checks what the HUD would show by reading the state of its displays instead of drawn pixels.
 * HUD::show() takes the level's statistics, the kills of earlier levels and the hero's weapon, and
 * the tests then read the digits and the icon it has set. Health bars are worked out without any
 * HUD object, so that test needs no world. The last test compares the area the HUD claims to cover
 * with the alpha values of the frame picture itself.
 */
#include "world/HUD.h"

#include "app/Globals.h"
#include "app/Resources.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

TEST_F(WorldTest, DigitDisplaysPadOverflowAndDash)
{
    // A display that was never set reports -1 in each place, which differs from a zero. 1,000,000
    // needs seven digits and this one has six, so it stops at 999999 instead of showing the lowest
    // six digits, which would read as no kills.
    HUDUInt kills(400, 538, 6, true);
    EXPECT_EQ(kills.shownDigits(), std::vector<int>(6, -1));
    kills.set(0);
    EXPECT_EQ(kills.shownDigits(), std::vector<int>(6, 0));
    kills.set(1234);
    EXPECT_EQ(kills.shownDigits(), (std::vector<int>{0, 0, 1, 2, 3, 4}));
    kills.set(1000000);
    EXPECT_EQ(kills.shownDigits(), std::vector<int>(6, 9));

    HUDUInt ammo(681, 553, 3, false);
    ammo.set(7);
    EXPECT_EQ(ammo.shownDigits(), (std::vector<int>{0, 0, 7}));
    ammo.reset();
    EXPECT_EQ(ammo.shownDigits(), (std::vector<int>{-1, -1, -1}));
}

TEST(HUDBars, HealthShowsUpToThreeBarsAndThreeExtraBars)
{
    struct Row {
        float health;
        int bars, extra;
    };
    // The rows fit thirds of 100, with a begun third counting as a whole bar: 33 gives one bar and
    // 34 gives two. Above 100 the same steps fill the extra bars, so 150 is 50 over and gives two,
    // and 167 is 67 over and gives three.
    for (Row row : {Row{0, 0, 0}, Row{1, 1, 0}, Row{33, 1, 0}, Row{34, 2, 0}, Row{100, 3, 0}, Row{150, 3, 2},
                    Row{167, 3, 3}}) {
        EXPECT_EQ(HUD::lifeBars(row.health), row.bars) << row.health;
        EXPECT_EQ(HUD::extraLifeBars(row.health), row.extra) << row.health;
    }
}

TEST_F(WorldTest, EverySixteenthKillOfTheLevelMakesTheHeroTauntAndTheCounterAddsEarlierLevels)
{
    makeWorld({"     ", "FFFFF"}, {startAt(100, 63.97f)});
    HUD hud;
    hud.show(world->stats(), 5, world->hero().weapon());
    EXPECT_EQ(hud.killDisplay.shownDigits(), (std::vector<int>{0, 0, 0, 0, 0, 5}));
    // The 5 earlier kills count for the display but not for the taunt. If they did, the hero would
    // already speak at the eleventh kill here, since 5 + 11 = 16.
    for (int kill = 1; kill <= 15; ++kill)
        world->countKill();
    EXPECT_EQ(world->hero().voice.status(), sf::SoundSource::Stopped);
    world->countKill();
    EXPECT_EQ(world->hero().voice.status(), sf::SoundSource::Playing);
    // 5 earlier kills and 16 in this level make the 21 expected below.
    hud.show(world->stats(), 5, world->hero().weapon());
    EXPECT_EQ(hud.killDisplay.shownDigits(), (std::vector<int>{0, 0, 0, 0, 2, 1}));
}

TEST_F(WorldTest, TheHudShowsTheHeroWeaponsAmmunitionAndIcon)
{
    makeWorld({"     ", "FFFFF"}, {startAt(100, 63.97f)});
    HUD hud;
    Player& hero = world->hero();
    // The weapon the hero starts with shows no ammunition count, hence -1 in all three places.
    hud.show(world->stats(), 0, hero.weapon());
    EXPECT_EQ(hud.ammoDisplay.shownDigits(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(hud.weaponIcon.getTexture(), hero.weapon().icon.texture());
    hero.setWeapon(makeWeapon(WeaponKind::Smoker));
    hero.weapon().ammo = 13;
    hud.show(world->stats(), 0, hero.weapon());
    EXPECT_EQ(hud.ammoDisplay.shownDigits(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(hud.weaponIcon.getTexture(), hero.weapon().icon.texture());
}

TEST_F(WorldTest, CentredGlyphTextAdvancesByMostOfADigit)
{
    GlyphText text("12%");
    text.centred = true;
    text.x = 400;
    const float advance = loadImage("./images/hud/numbers/50/0.png").size().x * 0.85f;
    EXPECT_FLOAT_EQ(text.advance, advance);
    // Three characters take up three advances, half of them on either side of x 400. The first
    // therefore starts 1.5 advances to the left, and the third, two advances further on, starts
    // 0.5 to the right.
    EXPECT_FLOAT_EQ(text.characterX(0), 400 - advance * 1.5f);
    EXPECT_FLOAT_EQ(text.characterX(2), 400 + advance * 0.5f);
}

TEST_F(WorldTest, TheFramesBarIsOpaqueWhereItSaysItHidesTheLevel)
{
    HUD hud;
    // Quarters and halves are exact in a float, so the edges below can be compared without a
    // tolerance. A HUD that rounded its position would fail.
    hud.setPosition(100.25f, 50.5f);
    const WorldBox bar = hud.opaqueArea();
    sf::Image frame;
    ASSERT_TRUE(frame.loadFromFile("./images/hud/frame.png"));
    const sf::Vector2u size = frame.getSize();
    EXPECT_EQ(bar.left, 100.25f);
    EXPECT_EQ(bar.right, 100.25f + size.x);
    EXPECT_EQ(bar.bottom, 50.5f + size.y);
    // Drawn between pixels, the bar's top rows take colour from up to two rows above them.
    const unsigned firstRead = static_cast<unsigned>(bar.top - 50.5f) - 3;
    EXPECT_GT(size.y - firstRead, 40u) << "the bar should be most of the frame's bottom";
    // Counting first gives one failure with the number of pixels that are not fully opaque,
    // instead of one message for each pixel.
    int seeThrough = 0;
    for (unsigned y = firstRead; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            seeThrough += frame.getPixel(x, y).a != 255;
    EXPECT_EQ(seeThrough, 0);
}
