/*
 * Checks that the totals kept by the database agree with a plain sum over the entries.
 * expectSameAsTheSum reads both for one type and compares them column by column, and the tests
 * call it after inserts, updates, deletions and a commit from a second connection. Null matters as
 * much as the figures: no entries must give no total, not zero.
 */
#include "reports/kept_totals.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The main window's own totals statement, adding up every entry of the type.
fb::Rows summedTotals(TestDatabase& db, const QString& type) {
    // SUM passes over nulls and is null over no rows. SUM_T adds the differences row by row, so a
    // row with one null amount drops out of it while its other amount still counts in its own
    // column.
    return db.connection().query(
        "SELECT SUM(SOMME_CREDIT) AS SUM_C, SUM(SOMME_VSERMENT) AS SUM_V, "
        "SUM(SOMME_CREDIT - SOMME_VSERMENT) AS SUM_T FROM CREDIT WHERE TYPE_TIERS = ?",
        {type});
}

void expectSameAsTheSum(TestDatabase& db, const QString& type) {
    const KeptTotals kept = readKeptTotals(db.connection(), type);
    const fb::Rows summed = summedTotals(db, type);
    const auto& row = summed.values.at(0);
    // Same order as the columns of the statement above, because the loop pairs them by index.
    const std::optional<double>* values[] = {&kept.sumC, &kept.sumV, &kept.sumT};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(type.toStdString() + " column " + std::to_string(i));
        // Stops before an empty optional would be dereferenced.
        ASSERT_EQ(values[i]->has_value(), !row[i].isNull());
        if (!row[i].isNull()) {
            // Sums such as 0.1 + 0.2 depend on the order of adding in their last digits, so a
            // small difference is allowed; the amounts written with two decimals must still be
            // identical.
            EXPECT_NEAR(**values[i], row[i].toDouble(), 1e-6);
            EXPECT_EQ(QString::number(**values[i], 'f', 2), QString::number(row[i].toDouble(), 'f', 2));
        }
    }
}

TEST(KeptTotals, NoEntryReadsAsNull) {
    TestDatabase db;
    const KeptTotals kept = readKeptTotals(db.connection(), "CLIENT");
    EXPECT_FALSE(kept.sumC.has_value());
    EXPECT_FALSE(kept.sumT.has_value());
}

TEST(KeptTotals, FollowEveryChangeOfTheEntriesLikeTheSum) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    const int omar = db.addTiers("OMAR", "FOURNISSEUR");
    const QDate day(2024, 1, 1);
    const int credit = db.addEntry(ali, "CREDIT", 500, day);
    db.addEntry(ali, "VERSEMENT", 200.5, day);
    db.addEntry(omar, "CREDIT", 0.1, day, "FOURNISSEUR");
    db.addEntry(omar, "CREDIT", 0.2, day, "FOURNISSEUR");
    const int payment = db.addEntry(omar, "VERSEMENT", 0.3, day, "FOURNISSEUR");
    for (const char* type : {"CLIENT", "FOURNISSEUR"})
        expectSameAsTheSum(db, type);
    // 500 credited less 200.5 paid.
    EXPECT_DOUBLE_EQ(*readKeptTotals(db.connection(), "CLIENT").sumT, 299.5);

    // A modification of the amount, a deletion, an entry moved to the other type, a null amount.
    db.connection().execute("UPDATE CREDIT SET SOMME_CREDIT = 650 WHERE NUM_CREDIT_AUTO = ?", {credit});
    db.dm().callProcedure("CREDIT_DEL", {payment});
    const int moved = db.addEntry(ali, "CREDIT", 75, day);
    db.connection().execute("UPDATE CREDIT SET TYPE_TIERS = 'FOURNISSEUR' WHERE NUM_CREDIT_AUTO = ?",
                            {moved});
    // The client's remaining rows are then 650 with a null payment and a payment of 200.5, so the
    // sum of differences is -200.5, not 449.5. The kept total has to follow that too.
    db.connection().execute("UPDATE CREDIT SET SOMME_VSERMENT = NULL WHERE NUM_CREDIT_AUTO = ?", {credit});
    db.connection().execute("UPDATE CREDIT SET REMARQUE = 'LIVRE'"); // no amount changed: nothing appended
    // Read twice, so that a first read which changes the kept rows is shown not to alter the
    // totals.
    for (int read = 0; read < 2; ++read)
        for (const char* type : {"CLIENT", "FOURNISSEUR"})
            expectSameAsTheSum(db, type);
    EXPECT_EQ(db.count("CREDIT_TOTALS"), 2); // folded into one row per type

    // Everything deleted: the totals are null again, as the sum over no entry.
    db.connection().execute("DELETE FROM CREDIT");
    const KeptTotals empty = readKeptTotals(db.connection(), "FOURNISSEUR");
    EXPECT_FALSE(empty.sumC.has_value());
    expectSameAsTheSum(db, "CLIENT");
}

TEST(KeptTotals, AnotherWorkstationsEntriesCountOnceCommitted) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    db.addEntry(ali, "CREDIT", 100, QDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(*readKeptTotals(db.connection(), "CLIENT").sumT, 100);
    // A second connection to the same database file plays the other workstation.
    fb::Connection other;
    fb::ConnectionSettings settings;
    settings.database = db.databaseFile();
    other.open(settings);
    {
        // Keeps the insert uncommitted while the first connection reads.
        fb::Transaction pending(other);
        other.execute(
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, TYPE_VERSEMENT, TYPE_TIERS) "
            "VALUES (?, 40, 0, 'CREDIT', 'CLIENT')",
            {ali});
        // Not committed yet: neither the sum nor the kept totals count it, and reading does not wait.
        EXPECT_DOUBLE_EQ(*readKeptTotals(db.connection(), "CLIENT").sumT, 100);
        pending.commit();
    }
    // 100 + 40, seen alike from the connection that wrote the entry and from the other one.
    EXPECT_DOUBLE_EQ(*readKeptTotals(other, "CLIENT").sumT, 140);
    EXPECT_DOUBLE_EQ(*readKeptTotals(db.connection(), "CLIENT").sumT, 140);
    expectSameAsTheSum(db, "CLIENT");
}

} // namespace
