/*
 * Gathers sprites into one triangle list and draws them together for as long as texture, blend
 * mode and sampling stay the same. Each sprite is cut to its showing part and compared with the
 * state of the group so far; a difference draws that group before the new state replaces it. The
 * last group waits for the caller's flush, which must also come before a change of the target's
 * view, as sharpness is judged under the view at the time of adding.
 */
#include "app/SpriteBatch.h"

#include "app/PictureCoverage.h"
#include "app/SharpSampling.h"

void SpriteBatch::add(sf::RenderTarget& target, const sf::Sprite& sprite)
{
    const std::optional<ShownSprite> part = shownPart(sprite);
    if (!part)
        return;
    const sf::Transform& transform = part->sprite.getTransform();
    const bool sharp = drawnSharp(target, transform);
    if (vertices_.getVertexCount() > 0 &&
        (part->sprite.getTexture() != texture_ || !(part->blendMode == blendMode_) || sharp != sharp_))
        flush(target);
    texture_ = part->sprite.getTexture();
    blendMode_ = part->blendMode;
    sharp_ = sharp;

    // The sprite's own four corners, moved by its transform as the library moves them, in the
    // two triangles its triangle strip makes.
    const sf::FloatRect bounds = part->sprite.getLocalBounds();
    // The width may be negative for a mirrored sprite: left 32 and width -32 run the texture from
    // 32 to 0, while the bounds stay 32 wide.
    const sf::IntRect rect = part->sprite.getTextureRect();
    const float left = static_cast<float>(rect.left);
    const float top = static_cast<float>(rect.top);
    const float right = left + rect.width;
    const float bottom = top + rect.height;
    const sf::Color colour = part->sprite.getColor();
    const sf::Vertex corners[4] = {
        {transform.transformPoint(0, 0), colour, {left, top}},
        {transform.transformPoint(0, bounds.height), colour, {left, bottom}},
        {transform.transformPoint(bounds.width, 0), colour, {right, top}},
        {transform.transformPoint(bounds.width, bounds.height), colour, {right, bottom}},
    };
    for (int index : {0, 1, 2, 2, 1, 3})
        vertices_.append(corners[index]);
}

void SpriteBatch::flush(sf::RenderTarget& target)
{
    if (vertices_.getVertexCount() == 0)
        return;
    sf::RenderStates states(blendMode_);
    states.texture = texture_;
    // Must live until the draw is done, as its destructor unbinds the sampler.
    const SharpSampling sampling(sharp_);
    target.draw(vertices_, states);
    vertices_.clear();
}
