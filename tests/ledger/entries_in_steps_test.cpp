/*
 * Checks entry lists that are read in steps, the first rows at once and the rest from the event
 * loop, and the totals the database keeps per tiers and kind. Lists read by showEntries are
 * compared key by key with lists read whole by readEntries, also when another tiers is chosen,
 * entries change or the connection closes midway. The kept totals are compared with sums taken
 * from CREDIT itself, before and after folding and rebuilding. The last tests join both in the
 * main window, whose footers and balance must be right before the list is complete.
 */
#include "data/action_log.h"
#include "ledger/account_view.h"
#include "ledger_fixture.h"
#include "platform/dataset_model.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTime>

namespace {

constexpr int kPerDay = 9;
constexpr int kDays = 30;
constexpr int kCredits = kPerDay * kDays; // well over the rows read at once

// Credits on kDays dates, kPerDay a day at times out of order, amounts 1.25 to 9.25; three without a
// date. Returns the sum of their amounts.
double addManyCredits(TestDatabase& db, int tiers, int first = 0) {
    // The rows are committed together at the end; leaving out that commit would leave the lists
    // without the entries they are tested on.
    fb::Transaction transaction(db.connection());
    double sum = 0.0;
    for (int i = 0; i < kCredits; ++i) {
        // The remainder is 5 for i = 5, 102 and 199, which makes the three undated entries; the
        // next would be 296, past the last index of 269.
        const QVariant date = i % 97 == 5 ? QVariant() : QVariant(QDate(2024, 1, 1).addDays(i / kPerDay));
        // A different first shifts the cycle: entry 0 gets 1.25 with 0 and 4.25 with 3. Quarters
        // are exact in a double, so the sum carries no rounding: 30 rounds of 47.25 make 1417.50.
        const double amount = 1.25 + (i + first) % 9;
        sum += amount;
        // As 7 and 9 share no factor, the nine entries of a day get nine different hours, added to
        // 8:00 in the order 0, 7, 5, 3, 1, 8, 6, 4, 2. No two entries of a date tie, so their
        // order is fully determined.
        db.connection().execute(
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TIME_CREDIT, "
            "TYPE_VERSEMENT, TYPE_TIERS, NOM_USER) VALUES (?, ?, 0, ?, ?, 'CREDIT', 'CLIENT', 'ADMIN')",
            {tiers, amount, date, QTime(8, 0).addSecs(((i * 7) % kPerDay) * 3600)});
    }
    transaction.commit();
    return sum;
}

// Calling rowCount() makes a list still being read fetch its rest at once, so a test of the idle
// steps must call waitUntilRead first.
std::vector<int> keys(const Dataset& list) {
    std::vector<int> k;
    for (int r = 0; r < list.rowCount(); ++r)
        k.push_back(list.value(r, QStringLiteral("NUM_CREDIT_AUTO")).toInt());
    return k;
}

// The steps advance when events are processed. The bound turns a read that never ends into a
// failure instead of a hang, but the ASSERT leaves this helper alone and the calling test goes on.
void waitUntilRead(const Dataset& list) {
    for (int i = 0; i < 10000 && list.isLoading(); ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(list.isLoading());
}

// A tiers with many credits and a credit list over the database, not yet read.
class EntriesInSteps : public ::testing::Test {
protected:
    EntriesInSteps() { addManyCredits(db, tiers); }

    // Members are built in this order and the constructor body runs last: the tiers needs the
    // database, the list needs its data module, and the entries need the tiers. Destruction goes
    // the other way, so the list goes before the database.
    TestDatabase db;
    const int tiers = db.addTiers(QStringLiteral("ALI"));
    std::unique_ptr<Dataset> list = account_view::makeEntryList(db.dm(), entry_kind::kCredit);
};

TEST_F(EntriesInSteps, FirstRowsAtOnceTheRestWhileIdleInTheSameOrderAsAWholeRead) {
    auto whole = account_view::makeEntryList(db.dm(), entry_kind::kCredit);
    account_view::readEntries(*whole, tiers);
    ASSERT_EQ(whole->rowCount(), kCredits);

    // The model is attached before the read starts, so it has to follow the list through the first
    // rows and the appended ones.
    DatasetModel model(*list, {{QStringLiteral("NUM_CREDIT_AUTO"), QStringLiteral("N°"), {}}});
    QSignalSpy loaded(list.get(), &Dataset::loaded);
    account_view::showEntries(*list, tiers);

    ASSERT_TRUE(list->isLoading());
    // Asks for the loaded rows alone; rowCount() here would read the rest and leave nothing to
    // test.
    const int first = list->loadedRowCount();
    EXPECT_GE(first, account_view::kFirstRows);
    EXPECT_LT(first, kCredits);
    EXPECT_EQ(model.rowCount(), first);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->isLoading()) << "asking for the current row does not read the rest";
    // The first step ends where the date changes: each date's rows are ordered together.
    EXPECT_NE(whole->value(first - 1, "DATE_CREDIT"), whole->value(first, "DATE_CREDIT"));
    for (int r = 0; r < first; ++r)
        ASSERT_EQ(list->loadedValue(r, 0), whole->value(r, "NUM_CREDIT_AUTO")) << "row " << r;

    waitUntilRead(*list);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(model.rowCount(), kCredits);
    EXPECT_EQ(keys(*list), keys(*whole));
    EXPECT_EQ(list->currentRow(), 0);

    // Anything but the loaded rows reads the rest at once: here the count.
    account_view::showEntries(*list, tiers);
    // Showing the same tiers again starts a new read in steps, hence the second loaded signal
    // expected below.
    ASSERT_TRUE(list->isLoading());
    EXPECT_EQ(list->rowCount(), kCredits);
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(model.rowCount(), kCredits);
    EXPECT_EQ(keys(*list), keys(*whole));
}

// However the dates fall around the first step (one date filling it, a list just longer than the
// step, the step ending exactly on a change of date), the list read in steps is the whole list.
TEST(EntriesInStepsShapes, EveryShapeOfListReadsAsAWholeRead) {
    const int n = account_view::kFirstRows;
    // Sizes are set relative to the first step n. For a date across the step, two dates hold about
    // n + 6 entries: were n 100, a date would hold 53, and row 100 would fall inside the second
    // date, which ends at 106.
    const struct {
        const char* name;
        int entries;
        int perDay;
    } shapes[] = {{"one date for all", 3 * n, 3 * n},
                  {"just over the first step", n + 1, 1},
                  {"just under twice the first step", 2 * n - 1, 2},
                  {"twice the first step", 2 * n, 4},
                  {"a date across the step", 5 * n, n / 2 + 3},
                  {"a date ending at the step", 4 * n, n}};
    // A new database for each shape keeps the entries of one out of the next.
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TestDatabase db;
        const int tiers = db.addTiers(QStringLiteral("ALI"));
        {
            fb::Transaction transaction(db.connection());
            for (int i = 0; i < shape.entries; ++i)
                db.connection().execute(
                    "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, "
                    "TIME_CREDIT, "
                    "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, 1, 0, ?, ?, 'CREDIT', 'CLIENT')",
                    {tiers, QDate(2024, 1, 1).addDays(i / shape.perDay),
                     QTime(8, 0).addSecs((i * 37) % 3600)});
            transaction.commit();
        }
        auto whole = account_view::makeEntryList(db.dm(), entry_kind::kCredit);
        account_view::readEntries(*whole, tiers);
        auto list = account_view::makeEntryList(db.dm(), entry_kind::kCredit);
        account_view::showEntries(*list, tiers);
        EXPECT_GE(list->loadedRowCount(), std::min(n, shape.entries));
        waitUntilRead(*list);
        EXPECT_EQ(keys(*list), keys(*whole));
    }
}

TEST_F(EntriesInSteps, AnotherTiersSelectedMeanwhileDropsTheFirstTiersRows) {
    const int busy = tiers;
    const int other = db.addTiers(QStringLiteral("BAYA"));
    // Starting the amounts at 3 gives this tiers a different sequence of amounts from the busy
    // one.
    addManyCredits(db, other, 3);
    QSignalSpy loaded(list.get(), &Dataset::loaded);

    account_view::showEntries(*list, busy);
    ASSERT_TRUE(list->isLoading());
    account_view::showEntries(*list, other);
    waitUntilRead(*list);

    // The abandoned read must not announce itself as loaded; the one signal belongs to the second
    // tiers.
    EXPECT_EQ(loaded.count(), 1);
    ASSERT_EQ(list->rowCount(), kCredits);
    for (int r = 0; r < list->rowCount(); ++r)
        ASSERT_EQ(list->value(r, "NUM_CLIENT_AUTO").toInt(), other) << "row " << r;
}

// Another workstation changing entries while a list is read in steps: the list is the one of the
// moment its reading began, each entry once.
TEST_F(EntriesInSteps, AListReadInStepsIsTheListOfOneMoment) {
    // The whole read gives the expected keys, and must come before the changes below.
    account_view::readEntries(*list, tiers);
    const std::vector<int> before = keys(*list);

    account_view::showEntries(*list, tiers);
    ASSERT_TRUE(list->isLoading());
    const int loaded = list->loadedRowCount();
    fb::Connection& connection = db.connection();
    // An entry not yet read moved to a date already read, one already read moved to a later date.
    connection.execute(QStringLiteral("UPDATE CREDIT SET DATE_CREDIT = ? WHERE NUM_CREDIT_AUTO = ?"),
                       {QDate(2023, 12, 1), before.back()});
    connection.execute(QStringLiteral("UPDATE CREDIT SET DATE_CREDIT = ? WHERE NUM_CREDIT_AUTO = ?"),
                       {QDate(2025, 1, 1), list->loadedValue(loaded - 1, 0)});
    // An added entry would make 271 keys instead of 270, so the comparison also catches a row that
    // arrived after the reading began.
    db.addEntry(tiers, "CREDIT", 5, QDate(2024, 1, 1));
    waitUntilRead(*list);
    EXPECT_EQ(keys(*list), before);
}

TEST_F(EntriesInSteps, AStepThatFailsEmptiesTheListAndSaysWhy) {
    QSignalSpy failed(list.get(), &Dataset::loadFailed);
    QSignalSpy loaded(list.get(), &Dataset::loaded);
    account_view::showEntries(*list, tiers);
    ASSERT_TRUE(list->isLoading());

    // The settings are copied while the connection is open, to reopen it for the second half.
    const fb::ConnectionSettings settings = db.connection().settings();
    db.connection().close();
    // A failed step ends the loading too, so this wait returns on failure as well as on success.
    waitUntilRead(*list);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(list->loadedRowCount(), 0) << "no part of the list is left to mislead";
    EXPECT_EQ(list->currentRow(), -1);

    // The same when a reader asks for the whole list before the idle steps.
    db.connection().open(settings);
    account_view::showEntries(*list, tiers);
    ASSERT_TRUE(list->isLoading());
    db.connection().close();
    // Here the caller itself triggers the read of the rest, so the error reaches it as an
    // exception.
    EXPECT_THROW(list->rowCount(), fb::Error);
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(list->loadedRowCount(), 0);
}

// What the database keeps counted per tiers and kind must match its entries after any change.
TEST(TiersKeptTotals, FollowEveryChangeOfTheEntriesAndSurviveFoldingAndRebuilding) {
    TestDatabase db;
    fb::Connection& connection = db.connection();
    const int a = db.addTiers(QStringLiteral("ALI"));
    const int b = db.addTiers(QStringLiteral("BAYA"));
    // Computes the figures from the entries themselves, each kind with its own amount column.
    // COALESCE gives 0 where there is no entry or the amounts are NULL, so an emptied payment
    // still counts as one row of sum 0.
    const auto expected = [&](int tiers) {
        const auto sum = [&](const char* kind, const char* column) {
            return connection
                .query(QStringLiteral(
                           "SELECT COUNT(*), COALESCE(SUM(%1), 0) FROM CREDIT WHERE NUM_CLIENT_AUTO = "
                           "? AND TYPE_VERSEMENT = '%2'")
                           .arg(QLatin1String(column), QLatin1String(kind)),
                       {tiers})
                .values.at(0);
        };
        const auto credits = sum("CREDIT", "SOMME_CREDIT");
        const auto payments = sum("VERSEMENT", "SOMME_VSERMENT");
        return std::tuple{credits[0].toLongLong(), credits[1].toDouble(), payments[0].toLongLong(),
                          payments[1].toDouble()};
    };
    const auto check = [&](const char* step) {
        // Both tiers are checked at each step, because moving an entry must take it off one and
        // add it to the other.
        for (int tiers : {a, b}) {
            const account_view::KeptTotals kept = account_view::readKeptTotals(connection, tiers);
            // The sums are compared exactly, which works because the amounts used are whole
            // numbers or quarters.
            EXPECT_EQ(std::tuple(kept.credits, kept.creditSum, kept.payments, kept.paymentSum),
                      expected(tiers))
                << step << ", tiers " << tiers;
        }
    };

    const int credit = db.addEntry(a, "CREDIT", 100.5, QDate(2024, 3, 1));
    const int payment = db.addEntry(a, "VERSEMENT", 40.25, QDate(2024, 3, 2));
    const int other = db.addEntry(a, "CREDIT", 7, QDate(2024, 3, 3));
    check("entries added");
    // The steps build on each other. Tiers a starts with two credits of 107.50 in all and a
    // payment of 40.25; at the end it has just the credit turned into a payment of 7, and b has
    // the credit of 120.75.
    const struct {
        const char* step;
        QString sql;
        int key;
    } changes[] = {
        {"an amount changed", "UPDATE CREDIT SET SOMME_CREDIT = 120.75 WHERE NUM_CREDIT_AUTO = ?", credit},
        {"an amount emptied", "UPDATE CREDIT SET SOMME_VSERMENT = NULL WHERE NUM_CREDIT_AUTO = ?", payment},
        {"a remark changed only", "UPDATE CREDIT SET REMARQUE = 'X' WHERE NUM_CREDIT_AUTO = ?", credit},
        {"a credit turned into a payment",
         "UPDATE CREDIT SET TYPE_VERSEMENT = 'VERSEMENT', SOMME_VSERMENT = 7 WHERE NUM_CREDIT_AUTO = ?",
         other},
        {"an entry moved to another tiers",
         QStringLiteral("UPDATE CREDIT SET NUM_CLIENT_AUTO = %1 WHERE NUM_CREDIT_AUTO = ?").arg(b), credit},
        {"an entry deleted", "DELETE FROM CREDIT WHERE NUM_CREDIT_AUTO = ?", payment},
    };
    for (const auto& c : changes) {
        connection.execute(c.sql, {c.key});
        check(c.step);
    }
    // Changes must have left more than one row per kind, or the folding below would have nothing
    // to do.
    EXPECT_GT(account_view::readKeptTotals(connection, a).keptRows, 2);

    account_view::foldKeptTotals(connection, a);
    account_view::foldKeptTotals(connection, b);
    check("folded");
    EXPECT_LE(account_view::readKeptTotals(connection, a).keptRows, 2) << "one row per kind";
    connection.execute(QStringLiteral("DELETE FROM CREDIT WHERE NUM_CLIENT_AUTO = ?"), {a});
    account_view::foldKeptTotals(connection, a);
    EXPECT_EQ(account_view::readKeptTotals(connection, a).keptRows, 0) << "nothing kept for no entry";
    db.addEntry(a, "CREDIT", 3, QDate(2024, 4, 1));
    // The rebuild is checked on a, which has one new credit of 3, and on b, which still has the
    // credit moved to it.
    connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_SUMS_REBUILD"));
    check("rebuilt");
}

using SelectingALongList = LedgerFixture;

TEST_F(SelectingALongList, ShowsItsWholeFootersAndBalanceAtOnceAndItsFirstRowInView) {
    const int busy = db.addTiers(QStringLiteral("ALI"));
    const int small = db.addTiers(QStringLiteral("BAYA"));
    const double credits = addManyCredits(db, busy);
    db.addEntry(busy, "VERSEMENT", 500, QDate(2024, 2, 1));
    db.addEntry(small, "CREDIT", 12.5, QDate(2024, 2, 1));
    openWindow();
    QTableView* view = grid("creditGrid")->view();
    // Run once on the partly read list and once on the whole one with the same figures, 1417.50 of
    // credits and 917.50 of balance, so totals summed over the loaded rows alone would fail the
    // first time.
    const auto expectBusyTotals = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(grid("creditGrid")->footerText(1), QString::number(kCredits));
        EXPECT_EQ(grid("creditGrid")->footerText(2), money(QByteArray::number(credits, 'f', 2)));
        EXPECT_EQ(grid("paymentGrid")->footerText(1), "1");
        EXPECT_EQ(window->balanceText(), money(QByteArray::number(credits - 500, 'f', 2)));
        // The current row is the list's first (the oldest entry, at the bottom of the newest-first grid).
        EXPECT_EQ(view->currentIndex().row(), grid("creditGrid")->gridRow(0));
        EXPECT_EQ(window->creditList().currentRow(), 0);
        EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    };

    ASSERT_TRUE(window->makeTiersCurrent(busy));
    ASSERT_TRUE(window->creditList().isLoading());
    EXPECT_LT(view->model()->rowCount(), kCredits);
    expectBusyTotals("first rows shown");
    waitUntilRead(window->creditList());
    EXPECT_EQ(view->model()->rowCount(), kCredits);
    expectBusyTotals("whole list read");
    EXPECT_LE(db.count("CREDIT_TIERS_SUMS", QStringLiteral("NUM_CLIENT_AUTO = %1").arg(busy)), 2)
        << "the kept rows of a tiers with many changes are folded once its lists are read";

    // Another tiers chosen before the busy one is wholly read shows only its own entries.
    ASSERT_TRUE(window->makeTiersCurrent(small));
    // Going to the busy tiers and back at once leaves its read unfinished; neither its late rows
    // nor its totals may show up under the small one.
    ASSERT_TRUE(window->makeTiersCurrent(busy));
    ASSERT_TRUE(window->creditList().isLoading());
    ASSERT_TRUE(window->makeTiersCurrent(small));
    waitUntilRead(window->creditList());
    EXPECT_EQ(grid("creditGrid")->footerText(1), "1");
    EXPECT_EQ(grid("creditGrid")->footerText(2), money("12.50"));
    EXPECT_EQ(window->balanceText(), money("12.50"));
    EXPECT_EQ(view->model()->rowCount(), 1);
}

TEST_F(SelectingALongList, KeptRowsStayFewAsEntriesAreSavedHere) {
    const int tiers = db.addTiers(QStringLiteral("ALI"));
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(tiers));
    const QString ofTiers = QStringLiteral("NUM_CLIENT_AUTO = %1").arg(tiers);
    double sum = 0;
    // Three times the limit, so the rows must be folded along the way and not just once at the
    // end.
    for (int i = 1; i <= 3 * account_view::kFoldAbove; ++i) {
        db.addEntry(tiers, "CREDIT", i, QDate(2024, 3, 1));
        sum += i;
        // The entry was written straight to the database; this reread is the window's part, after
        // which the kept rows must be within the limit.
        window->rereadEntries(entry_kind::kCredit);
        ASSERT_LE(db.count("CREDIT_TIERS_SUMS", ofTiers), account_view::kFoldAbove) << "after entry " << i;
    }
    const account_view::KeptTotals kept = account_view::readKeptTotals(db.connection(), tiers);
    EXPECT_EQ(kept.credits, 3 * account_view::kFoldAbove);
    // Whole amounts add up exactly, so plain equality holds.
    EXPECT_EQ(kept.creditSum, sum);
}

} // namespace
