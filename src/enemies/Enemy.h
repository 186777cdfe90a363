// The shared behaviour of every hostile actor: notice the hero, walk up, keep a small
// distance, swing, jump now and then, cry when wounded and burst when killed.
#pragma once

#include "actors/Actor.h"
#include "audio/SoundVariations.h"
#include "audio/WeakSound.h"

class Bullet;

enum class EnemyAction : int { Idle = 0, Attack = 1, Jump = 2, Approach = 3, BackOff = 4, Cast = 5 };

// Animation numbers enemies use.
enum EnemyAnimation : int { AnimIdle = 0, AnimWalk = 1, AnimJump = 2, AnimAttack = 3, AnimCast = 7 };

class Enemy : public Actor {
public:
    Enemy();
    ~Enemy() override;

    void frame() override;
    EntityType getType() const override { return EntityType::Enemy; }
    void onWorldCollision(float newX, float newY, float newVx, float newVy) override;
    void collide(Entity& other) override;
    virtual EnemyAction chooseAction();
    // Runs at the end of kill().
    virtual void onKilled(Bullet& bullet);
    // Gives the kind's tuning values; every kind's constructor calls its own.
    virtual void setupStats() = 0;

    // A hit left health above 0: a wound cry, one time in three.
    void hurt();
    // A hit brought health to 0 or below: gore, a kill on the HUD, the death sound.
    void kill(Bullet& bullet);

    bool hitDealt = false;   // this pass of the attack animation has made its hit box
    float moveSpeed = 0;     // walking speed, and the most vx changes in a frame
    float jumpSpeed = 0;     // upward speed at a jump
    float jumpRange = 0;
    float attackRange = 0;
    float sightRange = 0;
    int attackFrame = 0;
    float reach = 0;         // distance kept from the hero; also the hit box's offset
    float hitOffsetY = 0;
    float hitSize = 0;
    WeakSound woundVoice;
    SoundVariations woundSounds;
    const sf::SoundBuffer* deathSound = nullptr;
    bool alerted = false;    // never cleared
    float speedJitter;       // so a group does not walk as one body
    float reachJitter;       // so a group does not stop as one body
    bool blocked = false;    // the last map collision this frame left vx <= 0.0001
    float jumpVx = 0;        // horizontal speed held while airborne after a jump

protected:
    // The melee hit area in front of it, handed to the World.
    void makeHitBox();
};
