// Every enemy kind in one row: where the level files place it, the numbers it fights with,
// how it looks and sounds, what it may leave behind and how it is made.
#pragma once

#include <SFML/Graphics/Color.hpp>

#include <memory>
#include <span>

class Enemy;
enum class PowerUpKind : int;

enum class EnemyKind : int { BadBrother, Longmoan, Skarvel, Bitter, GoldenBitter, AmazonGirl, DarkGuild, CreditsFigure };

struct EnemyTuning {
    bool canJump;
    float jumpRange;
    float sightRange;
    float moveSpeed;       // times the difficulty factor
    float jumpSpeed;
    float health;          // times the difficulty factor
    float attackDamage;    // times the difficulty factor
    float reach;           // also the attack range
    float hitSize;
    float hitOffsetY;      // as setupStats gives it
    float hitOffsetRaise;  // added by the kind's constructor after setupStats
};

struct EnemyFrameRow {
    int animation;
    const char* picture;
    int duration;  // further frames the picture stays
};

struct EnemyCry {
    const char* sound;
    float lowPitch, highPitch;
};

struct EnemyLook {
    std::span<const EnemyCry> woundCries;
    const char* deathSound;
    std::span<const EnemyFrameRow> frames;  // in load order
    float centerY;                          // the feet row of every picture
    float boxLeft, boxTop, boxRight, boxBottom;
    int attackFrame;
    int goreCount;
    std::span<const char* const> gore;
    sf::Color tint;                         // of the body only, not of its gore
};

// On death a die of `sides` faces is cast; face n below the list's length leaves drops[n].
struct EnemyDrops {
    std::span<const PowerUpKind> drops;
    int sides;
};

struct EnemyRow {
    EnemyKind kind;
    int what;  // its number in the level files, or -1 when no level places it
    EnemyTuning tuning;
    EnemyLook look;  // the credits figures wear their portraits instead
    EnemyDrops drops;
    std::unique_ptr<Enemy> (*make)(EnemyKind kind);  // null: only made by its own level's set-up
};

const EnemyRow& enemyRow(EnemyKind kind);

// The row of the kind a level file places as `what`, or null.
const EnemyRow* placedEnemyRow(int what);

// Gives the row's values to the enemy, scaled by the difficulty factor of this moment.
void applyTuning(Enemy& enemy, const EnemyTuning& tuning);

// Loads the look's pictures and sounds through the caches and gives the enemy its box and gore.
void applyLook(Enemy& enemy, const EnemyLook& look);
