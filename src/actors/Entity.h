// Everything that lives in a level: a positioned, moving sprite with two lifecycle flags,
// and the collidable kind that carries a box and meets other entities.
#pragma once

#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>

enum class EntityType : int {
    Particle = 0,  // also gore and floating texts
    Player = 1,
    Enemy = 2,
    PowerUp = 3,
    Bullet = 4,  // every projectile and melee hit area
    Explosion = 5,
    ExplosiveBarrel = 6,
};

// Explosions are bullets too: they hurt, set barrels off and alert whoever they touch.
inline bool isBullet(EntityType type)
{
    return type == EntityType::Bullet || type == EntityType::Explosion;
}

class Entity {
public:
    Entity() = default;
    virtual ~Entity() = default;

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Called once per frame by the World after movement and map collision.
    virtual void frame();
    virtual void draw();
    // Whether draw() draws `sprite` and nothing else, so the World may draw that sprite itself,
    // gathered with its neighbours in the list. Kinds say so; one that overrides draw() again says no.
    virtual bool drawsSpriteAlone() const { return false; }
    // Brings `sprite` up to date just before the World draws the entity; for kinds whose frame()
    // leaves that to drawing, as most of them are never on screen.
    virtual void placeSprite() {}
    virtual EntityType getType() const = 0;
    // The corrected position and velocity after the map stopped the entity.
    virtual void onWorldCollision(float newX, float newY, float newVx, float newVy);

    // Stops for good where the map put it, `lift` pixels higher (for things that hang or stand).
    void restAbove(float newX, float newY, float newVx, float newVy, float lift);

    // The World's move step for entities that are not resting.
    void moveStep();

    float x = 0, y = 0;
    float vx = 0, vy = 0;       // pixels per frame, positive vy points down
    float rotation = 0;         // degrees in [0, 360)
    float rotationSpeed = 0;    // degrees per frame
    // The flags beside the numbers: the World's pass over a list reads them all from one line.
    bool resting = false;       // neither gravity nor movement while set
    bool dead = false;          // deleted by the World at its next pass over the list
    // Frames a kind counts in frame() here beside the numbers, rather than among its own fields
    // past the sprite, so that its walk reads one line (a particle works out what its frames did
    // to its sprite when it is drawn).
    std::uint32_t steps = 0;
    sf::Sprite sprite;
};

class CollidableEntity : public Entity {
public:
    // Called by the World's pairwise passes when the two boxes overlap.
    virtual void collide(Entity& other);

    // Box offsets from (x, y).
    float boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
};

// The boxes intersect with positive area; boxes that only touch do not overlap.
bool overlaps(const CollidableEntity& a, const CollidableEntity& b);

// Rotation plus a step, wrapped into [0, 360) the way the move step does it.
float wrappedRotation(float rotation, float step);
