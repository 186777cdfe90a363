/*
 * Draws the status bar of a running level (frame, weapon icon, life bars, two counters) and short
 * texts from the same digit pictures. The HUD's constructor loads the pictures and measures which
 * frame rows are visible and which are opaque; setPosition() must then place the parts before the
 * first draw(). show() carries the level's numbers into the counters and the icon, while draw()
 * reads the player's health straight from the current world. Counters, texts and icon remember
 * what they show and switch a sprite's picture only on a change.
 */
#include "world/HUD.h"

#include "actors/Player.h"
#include "actors/Weapons.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/PictureCoverage.h"
#include "app/Resources.h"
#include "world/Profiler.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace {

const std::string numbersFolder = "./images/hud/numbers/50/";

// One pixel with a non-zero alpha, the last of its four bytes, makes the row visible.
bool rowHasAlpha(const sf::Uint8* pixels, unsigned width, int row)
{
    const sf::Uint8* start = pixels + static_cast<std::size_t>(row) * width * 4;
    for (unsigned x = 0; x < width; ++x)
        if (start[x * 4 + 3] != 0)
            return true;
    return false;
}

bool rowIsOpaque(const sf::Uint8* pixels, unsigned width, int row)
{
    const sf::Uint8* start = pixels + static_cast<std::size_t>(row) * width * 4;
    for (unsigned x = 0; x < width; ++x)
        if (start[x * 4 + 3] != 255)
            return false;
    return true;
}

// Counters and texts keep the address of the returned picture, so it has to outlive them.
const Picture& numberPicture(const std::string& name)
{
    return loadImage(numbersFolder + name + ".png");
}

}  // namespace

// The -2 in shown_ is neither a digit nor a dash, so the closing reset() does not return early and
// gives each sprite its first picture. Three digits make maxValue_ 999; nine digits are the most
// whose power of ten fits the 32-bit integer.
HUDUInt::HUDUInt(float x, float y, int digitCount, bool centred)
    : dash_(&numberPicture("dash")),
      sprites_(digitCount),
      shown_(digitCount, -2),
      maxValue_(static_cast<std::int32_t>(std::pow(10.0f, static_cast<float>(digitCount))) - 1)
{
    for (int digit = 0; digit < 10; ++digit)
        digits_[digit] = &numberPicture(std::to_string(digit));
    offset_ = centred ? -(digitCount * digits_[0]->size().x * 0.5f) : 0.0f;
    setPosition(x, y);
    reset();
}

void HUDUInt::setPosition(float x, float y)
{
    ProfileScope scope("HUDUInt::setPosition()");
    const float width = static_cast<float>(digits_[0]->size().x);
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        sprites_[i].setPosition(offset_ + x + i * width, y);
}

// Fills the digits from the right: 42 in three positions gives 2, 4, then 0, shown as 042. A value
// too large for the positions shows as all nines, so 1000 becomes 999.
void HUDUInt::set(std::uint32_t value)
{
    ProfileScope scope("HUDUInt::set()");
    if (value == value_)
        return;
    value_ = value;
    const bool fits = value <= static_cast<std::uint32_t>(maxValue_);
    std::uint32_t rest = value;
    for (std::size_t i = sprites_.size(); i-- > 0;) {
        const int digit = fits ? static_cast<int>(rest % 10) : 9;
        rest /= 10;
        if (shown_[i] != digit) {
            shown_[i] = digit;
            showPicture(sprites_[i], *digits_[digit]);
        }
    }
}

void HUDUInt::reset()
{
    // Called every frame the weapon has no count: dashes already shown cost nothing.
    if (!shown_.empty() && shown_[0] == -1)
        return;
    // The largest value marks the dashed state, so that a following set(), even of 0, counts as a
    // change.
    value_ = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        shown_[i] = -1;
        showPicture(sprites_[i], *dash_);
    }
}

void HUDUInt::draw()
{
    ProfileScope scope("HUDUInt::draw()");
    for (const sf::Sprite& sprite : sprites_)
        drawShown(*theWindow, sprite);
}

std::vector<int> HUDUInt::shownDigits() const
{
    return shown_;
}

GlyphText::GlyphText(std::string text) : text(std::move(text))
{
    for (char c = '0'; c <= '9'; ++c)
        glyphs_[static_cast<unsigned char>(c)] = &numberPicture(std::string(1, c));
    const std::pair<char, const char*> punctuation[] = {
        {':', "colon"}, {',', "comma"}, {'-', "dash"}, {'.', "period"}, {'/', "slash"}, {'%', "percent"},
        {infinitySign, "infinite"},
    };
    // The other codes stay null in the table, and draw() leaves a gap for them.
    for (const auto& [c, name] : punctuation)
        glyphs_[static_cast<unsigned char>(c)] = &numberPicture(name);
    advance = glyphs_['0']->size().x * 0.85f;
}

// Worked out from the public members on each call, so text, x and centred may change between
// draws. Five centred characters with an advance of 20 start at x - 50, and index 2 lands at x -
// 10.
float GlyphText::characterX(std::size_t index) const
{
    const float start = centred ? -(advance * text.size() * 0.5f) : 0.0f;
    return start + x + index * advance;
}

void GlyphText::draw()
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        // The table ends at code 128; this test must come before the lookup.
        if (code > 128 || !glyphs_[code])
            continue;  // a gap of one advance
        sprite_.setPosition(characterX(i), y);
        // One sprite serves all the characters, so a run of equal ones sets its picture once.
        if (shownGlyph_ != glyphs_[code]) {
            shownGlyph_ = glyphs_[code];
            showPicture(sprite_, *glyphs_[code]);
        }
        drawShown(*theWindow, sprite_);
    }
}

HUD::HUD() : killDisplay(400, 538, 6, true), ammoDisplay(681, 553, 3, false)
{
    if (graphicsEnabled) {
        lifeBarImage = std::make_unique<sf::Texture>();
        extraLifeBarImage = std::make_unique<sf::Texture>();
        lifeBarImage->loadFromImage(loadImagePixels("./images/hud/lifebar.png"));
        extraLifeBarImage->loadFromImage(loadImagePixels("./images/hud/extralifebar.png"));
        lifeBar.setTexture(*lifeBarImage, true);
        extraLifeBar.setTexture(*extraLifeBarImage, true);
    }
    std::cout << "HUD::HUD()" << std::endl;
    const std::string framePath = "./images/hud/frame.png";
    std::cout << "Loading HUD frame @ " << framePath << std::endl;
    sf::Image frame;
    // The frame is read without graphics too, since its measurements are taken either way.
    if (std::string problem; !readPictureFile(framePath, frame, problem))
        throw std::runtime_error("FATAL ERROR: \"Error loading HUD frame\": " + framePath + " " + problem);
    // The frame is see-through above its bar, and drawing a see-through full-screen layer
    // costs as much as an opaque one here; only the rows from the first visible one are kept.
    const sf::Vector2u size = frame.getSize();
    const sf::Uint8* pixels = frame.getPixelsPtr();
    frameTop = 0;
    // Stops at the last row at the latest, so even a wholly transparent picture keeps one row.
    while (frameTop + 1 < static_cast<int>(size.y) && !rowHasAlpha(pixels, size.x, frameTop))
        ++frameTop;
    if (graphicsEnabled) {
        frameImage = std::make_unique<BigImage>();
        frameImage->LoadFromPixels(pixels + static_cast<std::size_t>(frameTop) * size.x * 4, static_cast<int>(size.x),
                                   static_cast<int>(size.y) - frameTop);
        frameSprite = BigSprite(*frameImage);
    }
    // The bar at the bottom is opaque. Two rows of margin: the frame sits between pixels and its
    // filtering reads a row beyond, so the first opaque rows still take colour from the ones above.
    int opaqueFrom = static_cast<int>(size.y);
    while (opaqueFrom > frameTop && rowIsOpaque(pixels, size.x, opaqueFrom - 1))
        --opaqueFrom;
    frameWidth = static_cast<int>(size.x);
    frameHeight = static_cast<int>(size.y) - frameTop;
    // With 600 rows, the first visible one at 500 and opaque ones from 520, this gives 20 + 2 = 22
    // of 100 kept rows. Without an opaque bottom row the minimum makes it 100, and the whole frame
    // is blended.
    frameOpaqueRow = std::min(opaqueFrom - frameTop + 2, frameHeight);
}

void HUD::setPosition(float x, float y)
{
    ProfileScope scope("HUD::setPosition()");
    posX = x;
    posY = y;
    // The rows cut off the top are added back, so the frame lands where the full picture would.
    // The life bars are not moved here: draw() places them from posX and posY.
    frameSprite.setPosition(x, y + frameTop);
    killDisplay.setPosition(x + 400, y + 534);
    ammoDisplay.setPosition(x + 681, y + 553);
    weaponIcon.setPosition(x + 653, y + 574);
}

// Each threshold passed adds a bar, up to three: health 33 shows one, 50 two, and 0 or less none.
int HUD::lifeBars(float health)
{
    return (health > 0) + (health > 33) + (health > 66);
}

// Starts where the normal bars are full: 100 shows none, 150 two.
int HUD::extraLifeBars(float health)
{
    return (health > 100) + (health > 133) + (health > 166);
}

WorldBox HUD::opaqueArea() const
{
    const sf::Vector2f corner = frameSprite.getPosition();
    const float width = static_cast<float>(frameWidth);
    const float height = static_cast<float>(frameHeight);
    // A pixel's worth of overlap, so that rounding never leaves a row to neither side.
    return {corner.x, corner.y + frameOpaqueRow + 1, corner.x + width, corner.y + height};
}

void HUD::draw()
{
    ProfileScope scope("HUD::draw()");
    frameSprite.drawRows(*theWindow, 0, frameOpaqueRow, false);
    // Both calls split at the same row, so no row is painted twice or left out. The frame goes
    // first because the icon, bars and counters lie on it.
    frameSprite.drawRows(*theWindow, frameOpaqueRow, frameHeight, true);
    drawShown(*theWindow, weaponIcon);
    // Without a world or a player the bars are left out. With one, the bar textures must exist,
    // which they do only with graphics.
    if (const Player* player = currentWorld ? currentWorld->getPlayer() : nullptr) {
        const float spacing = static_cast<float>(lifeBarImage->getSize().x + 4);
        for (int k = 0; k < lifeBars(player->health); ++k) {
            lifeBar.setPosition(posX + 76 + k * spacing, posY + 561);
            theWindow->draw(lifeBar);
        }
        // Extra bars take the same places as the normal ones and cover them from the left: at
        // health 150, two of the three are covered.
        for (int k = 0; k < extraLifeBars(player->health); ++k) {
            extraLifeBar.setPosition(posX + 76 + k * spacing, posY + 561);
            theWindow->draw(extraLifeBar);
        }
    }
    killDisplay.draw();
    ammoDisplay.draw();
}

void HUD::show(const LevelStats& stats, int earlierKills, const Weapon& weapon)
{
    killDisplay.set(static_cast<std::uint32_t>(stats.kills + earlierKills));
    // Negative ammunition means the weapon has no count, which shows as dashes.
    if (weapon.ammo < 0)
        ammoDisplay.reset();
    else
        ammoDisplay.set(static_cast<std::uint32_t>(weapon.ammo));
    // Compared by address, so the icon is fitted to its 40 x 40 size again only when another
    // picture object comes in.
    if (shownIcon != &weapon.icon) {
        shownIcon = &weapon.icon;
        showCentred(weaponIcon, weapon.icon);
        resizeSprite(weaponIcon, 40, 40);
    }
}
