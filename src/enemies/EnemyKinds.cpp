#include "enemies/EnemyTuning.h"

#include "app/Globals.h"
#include "enemies/Enemy.h"

namespace {

// The enemy tuning of setupStats. Speeds in px per frame, distances in px.
// jump: canJump; jumpR: jumpRange; sight: sightRange; move: moveSpeed (x f); jumpV: jumpSpeed;
// health, damage: health and attackDamage (x f); reach: reach and attackRange; hit: hitSize;
// hitY: hitOffsetY from setupStats; raise: what the constructor adds to hitOffsetY afterwards.
// kind                        jump   jumpR  sight  move        jumpV       health  damage  reach  hit    hitY    raise
const EnemyTuning tuningTable[] = {
    {EnemyKind::BadBrother,    false, 100,   450,   2.3333333f, 1.6666666f, 240,    82,     55,    22,    -47,    14},
    {EnemyKind::Longmoan,      true,  100,   450,   3,          1.6666666f, 60,     40,     34,    13,    -47,    14},
    {EnemyKind::Skarvel,       true,  400,   450,   5.8333335f, 7.5f,       36,     32,     32,    15,    -31,    3},
    {EnemyKind::Bitter,        false, 100,   450,   1.6666666f, 1.6666666f, 640,    100,    68,    38,    -63,    9},
    {EnemyKind::GoldenBitter,  false, 100,   450,   1.6666666f, 1.6666666f, 1320,   180,    68,    38,    -63,    9},
    {EnemyKind::AmazonGirl,    true,  550,   450,   7.5f,       9.166667f,  46,     45,     29,    37.5f, -46,    8},
    {EnemyKind::DarkGuild,     false, 100,   450,   2.5f,       1.6666666f, 38400,  4000,   15.5f, 125,   -85.5f, 9},
    // Never decides anything but standing still: only its health matters.
    {EnemyKind::CreditsFigure, true,  400,   450,   5.8333335f, 7.5f,       200,    40,     32,    15,    -31,    0},
};

}  // namespace

const EnemyTuning& enemyTuning(EnemyKind kind)
{
    return tuningTable[static_cast<int>(kind)];
}

void applyTuning(Enemy& enemy, const EnemyTuning& tuning)
{
    const float f = difficultyFactor;
    enemy.canJump = tuning.canJump;
    enemy.jumpRange = tuning.jumpRange;
    enemy.sightRange = tuning.sightRange;
    enemy.moveSpeed = tuning.moveSpeed * f;
    enemy.jumpSpeed = tuning.jumpSpeed;
    enemy.health = tuning.health * f;
    enemy.attackDamage = tuning.attackDamage * f;
    enemy.reach = tuning.reach;
    enemy.attackRange = tuning.reach;
    enemy.hitSize = tuning.hitSize;
    enemy.hitOffsetY = tuning.hitOffsetY;
}
