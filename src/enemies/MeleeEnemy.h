// An enemy that fights only in melee, made from its kind's row: every kind but the boss and
// the credits figures.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"

class MeleeEnemy : public Enemy {
public:
    explicit MeleeEnemy(EnemyKind kind);

    void setupStats() override;
    // Sometimes leaves a pick-up of its row behind, hopping the way the bullet flew.
    void onKilled(Bullet& bullet) override;

    const EnemyRow& row;
};
