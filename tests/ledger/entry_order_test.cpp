/*
 * Inserts dated, undated and untimed entries out of order, reads them through an entry list, and
 * compares the keys row by row with a query sorted by the database. The expected order is asked of
 * the database and not written out, so the place of NULL values is whatever it decides.
 */
#include "data/action_log.h"
#include "ledger/account_view.h"
#include "platform/dataset.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// The entry lists sort their rows themselves; the order must be the one the database gives for
// "ORDER BY DATE_CREDIT, TIME_CREDIT DESC", missing dates and times included.
TEST(EntryOrder, ListsKeepTheDatabasesOrderOfDatesThenLatestTimes) {
    TestDatabase db;
    const int tiers = db.addTiers("ALI");
    const struct {
        QVariant date;
        QVariant time;
    } entries[] = {
        {QDate(2026, 3, 2), QTime(9, 0)}, {QDate(2026, 3, 1), QTime(8, 0)},
        {QVariant(), QTime(7, 0)},        {QDate(2026, 3, 2), QTime(17, 30)},
        {QDate(2026, 3, 2), QVariant()},  {QDate(2025, 12, 31), QTime(23, 59)},
        {QVariant(), QVariant()},
    };
    // Each NULL case has a counterpart to be sorted against: 2 March has the times 9:00, 17:30 and
    // none.
    for (const auto& e : entries)
        db.connection().execute(
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, "
            "TIME_CREDIT, TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, 1, 0, ?, ?, 'CREDIT', 'CLIENT')",
            {tiers, e.date, e.time});
    auto list = account_view::makeEntryList(db.dm(), entry_kind::kCredit);
    account_view::readEntries(*list, tiers);
    // Adding a second sort key works because entriesSql ends in its ORDER BY list.
    const fb::Rows expected = db.connection().query(
        account_view::entriesSql(entry_kind::kCredit) + ", C.TIME_CREDIT DESC", {tiers});
    ASSERT_EQ(list->rowCount(), int(expected.values.size()));
    for (int r = 0; r < list->rowCount(); ++r)
        EXPECT_EQ(list->value(r, "NUM_CREDIT_AUTO"), expected.values[size_t(r)][0]) << "row " << r;
}

} // namespace
