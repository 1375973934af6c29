/*
 * Checks that reading the cash totals leaves the cleaning of kept rows to the background. Entries
 * saved through a second connection pile up in CREDIT_TOTALS, readCashTotals sums them, and
 * KeptSumsHousekeeper folds them to one row per type. Firebird's monitoring counters for the
 * reading connection are taken before the first read and after the second, and must not have
 * moved.
 */
#include "data/data_module.h"
#include "data/kept_sums_housekeeper.h"
#include "ledger/totals.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// What this connection deleted, and the deleted rows it removed while reading past them.
struct Housekeeping {
    qint64 deletes = 0;
    qint64 collected = 0;
};

// The counters are cumulative for the connection, so only the difference between two calls means
// something. Purges, expunges and backouts are added together because each is a way of removing
// old record versions.
Housekeeping ownHousekeeping(fb::Connection& connection) {
    const fb::Rows stats = connection.query(QStringLiteral(
        "SELECT R.MON$RECORD_DELETES, R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES + R.MON$RECORD_BACKOUTS "
        "FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    return {stats.values.at(0)[0].toLongLong(), stats.values.at(0)[1].toLongLong()};
}

// Recomputes the total from the entries themselves, as a reference independent of CREDIT_TOTALS.
double summed(TestDatabase& db, const QString& type) {
    return db.connection()
        .query(QStringLiteral("SELECT SUM(SOMME_CREDIT - SOMME_VSERMENT) FROM CREDIT WHERE TYPE_TIERS = ?"),
               {type})
        .values.at(0)[0]
        .toDouble();
}

// Another workstation saves many entries; the hover that follows only reads (it neither folds nor
// collects what a fold deleted): the rows are folded and the deleted ones collected in the background.
TEST(CashTotals, AHoverAfterManySavesElsewhereOnlyReadsAndTheRowsAreFoldedInTheBackground) {
    TestDatabase db;
    const int client = db.addTiers("CLIENT A");
    const int supplier = db.addTiers("FOURNISSEUR B", "FOURNISSEUR");
    fb::Connection other;
    fb::ConnectionSettings settings;
    settings.database = db.databaseFile();
    other.open(settings);
    // Sixty rounds of one client and one supplier entry make 120 rows. Each type gets 600 + 1770
    // in credits, less 4.25 on the 20 rounds divisible by 3, so 2285.
    for (int i = 0; i < 60; ++i)
        for (const auto& [tiers, type] : {std::pair{client, "CLIENT"}, std::pair{supplier, "FOURNISSEUR"}})
            other.execute(
                QStringLiteral("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, "
                               "DATE_CREDIT, TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, ?, ?, ?, ?, ?)"),
                {tiers, 10.0 + i, i % 3 ? 0.0 : 4.25, QDate(2026, 3, 1), QStringLiteral("CREDIT"),
                 QString::fromLatin1(type)});
    // Confirms that the rows are still unfolded, without which the first read would prove nothing.
    ASSERT_GE(db.count("CREDIT_TOTALS"), 120);

    const Housekeeping before = ownHousekeeping(db.connection());
    const CashTotals first = readCashTotals(db.dm());
    EXPECT_DOUBLE_EQ(first.clients, summed(db, "CLIENT"));
    EXPECT_DOUBLE_EQ(first.suppliers, summed(db, "FOURNISSEUR"));

    // Folding runs in the background, so the rows can be counted only once it is idle.
    db.dm().keptSumsHousekeeper()->waitUntilIdle();
    EXPECT_EQ(db.count("CREDIT_TOTALS"), 2); // one row per type, folded by the housekeeper

    const CashTotals again = readCashTotals(db.dm());
    EXPECT_DOUBLE_EQ(again.clients, first.clients);
    EXPECT_DOUBLE_EQ(again.suppliers, first.suppliers);
    const Housekeeping after = ownHousekeeping(db.connection());
    EXPECT_EQ(after.deletes, before.deletes);
    EXPECT_EQ(after.collected, before.collected);
}

// Both jobs fail to connect, yet they count as done and waitUntilIdle returns: a job that fails is
// dropped, not retried without end.
TEST(CashTotals, HousekeepingThatCannotReachTheDatabaseIsGivenUp) {
    fb::ConnectionSettings settings;
    settings.database = QStringLiteral("/nonexistent-folder/none.fdb");
    KeptSumsHousekeeper housekeeper(settings);
    housekeeper.foldCashTotals();
    housekeeper.sweep();
    housekeeper.waitUntilIdle();
    EXPECT_EQ(housekeeper.jobsDone(), 2);
}

} // namespace
