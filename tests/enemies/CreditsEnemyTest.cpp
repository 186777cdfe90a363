/*
 * Puts the figures of the credits level through their making, their texts and their death. A
 * figure is an enemy that can be hurt and killed but never moves or strikes; its name, address and
 * roles are stacked above it by placeTexts(), which works from the figure's place. Some tests make
 * one figure by hand, others let addCreditsFigures() fill the world from creditsRoster(). Health
 * depends on the global difficultyFactor at the moment a figure is made.
 */
#include "enemies/CreditsEnemy.h"

#include "actors/Bullets.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Ground under the figures' feet at y 512, as in the credits level; the hero far to the left.
const std::vector<std::string> stage = {
    std::string(25, ' '), std::string(25, ' '), std::string(25, ' '), std::string(25, ' '), std::string(25, ' '),
    std::string(25, ' '), std::string(25, ' '), std::string(25, ' '), std::string(25, 'F'),
};

// Gives each test a fresh world at difficulty 1. The factor is set before anything is made,
// because enemies take it in when they are constructed.
class CreditsEnemyTest : public WorldTest {
protected:
    CreditsEnemyTest()
    {
        difficultyFactor = 1.0f;
        makeWorld(stage, {startAt(100, 511.97f)});
    }

    static std::unique_ptr<CreditsEnemy> figure(const std::string& roles, const std::string& web = "http://example.com")
    {
        auto made = std::make_unique<CreditsEnemy>("Zelmar", roles, web, "./images/actors/credits/zelmar.png",
                                                   "./sounds/actors/creditsenemy/auchis.ogg");
        made->x = 1248;
        made->y = 512;
        // The texts are laid out from x and y, so this has to come after both are set.
        made->placeTexts();
        return made;
    }

    // Measures the drawn glyphs. A text's position is not its visible top edge, so adding a height
    // to the position would be off.
    static float bottom(const sf::Text& text) { return text.getGlobalBounds().top + text.getGlobalBounds().height; }
};

}  // namespace

TEST_F(CreditsEnemyTest, IsMadeAsTheFiguresAreDescribed)
{
    // Has to come before the figure is made: the health of 200 * 1.35, which is 270, is fixed in
    // its constructor.
    difficultyFactor = 1.35f;
    const auto made = figure("maps");
    EXPECT_EQ(made->nameText.getCharacterSize(), 18u);
    EXPECT_EQ(made->nameText.getFillColor(), sf::Color::White);
    EXPECT_EQ(made->webText.getCharacterSize(), 14u);
    EXPECT_EQ(made->webText.getFillColor(), sf::Color(192, 192, 255, 255));
    EXPECT_EQ(made->roleText.getCharacterSize(), 15u);
    EXPECT_EQ(made->roleText.getFillColor(), sf::Color(192, 192, 192, 255));
    EXPECT_FLOAT_EQ(made->health, 200 * 1.35f);
    // The box is relative to the feet: 24 pixels wide, and from 55 to 5 pixels above the ground.
    EXPECT_EQ((std::array<float, 4>{made->boxLeft, made->boxTop, made->boxRight, made->boxBottom}),
              (std::array<float, 4>{-12, -55, 12, -5}));
    EXPECT_EQ(made->goreCount, 50);
    EXPECT_EQ(made->goreImages.size(), 3u);
    // The comparison is by address, so it also relies on loadSoundBuffer giving the same buffer
    // for the same path.
    EXPECT_EQ(made->deathSound, &loadSoundBuffer("./sounds/misc/gore0.wav"));
    // The portrait stands on its bottom edge, mirrored, and never changes.
    const Picture& portrait = loadImage("./images/actors/credits/zelmar.png");
    ASSERT_EQ(made->animations[AnimIdle].size(), 1u);
    EXPECT_EQ(made->sprite.getTexture(), portrait.texture());
    // With the origin on the picture's lower edge, the figure's y is where it stands, whatever the
    // height of the portrait.
    EXPECT_EQ(made->sprite.getOrigin().y, static_cast<float>(portrait.size().y));
    EXPECT_EQ(made->facing, 0);
    ASSERT_EQ(made->woundSounds.variants().size(), 1u);
    EXPECT_EQ(made->woundSounds.variants()[0].buffer, &loadSoundBuffer("./sounds/actors/creditsenemy/auchis.ogg"));
    EXPECT_FLOAT_EQ(made->woundSounds.variants()[0].minPitch, 0.9f);
    EXPECT_FLOAT_EQ(made->woundSounds.variants()[0].maxPitch, 1.1f);
    // The factor is a global, so it is put back for whatever runs next.
    difficultyFactor = 1.0f;
}

TEST_F(CreditsEnemyTest, TheRolesEndSeventyPixelsAboveTheFeetHoweverManyLinesTheyHave)
{
    const auto oneLine = figure("music");
    const auto threeLines = figure("voice actor\nideas\nengrish corrector");
    // The same rules must hold for one line and for three, as the roles grow upwards from a fixed
    // lower edge and push the other texts up.
    for (const CreditsEnemy* made : {oneLine.get(), threeLines.get()}) {
        SCOPED_TRACE(made->roleText.getString().toAnsiString());
        EXPECT_NEAR(bottom(made->roleText), 512 - 70, 0.01);
        EXPECT_NEAR(made->roleText.getGlobalBounds().top, bottom(made->webText), 0.01);
        // Name and address keep a fixed distance of 20, however far the pair is lifted.
        EXPECT_FLOAT_EQ(made->webText.getPosition().y, made->nameText.getPosition().y + 20);
    }
    // The extra height of two more lines. As y grows downwards, the name of the taller figure must
    // have the smaller y, by exactly this much.
    const float lift = threeLines->roleText.getGlobalBounds().height - oneLine->roleText.getGlobalBounds().height;
    EXPECT_GT(lift, 30);
    EXPECT_NEAR(oneLine->nameText.getPosition().y - threeLines->nameText.getPosition().y, lift, 0.01);
}

TEST_F(CreditsEnemyTest, AnAddressWiderThanTheNameHangsFromTheNamesMiddle)
{
    const auto made = figure("maps", "http://www.example.org/a/rather/long/address");
    const sf::FloatRect name = made->nameText.getGlobalBounds(), web = made->webText.getGlobalBounds();
    // Makes sure the address is wide enough for the test to mean something. If it were centred,
    // its left edge would lie well to the left of the name's.
    ASSERT_GT(web.width, 2 * name.width);
    EXPECT_NEAR(name.left + name.width / 2, 1248, 2);
    EXPECT_NEAR(web.left, name.left, 2);
    // The three texts share the name's origin, half the name's width, so they begin at the same
    // left edge and only the name is centred on the figure.
    EXPECT_EQ(made->webText.getOrigin().x, made->nameText.getOrigin().x);
    EXPECT_EQ(made->roleText.getOrigin().x, made->nameText.getOrigin().x);
}

TEST_F(CreditsEnemyTest, AShotFigureNeverActsAndDiesIntoGoreWithAKill)
{
    addCreditsFigures(*world);
    ASSERT_EQ(world->enemies().size(), 3u);
    CreditsEnemy& target = dynamic_cast<CreditsEnemy&>(*world->enemies().front());
    // Gives the figure time to settle on the ground, so that the place noted below is the one it
    // should keep.
    for (int frame = 0; frame < 30; ++frame)
        world->frame();
    const float standX = target.x, standY = target.y;
    EXPECT_NEAR(standY, 512, 0.05);

    // A plasma shot flying into the figure hurts it and alerts it, and still it only stands.
    auto shoot = [&] {
        world->addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(target.x - 30, target.y - 30),
                                                        sf::Vector2f(target.x + 100, target.y - 30)));
        for (int frame = 0; frame < 20 && !target.dead; ++frame)
            world->frame();
    };
    const float fullHealth = target.health;
    shoot();
    ASSERT_LT(target.health, fullHealth);
    // One shot must hurt without killing, or there would be no alerted figure to watch.
    ASSERT_FALSE(target.dead);
    EXPECT_TRUE(target.alerted);
    // Being alerted is what would set another enemy moving. For 120 frames the figure must keep
    // its idle picture, have no speed and add no EnemyHit to the bullets.
    for (int frame = 0; frame < 120; ++frame) {
        world->frame();
        EXPECT_EQ(target.currentAnimation, AnimIdle);
        EXPECT_EQ(target.vx, 0);
        for (const auto& bullet : world->bullets())
            EXPECT_EQ(dynamic_cast<const EnemyHit*>(bullet.get()), nullptr) << "the figure struck";
    }
    EXPECT_EQ(target.x, standX);
    EXPECT_NEAR(target.y, standY, 0.05);

    const std::size_t particlesBefore = world->particles().size();
    // Leaves so little health that the next hit is sure to kill.
    target.health = 1;
    shoot();
    EXPECT_TRUE(target.dead);
    // The 50 is the figure's goreCount, and nothing else may add particles while the shot flies.
    EXPECT_EQ(world->particles().size() - particlesBefore, 50u);
    EXPECT_EQ(world->stats().kills, 1);
    EXPECT_FALSE(world->sounds().empty());
}

TEST_F(CreditsEnemyTest, TheRosterStandsAtItsPlacesWithExampleAddresses)
{
    addCreditsFigures(*world);
    auto roster = creditsRoster();
    // The sizes must agree before the walk below, which steps through the roster alongside the
    // enemies and would otherwise run past its end. It also ties the two to the same order.
    ASSERT_EQ(world->enemies().size(), roster.size());
    auto entry = roster.begin();
    for (const auto& enemy : world->enemies()) {
        const auto& made = dynamic_cast<const CreditsEnemy&>(*enemy);
        SCOPED_TRACE(entry->name);
        EXPECT_EQ(made.x, entry->x);
        EXPECT_EQ(made.y, 512);
        EXPECT_EQ(made.nameText.getString().toAnsiString(), entry->name);
        EXPECT_EQ(made.roleText.getString().toAnsiString(), entry->roles);
        const std::string web = entry->web;
        EXPECT_TRUE(web.find("example.com") != std::string::npos || web.find("example.org") != std::string::npos)
            << web;
        EXPECT_EQ(made.sprite.getTexture(), loadImage(entry->portrait).texture());
        ++entry;
    }
    EXPECT_EQ(std::string(roster[1].roles), "designer\nprogrammer\ngraphics\nmaps");

    // Standing 96 pixels apart, no figure's texts run into another's.
    std::vector<std::vector<sf::FloatRect>> texts;
    for (const auto& enemy : world->enemies()) {
        auto& made = dynamic_cast<CreditsEnemy&>(*enemy);
        // No frame has run in this test, so the texts are placed here before they are measured.
        made.placeTexts();
        texts.push_back({made.nameText.getGlobalBounds(), made.webText.getGlobalBounds(),
                         made.roleText.getGlobalBounds()});
    }
    // Compares each pair of figures once, and each text of the one with each text of the other.
    // Texts of the same figure are not compared.
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            for (const sf::FloatRect& one : texts[a])
                for (const sf::FloatRect& other : texts[b])
                    EXPECT_FALSE(one.intersects(other)) << roster[a].name << " and " << roster[b].name;
    EXPECT_EQ(roster[0].x, 1152);
    // Two steps of 96 from the first figure: 1152 + 192.
    EXPECT_EQ(roster[2].x, 1344);
}
