/*
 * Gives shots their velocity, ageing and effect on what they hit. A constructor turns two points
 * into a velocity and a hit box, frame() then grows, fades and finally ends the shot, and the
 * collision methods deal damage or react to the map. TableBullet takes its numbers from a table
 * indexed by kind, while EnemyBullet gets them as arguments. Ending a shot only sets dead, and the
 * velocity is not added to the position here.
 */
#include "actors/Bullets.h"

#include "actors/KindTable.h"
#include "actors/Player.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "enemies/Enemy.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

int sign(float value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

const Picture& emptyPicture()
{
    return blankPicture();
}

}  // namespace

// Quadratic growth that reaches full size at age 6: age 3 gives 0.25, and ages 0 and 1 are held at
// 0.05.
float bulletGrowIn(int age)
{
    return std::max(static_cast<float>(age * age) / 36.0f, 0.05f);
}

// Meant for 0 to 6 frames left: 6 gives 255, 3 gives 127, 0 gives 0. Larger values would not fit
// the byte, so the caller tests first.
sf::Uint8 bulletFadeOut(int lifetime)
{
    return static_cast<sf::Uint8>(static_cast<float>(lifetime) / 6.0f * 255.0f);
}

// Rounds up, so a part of a frame counts as a whole one: 0.51 s is 30.6 frames and becomes 31.
int framesFromSeconds(float seconds)
{
    return static_cast<int>(std::ceil(seconds * 60.0f));
}

Bullet::Bullet(sf::Vector2f from, sf::Vector2f to, const Picture& image, float speed, float damage, int lifetime)
    : lifetime(lifetime), damage(damage)
{
    const sf::Vector2f d = to - from;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    // Equal points have no direction; skipping them avoids a division by zero. Otherwise (0, 0) to
    // (3, 4) at speed 10 gives a velocity of (6, 8).
    if (lengthSquared > 0) {
        const float length = std::sqrt(lengthSquared);
        vx = d.x / length * speed;
        vy = d.y / length * speed;
    }
    x = from.x;
    y = from.y;
    const sf::Vector2u size = image.size();
    boxLeft = -0.4f * size.x;
    boxTop = -0.4f * size.y;
    boxRight = 0.4f * size.x;
    boxBottom = 0.4f * size.y;
    showCentred(sprite, image);
}

void Bullet::frame()
{
    if (dead)
        return;
    // Tests before it decrements, so a lifetime of 2 gives two live calls and the third marks the
    // shot dead.
    if (lifetime-- == 0) {
        dead = true;
    } else {
        if (age <= 6) {
            const float scale = bulletGrowIn(age);
            sprite.setScale(scale, scale);
        }
        // Lifetime is already decremented here, so the last live frame is fully transparent.
        if (lifetime <= 6) {
            sf::Color colour = sprite.getColor();
            colour.a = bulletFadeOut(lifetime);
            sprite.setColor(colour);
        }
    }
    ++age;
    sprite.setPosition(x, y);
    setSpriteRotation(sprite, rotation);
}

void Bullet::onWorldCollision(float, float, float, float)
{
    dead = true;
}

void Bullet::collide(Entity& other)
{
    if (dead)
        return;
    if (other.getType() == EntityType::Enemy && (hurts & HurtsEnemies)) {
        auto& enemy = static_cast<Enemy&>(other);
        enemy.health -= damage;
        currentWorld->stats().damageDealt += damage;
        if (dieOnHit)
            dead = true;
        currentWorld->stats().hits += 1;
        if (enemy.health <= 0)
            enemy.kill(*this);
        else
            enemy.hurt();
    } else if (other.getType() == EntityType::Player && (hurts & HurtsPlayer)) {
        if (dieOnHit)
            dead = true;
        static_cast<Player&>(other).takeDamage(damage);
    }
}

namespace {

// kind                    picture                            speed          damage  life  spin            lift
constexpr BulletStats bulletTable[] = {
    {BulletKind::Plasma,     "./images/bullets/plasma.png",     50.0f / 3.0f,  75,     25,   -40.0f / 3.0f,  0},
    {BulletKind::FireBall,   "./images/bullets/fireball.png",   6.25f,         175,    32,   -40.0f / 3.0f,  -1.0f / 600.0f},
    {BulletKind::Smoke,      "./images/bullets/smoke.png",      100.0f / 3.0f, 875,    12,   0,              0},
    {BulletKind::CannonBall, "./images/bullets/cannonball.png", 10,            1000,   60,   -5.0f / 3.0f,   0},
};

static_assert(rowsInKindOrder(bulletTable), "bullet rows must be in the order of BulletKind");

}  // namespace

// The kind's value is the row index, which is why the row order is asserted above.
const BulletStats& bulletStats(BulletKind kind)
{
    return bulletTable[static_cast<std::size_t>(kind)];
}

TableBullet::TableBullet(BulletKind kind, sf::Vector2f from, sf::Vector2f to)
    : TableBullet(kind, from, to, loadImage(bulletStats(kind).picture))
{
}

TableBullet::TableBullet(BulletKind kind, sf::Vector2f from, sf::Vector2f to, const Picture& picture)
    : Bullet(from, to, picture, bulletStats(kind).speed, bulletStats(kind).damage, bulletStats(kind).lifetime),
      stats(bulletStats(kind))
{
    rotationSpeed = stats.spin;
}

void TableBullet::frame()
{
    // Only a lifted shot touches vy, so the others keep the exact speed they were given.
    if (stats.lift != 0) {
        // The lift itself accumulates, so the upward pull strengthens: starting from zero, a
        // fireball's vy has changed by about -0.09 after 10 frames and -0.88 after 32.
        lift += stats.lift;
        vy += lift;
    }
    Bullet::frame();
}

namespace {

const Picture& smokePicture(int segment)
{
    return loadImage(segment == 0 ? bulletStats(BulletKind::Smoke).picture : "./images/nothing.png");
}

// Half the side of each segment's hit square.
float smokeHalfSize(int segment)
{
    switch (segment) {
    case 0:
    case 1:
        return 13;
    case 2:
        return 30;
    case 3:
        return 50;
    default:
        throw std::runtime_error("FATAL ERROR: \"Invalid BulletSmoke Segment\"");
    }
}

}  // namespace

// The clamp only chooses the picture: segment 0 is the visible, harmless one, and 1 to 3 carry the
// damage. The unclamped number goes to smokeHalfSize(), which throws for anything outside 0 to 3.
BulletSmoke::BulletSmoke(int segment, sf::Vector2f from, sf::Vector2f to)
    : TableBullet(BulletKind::Smoke, from, to, smokePicture(std::clamp(segment, 0, 1)))
{
    const float half = smokeHalfSize(segment);
    resting = true;
    if (segment == 0) {
        sprite.setOrigin(10, 64);
        // Screen y grows downwards, so it is negated: a shot to the right gives 0 degrees, one
        // straight up 90.
        rotation = static_cast<float>(std::atan2(-(to.y - from.y), to.x - from.x) * 180.0 / M_PI);
        harmless = true;
    }
    boxLeft = -half;
    boxTop = -half;
    boxRight = half;
    boxBottom = half;
}

void BulletSmoke::collide(Entity& other)
{
    if (!harmless)
        Bullet::collide(other);
}

BulletCannonBall::BulletCannonBall(sf::Vector2f from, sf::Vector2f to) : TableBullet(BulletKind::CannonBall, from, to) {}

void BulletCannonBall::frame()
{
    if (hitCooldown > 0)
        --hitCooldown;
    // Gravity: 60 frames add 10 to the downward speed.
    vy += 1.0f / 6.0f;
    Bullet::frame();
}

void BulletCannonBall::collide(Entity& other)
{
    // A ball rolling slower than 5/3 px per frame hurts nobody; a fast one is never used up.
    if (vx * vx + vy * vy > 2.7777777f && hitCooldown == 0) {
        // One cooldown serves all targets, and it starts before Bullet::collide() checks whether
        // this one can be hurt.
        hitCooldown = 6;
        Bullet::collide(other);
        dead = false;
    }
}

// Unlike the base version, the ball survives the map and takes over the corrected position and
// vertical speed. Its own vx is kept, because the rebound needs the speed from before the impact.
void BulletCannonBall::onWorldCollision(float newX, float newY, float newVx, float newVy)
{
    x = newX;
    y = newY;
    vy = newVy;
    const float slowest = 5.0f / 6.0f;
    // Friction turns 10 into 9.5 and a rebound turns it into -5. Neither goes below 5/6, and a
    // ball already that slow keeps its vx.
    if (std::fabs(vx) > slowest) {
        if (vy < 0.0001f)
            vx = sign(vx) * std::max(0.95f * std::fabs(vx), slowest);  // rolling friction
        else if (newVx < 0.0001f)
            vx = -sign(vx) * std::max(0.5f * std::fabs(vx), slowest);  // rebound
    }
}

EnemyBullet::EnemyBullet(sf::Vector2f from, sf::Vector2f to, const Picture& image, float speed, float damage,
                         int lifetime)
    : Bullet(from, to, image, speed, damage, lifetime)
{
    hurts = HurtsPlayer;
}

// With diesOnMap off the corrected values are ignored too, so the map neither stops nor moves the
// shot.
void EnemyBullet::onWorldCollision(float newX, float newY, float newVx, float newVy)
{
    if (diesOnMap)
        Bullet::onWorldCollision(newX, newY, newVx, newVy);
}

// An invisible blow that lasts two live frames. The box comes from size, centred on the position,
// and replaces the one Bullet derived from the blank picture.
EnemyHit::EnemyHit(sf::Vector2f from, sf::Vector2f to, float speed, float damage, sf::Vector2f size)
    : EnemyBullet(from, to, emptyPicture(), speed, damage, 2)
{
    boxLeft = -size.x / 2;
    boxTop = -size.y / 2;
    boxRight = size.x / 2;
    boxBottom = size.y / 2;
    diesOnMap = false;
    resting = true;
}
