/*
 * Builds an enemy from its kind's table row, and on its death may turn that row's drop list into a
 * pick-up.
 */
#include "enemies/MeleeEnemy.h"

#include "actors/Bullets.h"
#include "actors/PowerUps.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "world/World.h"

MeleeEnemy::MeleeEnemy(EnemyKind kind) : row(enemyRow(kind))
{
    applyLook(*this, row.look);
    setupStats();
    hitOffsetY += row.tuning.hitOffsetRaise;
}

void MeleeEnemy::setupStats()
{
    applyTuning(*this, row.tuning);
}

void MeleeEnemy::onKilled(Bullet& bullet)
{
    // A kind without a die leaves here, before the range below would become 0 to -1.
    if (row.drops.sides == 0)
        return;
    const int face = Random::integer(0, row.drops.sides - 1);
    // With two drops and ten sides, faces 0 and 1 leave something.
    if (face >= static_cast<int>(row.drops.drops.size()))
        return;
    auto drop = std::make_unique<TablePowerUp>(row.drops.drops[face]);
    drop->x = x;
    drop->y = y - (boxBottom - boxTop) * 0.5f;
    drop->vx = bullet.vx < 0 ? -0.5f : 0.5f;
    drop->vy = -0.8333333f;
    currentWorld->addPowerUp(std::move(drop));
}
