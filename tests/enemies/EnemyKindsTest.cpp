#include "enemies/EnemyKinds.h"

#include "map/Catalogue.h"

#include <gtest/gtest.h>

TEST(EnemyKinds, RowsStandInTheOrderOfTheirKindAndThePlacedOnesAreCatalogueEnemies)
{
    std::size_t index = 0;
    for (const EnemyRow& row : enemyRows()) {
        SCOPED_TRACE(index);
        EXPECT_EQ(row.kind, static_cast<EnemyKind>(index));
        ++index;
        if (row.what == -1)
            continue;
        const CatalogueEntry* entry = catalogueEntry(row.what);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role, PlacedRole::Enemy);
        EXPECT_NE(row.make, nullptr);
        EXPECT_EQ(placedEnemyRow(row.what), &row);
    }
    EXPECT_EQ(index, static_cast<std::size_t>(EnemyKind::CreditsFigure) + 1);
    EXPECT_EQ(placedEnemyRow(-1), nullptr);
    EXPECT_EQ(placedEnemyRow(WhatCigars), nullptr);
}
