// Every damaging projectile and hit area: the hero's shots, the enemies' shots and melee hits.
#pragma once

#include "actors/Entity.h"
#include "app/Resources.h"

#include <SFML/System/Vector2.hpp>

// Whom a bullet hurts (bit set).
enum HurtsBits : int {
    HurtsPlayer = 1,   // an enemy's bullet; it keeps its own velocity when added to the World
    HurtsEnemies = 2,
};

class Bullet : public CollidableEntity {
public:
    // Flies from `from` towards `to` at `speed`; the box is the middle 80% of the picture.
    Bullet(sf::Vector2f from, sf::Vector2f to, const Picture& image, float speed, float damage, int lifetime);

    void frame() override;
    EntityType getType() const override { return EntityType::Bullet; }
    bool drawsSpriteAlone() const override { return true; }
    void onWorldCollision(float newX, float newY, float newVx, float newVy) override;
    void collide(Entity& other) override;

    int lifetime;     // frames; the bullet dies when this is decreased from 0
    int age = 0;      // frames lived
    float damage;
    bool dieOnHit = true;
    int hurts = HurtsEnemies;
};

// The hero's shots, one row each.
enum class BulletKind : int { Plasma, FireBall, Smoke, CannonBall };

struct BulletStats {
    BulletKind kind;
    const char* picture;
    float speed;     // px per frame
    float damage;
    int lifetime;    // frames
    float spin;      // degrees per frame
    float lift;      // added to the upward pull every frame, so a lifted shot rises ever faster
};

const BulletStats& bulletStats(BulletKind kind);

// A shot that is nothing but its row.
class TableBullet : public Bullet {
public:
    TableBullet(BulletKind kind, sf::Vector2f from, sf::Vector2f to);
    void frame() override;

    float lift = 0;  // the upward pull of this frame
    const BulletStats& stats;

protected:
    // For the kinds that show another picture than their row's.
    TableBullet(BulletKind kind, sf::Vector2f from, sf::Vector2f to, const Picture& picture);
};

class BulletSmoke : public TableBullet {
public:
    // Segment 0 is the visible, harmless plume; 1 to 3 are invisible hit squares.
    BulletSmoke(int segment, sf::Vector2f from, sf::Vector2f to);
    void collide(Entity& other) override;

    bool harmless = false;
};

class BulletCannonBall : public TableBullet {
public:
    BulletCannonBall(sf::Vector2f from, sf::Vector2f to);
    void frame() override;
    void collide(Entity& other) override;
    void onWorldCollision(float newX, float newY, float newVx, float newVy) override;

    int hitCooldown = 0;  // frames before the ball may hurt again
};

class EnemyBullet : public Bullet {
public:
    EnemyBullet(sf::Vector2f from, sf::Vector2f to, const Picture& image, float speed, float damage, int lifetime);
    void onWorldCollision(float newX, float newY, float newVx, float newVy) override;

    bool diesOnMap = true;
};

// An invisible melee hit area that lasts two frames where it was made.
class EnemyHit : public EnemyBullet {
public:
    EnemyHit(sf::Vector2f from, sf::Vector2f to, float speed, float damage, sf::Vector2f size);
};

// The sprite scale of the grow-in at `age`, and the alpha of the fade-out at `lifetime`.
float bulletGrowIn(int age);
sf::Uint8 bulletFadeOut(int lifetime);

// Frames from seconds, raised to the next whole number.
int framesFromSeconds(float seconds);
