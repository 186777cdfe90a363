/*
 * Records how the hero's sprites looked on each frame of a run and redraws them later as a tinted
 * ghost. Adding appends one pose per call, and drawing looks a pose up by frame number, fading the
 * last one out once the track ends.
 */
#include "app/records/GhostTrack.h"

#include "actors/Player.h"
#include "app/PictureCoverage.h"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

namespace {

// Translucent and a little cold, so it never passes for the live hero.
constexpr std::uint8_t ghostAlpha = 135;
const sf::Color ghostTint(170, 215, 255);

}  // namespace

void GhostTrack::add(const Player& hero)
{
    // Appended before the check below, so a frame without a visible hero still takes its place and
    // later poses keep their frame numbers.
    Pose& pose = poses_.emplace_back();
    if (hero.hidden || hero.dead || hero.health <= 0)
        return;
    const sf::Sprite* order[3] = {&hero.sprite, &hero.secondSprite, &hero.gunSprite};
    // Moves the gun to the front of the order, so it is drawn first, beneath both body sprites.
    if (hero.aimingBackwards())
        std::rotate(order, order + 2, order + 3);
    for (const sf::Sprite* sprite : order) {
        if (!sprite->getTexture())
            continue;
        Part& part = pose.parts[pose.count++];
        // Only the pointer is kept, so the texture must outlive the track.
        part.texture = sprite->getTexture();
        part.rect = sprite->getTextureRect();
        part.position = sprite->getPosition();
        part.origin = sprite->getOrigin();
        part.scale = sprite->getScale();
        part.rotation = sprite->getRotation();
    }
}

std::uint8_t GhostTrack::alphaAt(std::uint32_t frame) const
{
    if (poses_.empty())
        return 0;
    if (frame <= frames())
        return ghostAlpha;
    const std::uint32_t past = frame - frames();
    if (past >= fadeFrames)
        return 0;
    // Multiplies before dividing to keep integer precision: halfway through the fade, 135 becomes
    // 67.
    return static_cast<std::uint8_t>(ghostAlpha * (fadeFrames - past) / fadeFrames);
}

void GhostTrack::draw(sf::RenderTarget& target, std::uint32_t frame) const
{
    const std::uint8_t alpha = alphaAt(frame);
    if (alpha == 0 || frame == 0)
        return;
    // Frames count from 1, so frame 1 draws the first pose.
    const Pose& pose = poses_[std::min(frame, frames()) - 1];
    sf::Sprite sprite;
    sprite.setColor(sf::Color(ghostTint.r, ghostTint.g, ghostTint.b, alpha));
    for (std::uint8_t i = 0; i < pose.count; ++i) {
        const Part& part = pose.parts[i];
        sprite.setTexture(*part.texture);
        sprite.setTextureRect(part.rect);
        sprite.setOrigin(part.origin);
        sprite.setPosition(part.position);
        sprite.setScale(part.scale);
        sprite.setRotation(part.rotation);
        drawShown(target, sprite);
    }
}
