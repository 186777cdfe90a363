#include "actors/Entity.h"

#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/PictureCoverage.h"

#include <algorithm>
#include <cmath>

void Entity::frame()
{
    sprite.setPosition(x, y);
    setSpriteRotation(sprite, rotation);
}

void Entity::draw()
{
    drawShown(*theWindow, sprite);
}

void Entity::onWorldCollision(float newX, float newY, float newVx, float newVy)
{
    x = newX;
    y = newY;
    vx = newVx;
    vy = newVy;
}

void Entity::restAbove(float newX, float newY, float newVx, float newVy, float lift)
{
    resting = true;
    Entity::onWorldCollision(newX, newY - lift, newVx, newVy);
}

void Entity::moveStep()
{
    x += vx;
    y += vy;
    rotation = wrappedRotation(rotation, rotationSpeed);
}

float wrappedRotation(float rotation, float step)
{
    const float sum = rotation + step;
    // Within one turn either way the remainder is the sum itself or the sum less one turn, both
    // exact in floats (the difference of numbers within a factor of two is), so fmod's result.
    if (sum >= 0 && sum < 720)
        return sum < 360 ? sum : sum - 360.0f;
    if (sum < 0 && sum > -360)
        return 360.0f + sum;
    // A sum of exactly -360 comes out as 360; a sprite turned by 360 degrees looks the same.
    return sum < 0 ? 360.0f - std::fmod(-sum, 360.0f) : std::fmod(sum, 360.0f);
}

void CollidableEntity::collide(Entity&) {}

bool overlaps(const CollidableEntity& a, const CollidableEntity& b)
{
    const float left = std::max(a.x + a.boxLeft, b.x + b.boxLeft);
    const float top = std::max(a.y + a.boxTop, b.y + b.boxTop);
    const float right = std::min(a.x + a.boxRight, b.x + b.boxRight);
    const float bottom = std::min(a.y + a.boxBottom, b.y + b.boxBottom);
    return left < right && top < bottom;
}
