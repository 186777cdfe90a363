// The base of the hero and the enemies: frame animation, facing, gore material and the
// tuning values every fighter has.
#pragma once

#include "actors/Entity.h"

#include "app/Resources.h"

#include <array>
#include <string_view>
#include <vector>

struct AnimationFrame {
    const Picture* image;
    int duration;  // further frames the picture stays after the one that shows it
};
using Animation = std::vector<AnimationFrame>;

class Actor : public CollidableEntity {
public:
    Actor() = default;

    void draw() override;  // sprite, then secondSprite

    // Shows `animation`; newFacing 0 faces left (mirrored), 1 right, 2 keeps the facing.
    void setAnimation(int animation, int newFacing);

    // Loads a picture for the gore burst when the actor dies.
    void addGoreImage(std::string_view path);

    std::vector<const Picture*> goreImages;  // from the image cache
    int goreCount = 19;
    bool inAir = false;
    int facing = 0;  // 0 left, 1 right
    int frameIndex = 0;
    int frameTick = 0;
    int currentAnimation = -1;
    const Animation* currentFrames = nullptr;
    std::array<Animation, 8> animations;
    sf::Sprite secondSprite;
    float centerOverrideX = -1;  // negative: half the picture width
    float centerOverrideY = -1;  // negative: the picture's bottom row

    // Given by every concrete actor's constructor.
    bool canJump = false;
    float health = 0;
    float attackDamage = 0;

private:
    void showFrame();
};
