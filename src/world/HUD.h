// The head-up display over a running level (frame, weapon icon, life bars, kill and
// ammunition counters) and the counters of the level that the statistics screen shows.
#pragma once

#include "app/Resources.h"
#include "map/BigImage.h"
#include "map/WorldBox.h"
#include "world/LevelStats.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An unsigned number in a fixed count of zero-padded digit pictures; dashes after reset().
class HUDUInt {
public:
    HUDUInt(float x, float y, int digitCount, bool centred);

    void setPosition(float x, float y);
    void set(std::uint32_t value);
    void reset();
    void draw();

    // The picture each digit position shows: 0..9, or -1 for a dash. For tests.
    std::vector<int> shownDigits() const;

private:
    std::array<const Picture*, 10> digits_;
    const Picture* dash_;
    std::uint32_t value_ = 0;
    std::vector<sf::Sprite> sprites_;
    std::vector<int> shown_;
    std::int32_t maxValue_;
    float offset_;
};

// A short text of digits and punctuation drawn from the HUD's digit pictures.
class GlyphText {
public:
    explicit GlyphText(std::string text);
    void draw();

    // Where the character at `index` is drawn.
    float characterX(std::size_t index) const;

    std::string text;
    bool centred = false;
    float advance;
    float x = 0, y = 0;

private:
    std::array<const Picture*, 129> glyphs_{};
    const Picture* shownGlyph_ = nullptr;  // what sprite_ shows
    sf::Sprite sprite_;
};

// The character code that stands for the infinity sign in a GlyphText.
inline constexpr char infinitySign = 1;

class Weapon;

class HUD {
public:
    HUD();  // throws "FATAL ERROR: \"Error loading HUD frame\": PATH REASON" without its frame picture

    void setPosition(float x, float y);
    void draw();
    // The world rectangle the frame paints opaque where setPosition put it; nothing drawn
    // before the HUD shows there.
    WorldBox opaqueArea() const;
    // Brings the counters and the weapon's icon and ammunition up to what the level holds now.
    // `earlierKills` are those of the game's earlier levels, which the kill counter adds.
    void show(const LevelStats& stats, int earlierKills, const Weapon& weapon);

    // How many normal and extra life bars health h shows.
    static int lifeBars(float health);
    static int extraLifeBars(float health);

    HUDUInt killDisplay;
    HUDUInt ammoDisplay;
    sf::Sprite weaponIcon;
    const Picture* shownIcon = nullptr;
    // Own copies: the bars are the HUD's, not the cache's. None without graphics, where the
    // library cannot make a texture at all.
    std::unique_ptr<sf::Texture> lifeBarImage;
    std::unique_ptr<sf::Texture> extraLifeBarImage;
    sf::Sprite lifeBar;
    sf::Sprite extraLifeBar;
    std::unique_ptr<BigImage> frameImage;  // with graphics only, as the bars
    BigSprite frameSprite;
    int frameTop = 0;        // the frame picture's first row with anything visible
    int frameOpaqueRow = 0;  // from this row of the kept rows down, the frame is drawn without blending
    int frameWidth = 0;      // the kept rows' size
    int frameHeight = 0;
    float posX = 0, posY = 0;
};
