// Which row an enemy was made from, for tests that check what a level or a spell brought.
#pragma once

#include "enemies/CreditsEnemy.h"
#include "enemies/DarkGuild.h"
#include "enemies/MeleeEnemy.h"

#include <optional>

inline std::optional<EnemyKind> enemyKindOf(const Enemy& enemy)
{
    if (const auto* melee = dynamic_cast<const MeleeEnemy*>(&enemy))
        return melee->row.kind;
    if (dynamic_cast<const DarkGuild*>(&enemy))
        return EnemyKind::DarkGuild;
    if (dynamic_cast<const CreditsEnemy*>(&enemy))
        return EnemyKind::CreditsFigure;
    return std::nullopt;
}
