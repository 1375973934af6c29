#include "ledger/tiers_search.h"
#include "ledger_fixture.h"

#include <QTableView>

namespace {

using TiersListInSteps = LedgerFixture;

void addNumberedTiers(TestDatabase& db, int count, const QString& prefix) {
    fb::Transaction batch(db.connection());
    for (int i = 0; i < count; ++i)
        db.connection().execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS) VALUES (?, 'CLIENT')",
                                {QStringLiteral("%1 %2").arg(prefix).arg(i, 4, 10, QLatin1Char('0'))});
    batch.commit();
}

// The keys of the rows, in their order.
std::vector<int> keysOf(const fb::Rows& rows) {
    std::vector<int> keys;
    const int key = rows.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    for (const auto& row : rows.values)
        keys.push_back(row.at(key).toInt());
    return keys;
}

std::vector<int> keysShown(const Dataset& list) {
    std::vector<int> keys;
    for (int row = 0; row < list.loadedRowCount(); ++row)
        keys.push_back(list.loadedValue(row, list.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"))).toInt());
    return keys;
}

void runUntilIdle(TMenu_principale& window) {
    while (window.dataModule().TIERS_SEL().isLoading() || !window.everyTiers())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// More tiers than the window reads at once: the list shows its first rows, the first tiers selected,
// and reads the rest while the application is idle.
TEST_F(TiersListInSteps, TheWindowShowsTheFirstTiersAtOnceAndTheRestWhenIdle) {
    const int tiers = DataModule1::kFirstTiersRows * 3 + 7;
    {
        fb::Transaction batch(db.connection());
        for (int i = 0; i < tiers; ++i)
            db.connection().execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS) VALUES (?, 'CLIENT')",
                                    {QStringLiteral("TIERS %1").arg(i, 4, 10, QLatin1Char('0'))});
        batch.commit();
    }
    const int first = db.connection().query("SELECT MIN(NUM_CLIENT_AUTO) FROM TIERS").values.at(0)[0].toInt();
    openWindow();
    EXPECT_TRUE(tiersList().isLoading());
    EXPECT_LT(tiersList().loadedRowCount(), tiers);
    ASSERT_TRUE(window->selectedTiers());
    EXPECT_EQ(window->selectedTiers()->number, first);
    EXPECT_EQ(window->selectedTiers()->name, "TIERS 0000");

    while (tiersList().isLoading())
        QCoreApplication::processEvents();
    EXPECT_EQ(tiersList().loadedRowCount(), tiers);
    EXPECT_EQ(grid("tiersGrid")->view()->model()->rowCount(), tiers);
    EXPECT_EQ(window->selectedTiers()->number, first); // the selection stayed
    ASSERT_NE(window->everyTiers(), nullptr);          // the names are held for the search
    const fb::Rows every = db.connection().query(DataModule1::tiersSelectSql());
    EXPECT_EQ(keysOf(*window->everyTiers()), keysOf(every)); // in the statement's order, as read at once
    EXPECT_EQ(window->everyTiers()->values, every.values);
}

// A key typed before the list is wholly read answers at once from the tiers read so far, and the
// list ends with what the search statement finds, the tiers read after the key included; the names
// held are then every tiers, in the statement's order, as read at once.
TEST_F(TiersListInSteps, AKeyTypedWhileTheListIsReadEndsWithWhatTheStatementFinds) {
    addNumberedTiers(db, DataModule1::kFirstTiersRows * 2, QStringLiteral("TIERS"));
    db.addTiers("BENALI LE DERNIER");
    openWindow();
    ASSERT_TRUE(tiersList().isLoading());
    QTest::keyClicks(child<QLineEdit>("cxTextEdit1"), "BENALI");
    EXPECT_FALSE(tiersList().isLoading()); // the list shown is the search's
    EXPECT_EQ(window->everyTiers(), nullptr) << "the names are not whole yet";

    runUntilIdle(*window);
    const fb::Rows found =
        db.connection().query(DataModule1::tiersByNameSql(), {DataModule1::tiersNamePattern("BENALI")});
    EXPECT_EQ(keysShown(tiersList()), keysOf(found));
    ASSERT_TRUE(window->selectedTiers());
    EXPECT_EQ(window->selectedTiers()->name, "BENALI LE DERNIER");
    const fb::Rows every = db.connection().query(DataModule1::tiersSelectSql());
    ASSERT_NE(window->everyTiers(), nullptr);
    EXPECT_EQ(keysOf(*window->everyTiers()), keysOf(every));
    EXPECT_EQ(window->everyTiers()->values, every.values); // every column, as read at once
    EXPECT_EQ(window->everyTiers()->columns, every.columns);

    child<QLineEdit>("cxTextEdit1")->clear();
    EXPECT_EQ(keysShown(tiersList()), keysOf(every));
}

// Keys typed one after another while the list is read, the last one found among the tiers read
// late; the box emptied meanwhile too: each ends as the statement of the text left in the box.
TEST_F(TiersListInSteps, KeysTypedAndTheBoxEmptiedWhileTheListIsReadEndRight) {
    addNumberedTiers(db, DataModule1::kFirstTiersRows * 3, QStringLiteral("CLIENT"));
    const int late = db.addTiers("ZOUBIR EN DERNIER");
    struct Case {
        const char* name;
        std::vector<QString> keys; // the texts of the box, one after another, while the list is read
    };
    const Case cases[] = {{"narrowed", {"Z", "ZO", "ZOU"}},
                          {"emptied", {"Z", ""}},
                          {"nothing found then something", {"QX", "ZOUBIR"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        ASSERT_TRUE(tiersList().isLoading());
        // Typed: each text is the box's.
        for (const QString& text : c.keys)
            child<QLineEdit>("cxTextEdit1")->setText(text);
        runUntilIdle(*window);
        const QString text = c.keys.back();
        const fb::Rows expected =
            text.isEmpty()
                ? db.connection().query(DataModule1::tiersSelectSql())
                : db.connection().query(DataModule1::tiersByNameSql(), {DataModule1::tiersNamePattern(text)});
        EXPECT_EQ(keysShown(tiersList()), keysOf(expected));
        if (!text.isEmpty()) {
            ASSERT_TRUE(window->selectedTiers());
            EXPECT_EQ(window->selectedTiers()->number, late);
        }
        EXPECT_EQ(keysOf(*window->everyTiers()),
                  keysOf(db.connection().query(DataModule1::tiersSelectSql())));
        window.reset();
        // The next window reads the whole list in steps again, as after a login.
        tiersList().close();
        tiersList().setStatement(DataModule1::tiersSelectSql(), {});
        ASSERT_FALSE(HasFailure());
    }
}

} // namespace
