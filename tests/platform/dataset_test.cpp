#include "platform/dataset_model.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(Dataset, RefreshKeepsTheCurrentKeyAndListsComeInKeyOrder) {
    TestDatabase db;
    const int a = db.addTiers("A");
    const int b = db.addTiers("B");
    Dataset& tiers = db.dm().TIERS_SEL();
    tiers.open();
    ASSERT_EQ(tiers.rowCount(), 2);
    EXPECT_EQ(tiers.field("NUM_CLIENT_AUTO").toInt(), a);
    ASSERT_TRUE(tiers.locate("NUM_CLIENT_AUTO", b));
    // Free space reused after a deletion does not change the order of the keys.
    db.connection().execute("DELETE FROM TIERS WHERE NUM_CLIENT_AUTO = ?", {a});
    const int c = db.addTiers("C");
    tiers.refresh("NUM_CLIENT_AUTO");
    EXPECT_EQ(tiers.field("NUM_CLIENT_AUTO").toInt(), b);
    ASSERT_TRUE(tiers.last());
    EXPECT_EQ(tiers.field("NUM_CLIENT_AUTO").toInt(), c);
    EXPECT_FALSE(tiers.locate("NUM_CLIENT_AUTO", 999));
    EXPECT_EQ(tiers.field("NUM_CLIENT_AUTO").toInt(), c);
    EXPECT_TRUE(tiers.field("NOM_FAMILLE_TIERS").isNull());
}

// Rows picked from a table shared with another holder read as the same rows copied in: through the
// model, values, a search, rows() and a re-read; the table changing hands later leaves them as shown.
TEST(Dataset, RowsPickedFromASharedTableReadAsTheRowsThemselves) {
    TestDatabase db;
    for (const char* name : {"A", "B", "C", "D"})
        db.addTiers(name);
    Dataset& tiers = db.dm().TIERS_SEL();
    tiers.open();
    auto table = std::make_shared<fb::Rows>(tiers.rows());
    DatasetModel model(tiers, {{"NOM_PRENOM", "Client", {}}});
    int currentRows = 0;
    QObject::connect(&tiers, &Dataset::currentRowChanged, [&](int row) { currentRows += row == 0; });

    tiers.setRows(table, {3, 1});
    EXPECT_EQ(currentRows, 1);
    EXPECT_EQ(tiers.rowCount(), 2);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "D");
    EXPECT_EQ(tiers.value(1, "NOM_PRENOM").toString(), "B");
    EXPECT_EQ(tiers.field("NOM_PRENOM").toString(), "D");
    EXPECT_EQ(tiers.find("NOM_PRENOM", "B"), 1);
    EXPECT_FALSE(tiers.find("NOM_PRENOM", "A"));
    ASSERT_TRUE(tiers.locate("NOM_PRENOM", "B"));
    EXPECT_EQ(tiers.currentRow(), 1);

    table = std::make_shared<fb::Rows>(); // the other holder lets go of it: the rows shown stay
    EXPECT_EQ(tiers.value(0, "NOM_PRENOM").toString(), "D");
    const fb::Rows copied = tiers.rows();
    ASSERT_EQ(copied.values.size(), 2u);
    EXPECT_EQ(copied.columns, tiers.columns());
    EXPECT_EQ(copied.values[1][copied.columnIndex("NOM_PRENOM")].toString(), "B");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "B");

    tiers.setRows(std::make_shared<fb::Rows>(copied), {});
    EXPECT_EQ(tiers.rowCount(), 0);
    EXPECT_EQ(tiers.currentRow(), -1);
    tiers.refresh();
    EXPECT_EQ(tiers.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "A");
}

TEST(Dataset, LazyListIsReadWhenFirstAskedAndModelFollowsResets) {
    TestDatabase db;
    Dataset& ledger = db.dm().CREDIT_SEL();
    ledger.open();
    const int t = db.addTiers("A");
    db.addEntry(t, "CREDIT", 10.0, QDate(2026, 1, 1));
    ledger.refresh();
    DatasetModel model(ledger,
                       {{"SOMME_CREDIT", "Montant", [](const QVariant& v) { return v.toString() + " DA"; }}});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "10 DA");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toDouble(), 10.0);
    db.addEntry(t, "CREDIT", 5.0, QDate(2026, 1, 2));
    ledger.refresh();
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(Dataset, EveryBatchReadPassesThroughTheRowsReadHookBeforeItIsKept) {
    TestDatabase db;
    // 2,500 rows made by the engine: read at once, then in a first step and later steps of 1,000.
    Dataset list(
        db.connection(), "numbers",
        "WITH RECURSIVE D(N) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 49) "
        "SELECT A.N * 50 + B.N AS K, 'READ' AS MARK FROM D A CROSS JOIN D B ORDER BY 1");
    int batches = 0;
    list.setRowsRead([&](fb::Rows& rows) {
        ++batches;
        for (auto& row : rows.values)
            row[1] = QStringLiteral("SEEN %1").arg(row[0].toInt());
    });
    const auto everyRowSeen = [&] {
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.value(r, "MARK").toString() != QStringLiteral("SEEN %1").arg(r))
                return false;
        return list.rowCount() == 2500;
    };
    list.open();
    EXPECT_EQ(batches, 1);
    EXPECT_TRUE(everyRowSeen());

    batches = 0;
    list.refreshInSteps(100, "K");
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(list.loadedValue(99, 1).toString(), "SEEN 99");
    EXPECT_TRUE(everyRowSeen()); // reads the rest
    EXPECT_GE(batches, 2);
}

} // namespace
