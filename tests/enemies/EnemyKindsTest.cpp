#include "enemies/EnemyKinds.h"

#include "actors/KindTable.h"
#include "map/Catalogue.h"

#include <gtest/gtest.h>

TEST(EnemyKinds, RowsStandInTheOrderOfTheirKindAndThePlacedOnesAreCatalogueEnemies)
{
    EXPECT_TRUE(rowsInKindOrder(enemyRows()));
    EXPECT_EQ(enemyRows().size(), static_cast<std::size_t>(EnemyKind::CreditsFigure) + 1);
    for (const EnemyRow& row : enemyRows()) {
        SCOPED_TRACE(static_cast<int>(row.kind));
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
