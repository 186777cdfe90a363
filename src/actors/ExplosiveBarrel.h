// A barrel that any bullet blows up into a cluster of explosions.
#pragma once

#include "actors/Entity.h"

class ExplosiveBarrel : public CollidableEntity {
public:
    // (x, y) is the middle of the picture.
    ExplosiveBarrel(float x, float y);

    EntityType getType() const override { return EntityType::ExplosiveBarrel; }
    bool drawsSpriteAlone() const override { return true; }
    void onWorldCollision(float newX, float newY, float newVx, float newVy) override;
    void collide(Entity& other) override;
};
