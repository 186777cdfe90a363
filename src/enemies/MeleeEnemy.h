// The six kinds that fight only in melee. They differ in data (a look row: pictures, sounds,
// box and gore; a tuning row); only BadBrother's drop and GoldenBitter's tint are behaviour.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyTuning.h"

#include <span>

struct EnemyFrameRow {
    int animation;
    const char* picture;
    int duration;  // further frames the picture stays
};

struct EnemyCry {
    const char* sound;
    float lowPitch, highPitch;
};

struct MeleeLook {
    EnemyKind kind;
    std::span<const EnemyCry> woundCries;
    const char* deathSound;
    std::span<const EnemyFrameRow> frames;  // in load order
    float centerY;                          // the feet row of every picture
    float boxLeft, boxTop, boxRight, boxBottom;
    int attackFrame;
    int goreCount;
    std::span<const char* const> gore;
};

// GoldenBitter wears Bitter's row; DarkGuild has none.
const MeleeLook& meleeLook(EnemyKind kind);

// A melee kind made from its rows.
class MeleeEnemy : public Enemy {
public:
    void setupStats() override;

protected:
    explicit MeleeEnemy(EnemyKind kind);
    // Gives the values of another row, as a stronger variant does after its base kind.
    void retune(EnemyKind kind);

    const EnemyTuning* tuning;
};

class BadBrother : public MeleeEnemy {
public:
    BadBrother() : MeleeEnemy(EnemyKind::BadBrother) {}
    // Sometimes leaves a cigar or an ale behind, hopping the way the bullet flew.
    void onKilled(Bullet& bullet) override;
};

class Longmoan : public MeleeEnemy {
public:
    Longmoan() : MeleeEnemy(EnemyKind::Longmoan) {}
};

class Skarvel : public MeleeEnemy {
public:
    Skarvel() : MeleeEnemy(EnemyKind::Skarvel) {}
};

class Bitter : public MeleeEnemy {
public:
    Bitter() : MeleeEnemy(EnemyKind::Bitter) {}
};

// A Bitter tinted yellow, tougher and harder hitting.
class GoldenBitter : public Bitter {
public:
    GoldenBitter();
};

class AmazonGirl : public MeleeEnemy {
public:
    AmazonGirl() : MeleeEnemy(EnemyKind::AmazonGirl) {}
};
