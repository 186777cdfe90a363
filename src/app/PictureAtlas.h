// Small pictures gathered into one texture, each with a one-pixel frame copied from its own
// edge, so that a sprite showing one of them samples exactly what its own texture would give:
// the software renderer spends more on switching pictures between draws than on drawing
// small ones, and sprites of one texture can be drawn together.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>
#include <unordered_map>

class Picture;

// Where a picture is to be drawn from: the atlas and the picture's rectangle in it, or the
// picture's own texture whole (none without graphics).
struct AtlasPicture {
    const sf::Texture* texture;
    sf::IntRect rect;
};

class PictureAtlas {
public:
    explicit PictureAtlas(unsigned size);

    // Copies the picture in when it is not in yet and there is room; where to draw it from.
    AtlasPicture place(const Picture& picture);
    // Where to draw it from, without copying it in.
    AtlasPicture find(const Picture& picture) const;

    // Made with the first picture placed; the library cannot make one without a display.
    const sf::Texture& texture() const { return *texture_; }

    // Smoothed or sharp scaling, like the pictures it holds.
    void setSmooth(bool smooth);

private:
    std::unique_ptr<sf::Texture> texture_;
    bool smooth_ = true;
    unsigned size_;
    unsigned shelfX_ = 0;       // where the next picture goes on the current shelf
    unsigned shelfY_ = 0;
    unsigned shelfHeight_ = 0;  // of the tallest picture on the current shelf, frame included
    std::unordered_map<const Picture*, sf::IntRect> placed_;
};

// The atlas of the particles' pictures, for the whole run.
PictureAtlas& particleAtlas();

// Shows the picture from where the atlas keeps it, centred like showCentred.
void showCentredFromAtlas(sf::Sprite& sprite, const Picture& picture, const PictureAtlas& atlas);
