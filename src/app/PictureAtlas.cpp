/*
 * Packs pictures into one square texture, left to right on shelves stacked downwards, and
 * remembers each rectangle by the picture's address. place copies a picture in once and find only
 * looks it up; both answer with the picture's own texture when it is not in the atlas, so a full
 * atlas costs speed but loses no picture. Entries are not removed, so a rectangle once handed out
 * stays valid.
 */
#include "app/PictureAtlas.h"

#include "app/Resources.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>

PictureAtlas::PictureAtlas(unsigned size) : size_(size) {}

AtlasPicture PictureAtlas::find(const Picture& picture) const
{
    const auto found = placed_.find(&picture);
    if (found == placed_.end()) {
        const sf::Vector2u whole = picture.size();
        return {picture.texture(), sf::IntRect(0, 0, static_cast<int>(whole.x), static_cast<int>(whole.y))};
    }
    return {texture_.get(), found->second};
}

AtlasPicture PictureAtlas::place(const Picture& picture)
{
    if (placed_.count(&picture) || !picture.texture())
        return find(picture);
    const sf::Vector2u size = picture.size();
    // One frame pixel on each side: a 30 by 20 picture takes up 32 by 22.
    const unsigned framedWidth = size.x + 2;
    const unsigned framedHeight = size.y + 2;
    if (size.x == 0 || size.y == 0 || framedWidth > size_ || framedHeight > size_)
        return find(picture);
    // With size_ 512 and shelfX_ at 500, a framed width of 32 would reach 532, so a new shelf
    // starts below the tallest picture of this one. If the height check then refuses the picture,
    // a lower one can still use the new shelf.
    if (shelfX_ + framedWidth > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + framedHeight > size_)
        return find(picture);
    if (!texture_) {
        // Held locally until create succeeds, so texture_ is either null or usable, and a later
        // call can try again.
        auto texture = std::make_unique<sf::Texture>();
        if (!texture->create(size_, size_))
            return find(picture);
        texture->setSmooth(smooth_);
        texture_ = std::move(texture);
    }

    // The frame repeats the picture's outermost pixels, as a texture's clamped edge does.
    const sf::Image pixels = picture.texture()->copyToImage();
    sf::Image framed;
    framed.create(framedWidth, framedHeight);
    for (unsigned y = 0; y < framedHeight; ++y)
        for (unsigned x = 0; x < framedWidth; ++x) {
            // For a picture 3 pixels wide, x from 0 to 4 reads columns 0, 0, 1, 2, 2.
            const unsigned fromX = x == 0 ? 0 : (x > size.x ? size.x - 1 : x - 1);
            const unsigned fromY = y == 0 ? 0 : (y > size.y ? size.y - 1 : y - 1);
            framed.setPixel(x, y, pixels.getPixel(fromX, fromY));
        }
    texture_->update(framed, shelfX_, shelfY_);
    // The rectangle leaves the frame out; smoothing that reaches one pixel past it meets the frame
    // and not a neighbouring picture.
    const sf::IntRect rect(static_cast<int>(shelfX_ + 1), static_cast<int>(shelfY_ + 1), static_cast<int>(size.x),
                           static_cast<int>(size.y));
    placed_.emplace(&picture, rect);
    // The atlas knows it by its address for the rest of the run.
    keepPictureForRun(picture);
    shelfX_ += framedWidth;
    shelfHeight_ = std::max(shelfHeight_, framedHeight);
    return {texture_.get(), rect};
}

void PictureAtlas::setSmooth(bool smooth)
{
    // Remembered as well, because place applies it to a texture that is not made yet.
    smooth_ = smooth;
    if (texture_)
        texture_->setSmooth(smooth);
}

PictureAtlas& particleAtlas()
{
    // Never destroyed: its texture must not outlive the window's context at exit.
    static auto* atlas = new PictureAtlas(512);
    return *atlas;
}

void showCentredFromAtlas(sf::Sprite& sprite, const Picture& picture, const PictureAtlas& atlas)
{
    const AtlasPicture shown = atlas.find(picture);
    // Without a texture the sprite keeps the one it had, but its rectangle and origin are still
    // set.
    if (shown.texture)
        sprite.setTexture(*shown.texture);
    sprite.setTextureRect(shown.rect);
    sprite.setOrigin(picture.size().x * 0.5f, picture.size().y * 0.5f);
}
