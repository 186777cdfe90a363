#include "enemies/CreditsEnemy.h"

#include "actors/Particles.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Translate.h"
#include "enemies/EnemyKinds.h"
#include "world/World.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace {

const char* const rooor = "./sounds/actors/bizarrovarrok/rooor.ogg";

// TRANSLATORS: the roles (one a line) hang over the authors' figures in the credits level; the first
// two figures stand 96 pixels apart, so keep every line of theirs short (about 12 characters).
// name       roles                                    web address (ours, on reserved example domains)
// The figures stand 96 pixels apart and their texts start at the name's left edge: the first
// two keep every line narrower than that, so it does not run into the next figure's.
const CreditsEntry roster[] = {
    {"Pendric", N_("music"), "example.org/\n~pendric", "./images/actors/credits/pendric.png", rooor, 1152, 512},
    {"Zelmar", N_("designer\nprogrammer\ngraphics\nmaps"), "example.org/\n~zelmar",
     "./images/actors/credits/zelmar.png", "./sounds/actors/creditsenemy/auchis.ogg", 1248, 512},
    {"Fasko", N_("voice actor\nideas\nengrish corrector"), "http://fasko.example.com", "./images/actors/credits/fasko.png",
     rooor, 1344, 512},
};

const char* const creditsGore[] = {"./images/particles/bone.png", "./images/particles/blood0.png",
                                   "./images/particles/blood1.png"};

float heightOf(const sf::Text& text)
{
    return text.getLocalBounds().height;
}

}  // namespace

CreditsEnemy::CreditsEnemy(const std::string& name, const std::string& role, const std::string& web,
                           const std::string& picture, const std::string& woundSoundPath, float widestRole)
{
    woundBuffer = &loadSoundBuffer(woundSoundPath);
    const sf::Font& font = loadFont(gameFontPath);
    for (sf::Text* text : {&nameText, &webText, &roleText})
        text->setFont(font);
    deathSound = &loadSoundBuffer("./sounds/misc/gore0.wav");
    nameText.setCharacterSize(18);
    nameText.setString(sf::String::fromUtf8(name.begin(), name.end()));
    webText.setFillColor(sf::Color(192, 192, 255, 255));
    webText.setCharacterSize(14);
    webText.setString(sf::String::fromUtf8(web.begin(), web.end()));
    roleText.setFillColor(sf::Color(192, 192, 192, 255));
    roleText.setCharacterSize(15);
    roleText.setString(sf::String::fromUtf8(role.begin(), role.end()));
    // Every line hangs from the middle of the name, a wider address included. Each text's
    // own top bearing goes into its origin, so a text starts exactly where it is placed.
    // Measuring a text needs its glyphs' textures; with no display nothing is drawn.
    if (graphicsEnabled) {
        // A longer word in another language is set smaller, to stay clear of the next figure.
        while (roleText.getCharacterSize() > 11 && widestRole > 0 && roleText.getLocalBounds().width > widestRole)
            roleText.setCharacterSize(roleText.getCharacterSize() - 1);
        const float halfName = nameText.getLocalBounds().width / 2;
        for (sf::Text* text : {&nameText, &webText, &roleText})
            text->setOrigin(halfName, text->getLocalBounds().top);
    }

    animations[AnimIdle].push_back({&loadImage(picture), 6000});
    setAnimation(AnimIdle, 0);
    boxLeft = -12;
    boxTop = -55;
    boxRight = 12;
    boxBottom = -5;
    woundSounds.add(*woundBuffer, 0.9f, 1.1f);
    goreCount = 50;
    for (const char* gore : creditsGore)
        addGoreImage(gore);
    setupStats();
}

void CreditsEnemy::setupStats()
{
    applyTuning(*this, enemyRow(EnemyKind::CreditsFigure).tuning);
}

void CreditsEnemy::placeTexts()
{
    const float webHeight = heightOf(webText);
    const float top = -heightOf(roleText) - webHeight - 90;
    nameText.setPosition(x, y + top);
    webText.setPosition(x, y + top + 20);
    roleText.setPosition(x, y + top + 20 + webHeight);
}

void CreditsEnemy::frame()
{
    if (graphicsEnabled)
        placeTexts();
    Enemy::frame();
}

void CreditsEnemy::draw()
{
    theWindow->draw(sprite);
    theWindow->draw(secondSprite);
    theWindow->draw(nameText);
    theWindow->draw(webText);
    theWindow->draw(roleText);
}

std::span<const CreditsEntry> creditsRoster()
{
    return roster;
}

void addCreditsFigures(World& world)
{
    for (const CreditsEntry& entry : roster) {
        // Every figure but the last has the next one 96 pixels to its right.
        const float widestRole = &entry == &roster[std::size(roster) - 1] ? 0 : 92;
        auto figure =
            std::make_unique<CreditsEnemy>(entry.name, _(entry.roles), entry.web, entry.portrait, entry.sound, widestRole);
        figure->x = entry.x;
        figure->y = entry.y;
        world.addEnemy(std::move(figure));
    }
}
