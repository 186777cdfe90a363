/*
 * Turns one decision per frame into an animation, a wanted horizontal speed and, at the right
 * picture of a swing, a hit box. frame() asks chooseAction, which a kind may override, then eases
 * vx towards the wanted speed. The decision reads inAir and blocked, which onWorldCollision sets,
 * so collisions from one frame steer the next. Once alerted, an enemy stays so, whether sight or a
 * bullet woke it. hurt() and kill() answer hits from outside this cycle.
 */
#include "enemies/Enemy.h"

#include "actors/Bullets.h"
#include "actors/Particles.h"
#include "actors/Player.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "audio/WeakSound.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

// Both are drawn once and kept for life. speedJitter can only slow: a moveSpeed of 3 walks at
// about 2.92 to 3.
Enemy::Enemy()
    : speedJitter(Random::real(-0.083333336f, 0.0f)), reachJitter(2.0f * Random::integer(-2, 2))
{
}

Enemy::~Enemy() = default;

void Enemy::onWorldCollision(float newX, float newY, float newVx, float newVy)
{
    Entity::onWorldCollision(newX, newY, newVx, newVy);
    // Both comparisons are signed: an upward vy lands too, any leftward vx blocks.
    if (vy <= 0.0001f)
        inAir = false;
    if (vx <= 0.0001f)
        blocked = true;
}

void Enemy::collide(Entity& other)
{
    if (isBullet(other.getType()))
        alerted = true;
}

EnemyAction Enemy::chooseAction()
{
    const Player* player = currentWorld->getPlayer();
    if (!player)
        return EnemyAction::Idle;
    const float dx = std::fabs(x - player->x);
    const float dy = std::fabs(y - player->y);
    // The sight area is twice as wide as high: a sightRange of 450 reaches 450 px sideways but 225
    // px up or down.
    if (dx <= sightRange && dy <= sightRange * 0.5f)
        alerted = true;
    if (!alerted)
        return EnemyAction::Idle;
    if (dx <= attackRange + reachJitter) {
        // With reach and attackRange both 55 and reachJitter 2, it backs off below 56.5 px,
        // attacks from there to 57 and approaches beyond.
        if (dy <= attackRange)
            return dx < reach + reachJitter - 0.5f ? EnemyAction::BackOff : EnemyAction::Attack;
        if (inAir)
            return EnemyAction::Approach;
        if (canJump && Random::integer(0, 60) == 0)
            return EnemyAction::Jump;
    }
    if (!inAir) {
        if (canJump && dx <= jumpRange && dy <= jumpRange && dx > 2 * attackRange && Random::integer(0, 60) == 0)
            return EnemyAction::Jump;
        if (canJump && blocked && Random::integer(0, 60) == 0)
            return EnemyAction::Jump;
        if (dy >= 30 && dx <= moveSpeed)
            return EnemyAction::Idle;  // the hero is right above or below: wait
    }
    return EnemyAction::Approach;
}

void Enemy::frame()
{
    // Catches a fall that began without a jump, such as a walk off an edge.
    if (vy > 0)
        inAir = true;
    const EnemyAction action = chooseAction();
    float target = 0;
    const Player* player = currentWorld->getPlayer();
    if (!player || action == EnemyAction::Idle) {
        setAnimation(AnimIdle, 2);
    } else if (action == EnemyAction::Cast) {
        setAnimation(AnimCast, 2);
    } else {
        const float dx = std::fabs(x - player->x);
        const int toward = x <= player->x ? 1 : 0;
        const float speed = speedJitter + moveSpeed;
        const float gap = dx - (reachJitter + reach);
        // Closing in never oversteps the kept distance. A negative gap has no such limit: at -20
        // it asks for 20 px backwards, and only the easing of vx below holds that down.
        float step = std::min(gap, speed);
        if (step >= 0 && step < 0.1f)
            step = 0.1f;
        if (step < 0 && step > -0.1f)
            step = -0.1f;
        switch (action) {
        case EnemyAction::Attack:
            setAnimation(AnimAttack, toward);
            break;
        case EnemyAction::Jump:
            if (!inAir) {
                vy = -jumpSpeed;
                // Set by hand, as the test at the top of frame() sees only downward speed.
                inAir = true;
                const float flight = 2 * jumpSpeed / gravity;  // frames until back at this height under the World's gravity
                // Aims to land at the hero's x, no faster than it walks: dx 60 over a flight of 30
                // frames gives 2 px per frame.
                jumpVx = speed * std::min((dx / speed) / flight, 1.0f);
                if (toward == 0)
                    jumpVx = -jumpVx;
                setAnimation(AnimJump, toward);
            }
            break;
        case EnemyAction::Approach:
            if (inAir) {
                target = jumpVx;
            } else {
                // Having landed from a jump, it keeps its jump picture while it walks.
                if (currentAnimation == AnimJump)
                    setAnimation(AnimJump, 2);
                else
                    setAnimation(AnimWalk, toward);
                target = toward == 1 ? step : -step;
            }
            break;
        case EnemyAction::BackOff:
            target = toward == 1 ? step : -step;
            setAnimation(AnimAttack, toward);
            break;
        default:
            break;
        }
    }

    if (!dead && currentAnimation == AnimAttack) {
        if (frameIndex == attackFrame) {
            // The striking picture stays up for several frames; hitDealt keeps that to one hit box
            // until another attack picture shows. BackOff swings too, so it also strikes.
            if (!hitDealt) {
                hitDealt = true;
                makeHitBox();
            }
        } else {
            hitDealt = false;
        }
    }

    // With moveSpeed 2.5, going from vx 2.5 to a target of -2 takes two frames: 0, then -2.
    vx = target <= vx ? std::max(target, vx - moveSpeed) : std::min(target, vx + moveSpeed);
    // Cleared only after chooseAction has read it; clearing it sooner would end the jumps over
    // obstacles.
    blocked = false;
    setMirrored(secondSprite, facing == 0);
    sprite.setPosition(x, y);
    setSpriteRotation(sprite, rotation);
}

void Enemy::makeHitBox()
{
    const float hx = facing == 0 ? x - reach : x + reach;
    const float hy = y + hitOffsetY;
    const sf::Vector2f aim(facing == 0 ? hx - 40 : hx + 40, hy - 10);
    currentWorld->addBullet(
        std::make_unique<EnemyHit>(sf::Vector2f(hx, hy), aim, 3 * hitSize, attackDamage, sf::Vector2f(hitSize, hitSize)));
}

void Enemy::hurt()
{
    if (SoundRandom::integer(0, 2) != 0)
        return;
    woundVoice.stop();
    woundVoice.x = x;
    woundVoice.y = y;
    woundVoice.z = 0;
    woundVoice.update();
    woundSounds.applyTo(woundVoice);
    woundVoice.play();
}

void Enemy::kill(Bullet& bullet)
{
    woundVoice.stop();
    // The burst starts half the box's height above the feet: a box from -75 to 9 gives 42 px.
    goreBurst(*this, x, y - (boxBottom - boxTop) * 0.5f, bullet.vx * 0.125f, bullet.vy * 0.125f - 1.6666666f, -1);
    currentWorld->countKill();
    dead = true;
    if (deathSound)
        currentWorld->adoptSound(playSoundAt(*this, *deathSound, SoundRandom::real(0.9f, 1.1f)));
    // Comes last, so an override finds the enemy dead and the kill counted.
    onKilled(bullet);
}

void Enemy::onKilled(Bullet&) {}
