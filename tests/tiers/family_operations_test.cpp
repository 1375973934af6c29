/*
 * Tests saving and deleting families directly on the data module, without a window. Each test
 * writes through saveFamily or the database helper, then reads the table back to compare what was
 * stored.
 */
#include "tests/support/test_database.h"
#include "tiers/family_operations.h"

#include <gtest/gtest.h>

namespace {

// Ordered by key, so that values[0] is the family saved first as long as keys grow.
fb::Rows families(TestDatabase& db) {
    return db.connection().query("SELECT CLE_FAMILLE_TIERS, COD_FAMI, NOM_FAMILLE_TIERS FROM FAMILLE_TIERS "
                                 "ORDER BY CLE_FAMILLE_TIERS");
}

TEST(FamilyOperations, NewAndRenamedFamiliesAreStoredUpperCase) {
    TestDatabase db;
    saveFamily(db.dm(), std::nullopt, "gr", "gros clients");
    saveFamily(db.dm(), std::nullopt, "", "");
    fb::Rows rows = families(db);
    ASSERT_EQ(rows.values.size(), 2u);
    EXPECT_EQ(rows.values[0][1].toString(), "GR");
    EXPECT_EQ(rows.values[0][2].toString(), "GROS CLIENTS");
    EXPECT_EQ(rows.values[1][1].toString(), "");
    const int key = rows.values[0][0].toInt();
    // With a key the family is rewritten, so the count stays at two; the accented letter must be
    // raised to upper case as well.
    saveFamily(db.dm(), key, "dt", "détail");
    rows = families(db);
    ASSERT_EQ(rows.values.size(), 2u);
    EXPECT_EQ(rows.values[0][2].toString(), QString::fromUtf8("DÉTAIL"));
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

TEST(FamilyOperations, DeletionRefusedWhileATiersUsesIt) {
    TestDatabase db;
    const int used = db.addFamily("A", "USED");
    const int free = db.addFamily("B", "FREE");
    db.addTiers("ALI", "CLIENT", used);
    EXPECT_TRUE(familyInUse(db.dm(), used));
    EXPECT_FALSE(familyInUse(db.dm(), free));
    // The refusal is a returned value, not an exception; the query below confirms that the used
    // family is still stored.
    EXPECT_EQ(deleteFamily(db.dm(), used), FamilyDeletion::InUse);
    EXPECT_EQ(deleteFamily(db.dm(), free), FamilyDeletion::Deleted);
    const fb::Rows rows = families(db);
    ASSERT_EQ(rows.values.size(), 1u);
    EXPECT_EQ(rows.values[0][0].toInt(), used);
}

} // namespace
