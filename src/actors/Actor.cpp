/*
 * Steps an actor's frame animation and keeps its main sprite in line with it: setAnimation() picks
 * the frame and the facing, showFrame() puts that frame's picture and origin on the sprite, and
 * draw() shows the result.
 */
#include "actors/Actor.h"

#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/PictureAtlas.h"
#include "app/PictureCoverage.h"
#include "app/Resources.h"

void Actor::draw()
{
    drawShown(*theWindow, sprite);
    drawShown(*theWindow, secondSprite);
}

void Actor::setAnimation(int animation, int newFacing)
{
    if (animation != currentAnimation) {
        currentAnimation = animation;
        currentFrames = &animations[animation];
        frameIndex = 0;
        frameTick = 0;
        showFrame();
    } else if (!currentFrames->empty()) {
        ++frameTick;
        // The strict comparison gives a picture duration + 1 calls: with a duration of 3 it is
        // replaced on the fourth repeat call.
        if ((*currentFrames)[frameIndex].duration < frameTick) {
            frameIndex = (frameIndex + 1) % static_cast<int>(currentFrames->size());
            frameTick = 0;
            showFrame();
        }
    }
    if (newFacing != 2)
        facing = newFacing;
    setMirrored(sprite, facing == 0);
}

void Actor::showFrame()
{
    // An empty animation leaves the previous picture and origin in place.
    if (currentFrames->empty())
        return;
    const Picture& image = *(*currentFrames)[frameIndex].image;
    const sf::Vector2u size = image.size();
    showPicture(sprite, image);
    sprite.setOrigin(centerOverrideX >= 0 ? centerOverrideX : size.x * 0.5f,
                     centerOverrideY >= 0 ? centerOverrideY : static_cast<float>(size.y));
}

void Actor::addGoreImage(std::string_view path)
{
    goreImages.push_back(&loadImage(path));
    particleAtlas().place(*goreImages.back());
}
