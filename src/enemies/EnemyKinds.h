// The numbers every enemy kind fights with, one row per kind, given by each kind's setupStats.
#pragma once

class Enemy;

enum class EnemyKind : int { BadBrother, Longmoan, Skarvel, Bitter, GoldenBitter, AmazonGirl, DarkGuild, CreditsFigure };

struct EnemyTuning {
    EnemyKind kind;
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

const EnemyTuning& enemyTuning(EnemyKind kind);

// Gives the row's values to the enemy, scaled by the difficulty factor of this moment.
void applyTuning(Enemy& enemy, const EnemyTuning& tuning);
