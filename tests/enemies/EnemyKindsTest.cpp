/*
 * Checks that the enemy table and the map catalogue agree in both directions: from a kind to its
 * row, and from a catalogue number back to that same row.
 */
#include "enemies/EnemyKinds.h"

#include "map/Catalogue.h"

#include <gtest/gtest.h>

TEST(EnemyKinds, ThePlacedRowsAreCatalogueEnemies)
{
    // The loop ends at CreditsFigure, so a kind numbered above it would go unchecked.
    for (int kind = 0; kind <= static_cast<int>(EnemyKind::CreditsFigure); ++kind) {
        SCOPED_TRACE(kind);
        const EnemyRow& row = enemyRow(static_cast<EnemyKind>(kind));
        EXPECT_EQ(row.kind, static_cast<EnemyKind>(kind));
        if (row.what == -1)
            continue;
        const CatalogueEntry* entry = catalogueEntry(row.what);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role, PlacedRole::Enemy);
        EXPECT_NE(row.make, nullptr);
        EXPECT_EQ(placedEnemyRow(row.what), &row);
    }
    EXPECT_EQ(placedEnemyRow(-1), nullptr);
    EXPECT_EQ(placedEnemyRow(WhatCigars), nullptr);
}
