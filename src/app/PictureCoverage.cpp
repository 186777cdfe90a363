/*
 * Boils a picture's alpha channel down to two bits per pixel, shows anything and hides everything,
 * and uses them to draw less. The constructor fills the bits and works out the answers for the
 * whole picture; other areas are scanned row by row, 64 pixels at a time, when asked about.
 * shownPart looks up the coverage of a sprite's texture, trims the sprite to its visible part,
 * shifts the origin to keep it in place and drops blending where that changes nothing. drawShown
 * draws the result.
 */
#include "app/PictureCoverage.h"

#include "app/Resources.h"
#include "app/SharpSampling.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

// The bits of one 64-pixel word that fall into the columns [from, to).
std::uint64_t wordMask(int word, int from, int to)
{
    // The limits are counted from the word's own first column: for word 1 and columns [70, 200),
    // low is 6 and high is 64, so bits 6 to 63 are set.
    const int low = std::max(from - word * 64, 0);
    const int high = std::min(to - word * 64, 64);
    if (high <= low)
        return 0;
    // Shifting a 64-bit value by 64 is undefined, so a word filled to its end gets its ones
    // directly.
    const std::uint64_t below = high == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << high) - 1;
    return below & ~((std::uint64_t{1} << low) - 1);
}

// Rectangles that are apart or only touch give the all-zero rectangle, never a negative size.
sf::IntRect intersection(const sf::IntRect& a, const sf::IntRect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

PictureCoverage::PictureCoverage(const sf::Image& picture)
    : width_(static_cast<int>(picture.getSize().x)), height_(static_cast<int>(picture.getSize().y))
{
    // Rounded up: 64 columns need one word, 65 need two.
    words_ = (width_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(words_) * 2 * height_, 0);
    const sf::Uint8* pixels = picture.getPixelsPtr();
    for (int y = 0; y < height_; ++y) {
        std::uint64_t* shows = &bits_[static_cast<std::size_t>(y) * 2 * words_];
        std::uint64_t* hides = shows + words_;
        for (int x = 0; x < width_; ++x) {
            // Four bytes a pixel with alpha last: in a picture 10 wide, pixel (2, 1) has its alpha
            // at (10 + 2) * 4 + 3 = 51.
            const sf::Uint8 alpha = pixels[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
            const std::uint64_t bit = std::uint64_t{1} << (x % 64);
            // An opaque pixel sets its bit in both layers, a half-clear one only in the first.
            if (alpha != 0)
                shows[x / 64] |= bit;
            if (alpha == 255)
                hides[x / 64] |= bit;
        }
    }
    // Must be set before the calls below: sampled clips to it, and an empty rectangle here would
    // make every picture invisible.
    whole_ = {0, 0, width_, height_};
    wholeVisible_ = computeVisiblePart(whole_);
    // The size is tested first because all is true for a row without columns, which would make an
    // empty picture opaque.
    wholeOpaque_ = width_ > 0 && height_ > 0 && all(Hides, 0, 0, width_);
    for (int y = 1; y < height_ && wholeOpaque_; ++y)
        wholeOpaque_ = all(Hides, y, 0, width_);
}

sf::IntRect PictureCoverage::sampled(const sf::IntRect& area) const
{
    // In a 64 by 64 picture, the area (0, 0, 10, 10) grows to (-1, -1, 12, 12) and is cut to (0,
    // 0, 11, 11).
    return intersection({area.left - 1, area.top - 1, area.width + 2, area.height + 2}, whole_);
}

bool PictureCoverage::any(Layer layer, int row, int from, int to) const
{
    const std::uint64_t* words = &bits_[static_cast<std::size_t>(row) * 2 * words_ + (layer == Hides ? words_ : 0)];
    for (int word = from / 64; word * 64 < to; ++word)
        if (words[word] & wordMask(word, from, to))
            return true;
    return false;
}

// The words are read without a bounds check, so row and columns must lie inside the picture;
// callers pass clipped ranges. An empty range gives true.
bool PictureCoverage::all(Layer layer, int row, int from, int to) const
{
    const std::uint64_t* words = &bits_[static_cast<std::size_t>(row) * 2 * words_ + (layer == Hides ? words_ : 0)];
    for (int word = from / 64; word * 64 < to; ++word) {
        const std::uint64_t mask = wordMask(word, from, to);
        if ((words[word] & mask) != mask)
            return false;
    }
    return true;
}

sf::IntRect PictureCoverage::computeVisiblePart(const sf::IntRect& area) const
{
    const sf::IntRect reach = sampled(area);
    const int from = reach.left;
    const int to = reach.left + reach.width;
    // The limits start inside out, so the first pixel found sets both; a top of -1 means no row
    // has shown anything yet.
    int left = to, right = from, top = -1, bottom = -1;
    for (int y = reach.top; y < reach.top + reach.height; ++y) {
        const std::uint64_t* shows = &bits_[static_cast<std::size_t>(y) * 2 * words_];
        bool seen = false;
        for (int word = from / 64; word * 64 < to; ++word) {
            const std::uint64_t set = shows[word] & wordMask(word, from, to);
            if (!set)
                continue;
            seen = true;
            // If word 1 has bits 3 and 10 set, left becomes 64 + 3 = 67 and right 64 + 64 - 53 =
            // 75, one past the last visible column.
            left = std::min(left, word * 64 + std::countr_zero(set));
            right = std::max(right, word * 64 + 64 - std::countl_zero(set));
        }
        if (seen) {
            if (top < 0)
                top = y;
            bottom = y + 1;
        }
    }
    if (top < 0)
        return {};
    // Linear filtering carries a pixel's colour one pixel further.
    return intersection({left - 1, top - 1, right - left + 2, bottom - top + 2}, area);
}

sf::IntRect PictureCoverage::visiblePart(const sf::IntRect& area) const
{
    if (area == whole_)
        return wholeVisible_;
    return computeVisiblePart(area);
}

// Neighbours count too: a half-clear pixel just outside the area makes it fail, since smoothing
// would mix it into the edge. An area wholly off the picture is not opaque.
bool PictureCoverage::opaque(const sf::IntRect& area) const
{
    if (area == whole_)
        return wholeOpaque_;
    const sf::IntRect reach = sampled(area);
    if (reach.width <= 0 || reach.height <= 0)
        return false;
    for (int y = reach.top; y < reach.top + reach.height; ++y)
        if (!all(Hides, y, reach.left, reach.left + reach.width))
            return false;
    return true;
}

std::optional<ShownSprite> shownPart(const sf::Sprite& sprite, const sf::BlendMode& blendMode)
{
    const sf::Texture* texture = sprite.getTexture();
    const PictureCoverage* coverage = texture ? pictureCoverage(*texture) : nullptr;
    if (!coverage)
        return ShownSprite{sprite, blendMode};
    // A negative width or height reads the picture mirrored; the area is the same pixels.
    const sf::IntRect rect = sprite.getTextureRect();
    const bool mirroredX = rect.width < 0;
    const bool mirroredY = rect.height < 0;
    // A rectangle with left 40 and width -10 covers the columns from 30 to 39, so the area starts
    // at 30 and is 10 wide.
    const sf::IntRect area(mirroredX ? rect.left + rect.width : rect.left, mirroredY ? rect.top + rect.height : rect.top,
                           std::abs(rect.width), std::abs(rect.height));
    const sf::IntRect shown = coverage->visiblePart(area);
    if (shown.width <= 0 || shown.height <= 0)
        return std::nullopt;
    // Overwriting equals blending only in plain alpha mode with a full sprite alpha; a fading
    // sprite or another blend mode keeps the mode it was given.
    const bool opaque = sprite.getColor().a == 255 && blendMode == sf::BlendAlpha && coverage->opaque(shown);
    ShownSprite part{sprite, opaque ? sf::BlendNone : blendMode};
    if (shown == area)
        return part;
    // Where the shown part's corner lies in the sprite's own frame, which a mirrored picture reads backwards.
    const float offsetX = static_cast<float>(mirroredX ? area.left + area.width - (shown.left + shown.width)
                                                       : shown.left - area.left);
    const float offsetY = static_cast<float>(mirroredY ? area.top + area.height - (shown.top + shown.height)
                                                       : shown.top - area.top);
    // Take an area of columns [30, 40) with [32, 37) showing. Unmirrored, the offset is 2 and the
    // rectangle starts at 32 with width 5; mirrored, the offset is 40 - 37 = 3 and it starts at 37
    // with width -5.
    part.sprite.setTextureRect(sf::IntRect(mirroredX ? shown.left + shown.width : shown.left,
                                           mirroredY ? shown.top + shown.height : shown.top,
                                           mirroredX ? -shown.width : shown.width,
                                           mirroredY ? -shown.height : shown.height));
    // Lowering the origin by the offset puts the trimmed corner where that pixel was before.
    // Position, rotation and scale stay untouched, as they act around the same point.
    part.sprite.setOrigin(sprite.getOrigin() - sf::Vector2f(offsetX, offsetY));
    return part;
}

void drawShown(sf::RenderTarget& target, const sf::Sprite& sprite, const sf::RenderStates& states)
{
    const std::optional<ShownSprite> part = shownPart(sprite, states.blendMode);
    if (!part)
        return;
    // A copy, so the caller's transform, texture and shader are kept and only the blend mode
    // changes.
    sf::RenderStates drawn = states;
    drawn.blendMode = part->blendMode;
    // A named object, so it lives until the draw below is done. It is given the full transform,
    // the caller's combined with the sprite's.
    const SharpSampling sampling(drawnSharp(target, states.transform * part->sprite.getTransform()));
    target.draw(part->sprite, drawn);
}
