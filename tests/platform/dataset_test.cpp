#include "platform/dataset_model.h"
#include "tests/support/test_database.h"

#include <QSignalSpy>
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

// Rows another reader gives in parts: the list is emptied at once and loading until the last part;
// a part of an earlier reading, or after the list was read otherwise, is refused; whoever asks for
// the whole list meanwhile has the rest given first; a failed reading empties the list and says so.
TEST(Dataset, RowsGivenInPartsByAnotherReader) {
    TestDatabase db;
    for (const char* name : {"A", "B", "C"})
        db.addTiers(name);
    Dataset& tiers = db.dm().TIERS_SEL();
    tiers.open();
    const fb::Rows all = tiers.rows();
    DatasetModel model(tiers, {{"NOM_PRENOM", "Client", {}}});
    const auto part = [&](size_t from, size_t to) {
        return fb::Rows{all.columns, {all.values.begin() + long(from), all.values.begin() + long(to)}};
    };
    QSignalSpy loaded(&tiers, &Dataset::loaded);
    QSignalSpy failed(&tiers, &Dataset::loadFailed);

    const quint64 older = tiers.beginFeeding({}, nullptr);
    const quint64 token = tiers.beginFeeding({}, nullptr);
    EXPECT_TRUE(tiers.isLoading());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(tiers.currentRow(), -1);
    EXPECT_TRUE(tiers.awaitsFirstPart(token));
    EXPECT_FALSE(tiers.feed(older, part(0, 3), true)) << "a part of an earlier reading";
    ASSERT_TRUE(tiers.feed(token, part(0, 1), false));
    EXPECT_FALSE(tiers.awaitsFirstPart(token));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(tiers.field("NOM_PRENOM").toString(), "A");
    ASSERT_TRUE(tiers.feed(token, part(1, 3), true));
    EXPECT_FALSE(tiers.isLoading());
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(loaded.count(), 1);

    // Asked for whole before its parts came: the reader gives them then.
    quint64 asked = 0;
    asked = tiers.beginFeeding({}, [&] {
        tiers.feed(asked, part(0, 2), false);
        tiers.feed(asked, part(2, 3), true);
    });
    EXPECT_EQ(tiers.rowCount(), 3);
    EXPECT_EQ(tiers.value(2, "NOM_PRENOM").toString(), "C");

    // Read otherwise meanwhile: the reading's parts are refused.
    const quint64 replaced = tiers.beginFeeding({}, nullptr);
    tiers.refresh();
    EXPECT_FALSE(tiers.feed(replaced, part(0, 1), true));
    EXPECT_EQ(tiers.rowCount(), 3);

    // A failed reading: nothing of it kept, the failure said once.
    const quint64 failing = tiers.beginFeeding({}, nullptr);
    ASSERT_TRUE(tiers.feed(failing, part(0, 1), false));
    tiers.feedFailed(failing, "lost");
    tiers.feedFailed(failing, "lost");
    EXPECT_FALSE(tiers.isLoading());
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "lost");

    // A reader that gives nothing when asked: the list is emptied rather than shown in part.
    tiers.beginFeeding({}, [] {});
    EXPECT_THROW(tiers.rowCount(), fb::Error);
    EXPECT_FALSE(tiers.isLoading());
}
