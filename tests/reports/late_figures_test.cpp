// Each client's late figures kept in the database: the late clients read the same rows from them as from
// a walk of every client's credits, at every date, and walk a client whose figures do not hold.
#include "platform/firebird/fb_connection.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QDate kToday = QDate::currentDate();

QDate daysAgo(int days) {
    return kToday.addDays(-days);
}

// RELANCE_CLIENTS over every key, one line of text per client: the figures row for row.
QStringList lateRows(fb::Connection& c, const QDate& asOf) {
    QStringList lines;
    for (const auto& row :
         c.query("SELECT NUM_CLIENT_AUTO, SOLDE, DATE_CREDIT_ANCIEN, DATE_DERNIER_VERSEMENT, "
                 "DERNIER_VERSEMENT FROM RELANCE_CLIENTS(?, 0, 2147483647) ORDER BY NUM_CLIENT_AUTO",
                 {asOf})
             .values) {
        QStringList fields;
        for (const QVariant& v : row)
            fields << (v.isNull() ? QStringLiteral("-") : v.toString());
        lines << fields.join(QLatin1Char('|'));
    }
    return lines;
}

// Kept figures that hold for the whole book: every mark folded.
void fold(TestDatabase& db) {
    db.connection().execute("EXECUTE PROCEDURE CREDIT_LATE_FIGURES_FOLD");
    ASSERT_EQ(db.count("CREDIT_LATE_MARKS"), 0);
}

// Every client marked, as after a change of each: every client walked.
void markEveryClient(TestDatabase& db) {
    db.load("INSERT INTO CREDIT_LATE_MARKS (CLE_CREDIT_LATE_MARKS, NUM_CLIENT_AUTO) "
            "SELECT NEXT VALUE FOR GEN_CREDIT_LATE_MARKS, NUM_CLIENT_AUTO FROM TIERS");
}

// More entries dated after the date asked than the late clients look up one by one: their balances
// are then added up all at once.
void manyEntriesToday(TestDatabase& db, int client) {
    db.load("EXECUTE BLOCK (T INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
            "RDB$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', '1'); "
            "WHILE (I < 1001) DO BEGIN "
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TIME_CREDIT, "
            "TYPE_VERSEMENT, TYPE_TIERS, NOM_USER) VALUES (:T, 1, 0, CURRENT_DATE, '10:00:00', 'CREDIT', "
            "'CLIENT', 'ADMIN'); I = I + 1; END END",
            {client});
}

struct Entry {
    const char* kind;
    double amount;
    int daysAgo; // negative: dated after today
};

// A small book of the cases that matter to the walk: paid up, an advance, credits dated later,
// several credits on one day, credits of no amount or less, two payments on the last day, a
// balance past every credit, an entry without a date, a supplier.
struct Book {
    std::vector<int> keys;
    explicit Book(TestDatabase& db) {
        const std::vector<std::vector<Entry>> clients{
            {{"CREDIT", 100, 200}, {"VERSEMENT", 100, 100}},
            {{"CREDIT", 100, 200}, {"VERSEMENT", 150, 100}},
            {{"CREDIT", 90, 61}, {"CREDIT", 500, -3}, {"VERSEMENT", 40, -1}, {"VERSEMENT", 10, 2}},
            {{"CREDIT", 40, 50}, {"CREDIT", 60, 50}, {"CREDIT", 30, 10}, {"VERSEMENT", 50, 5}},
            {{"CREDIT", 100, 70}, {"CREDIT", 0, 20}, {"CREDIT", -30, 15}, {"VERSEMENT", 20, 8}},
            {{"CREDIT", 300.25, 120}, {"VERSEMENT", 100, 9}, {"VERSEMENT", 50.5, 4}, {"VERSEMENT", 25, 4}},
            {{"CREDIT", 25, 33}, {"VERSEMENT", -100, 12}},
            {{"CREDIT", 70, 90}, {"CREDIT", 30, 40}, {"VERSEMENT", 70, 30}},
            {{"CREDIT", 10, 400}, {"CREDIT", 10, 300}, {"CREDIT", 10, 200}, {"CREDIT", 10, 100}},
        };
        for (size_t i = 0; i < clients.size(); ++i) {
            keys.push_back(db.addTiers(QStringLiteral("CLIENT %1").arg(i)));
            for (const Entry& e : clients[i])
                db.addEntry(keys.back(), e.kind, e.amount, daysAgo(e.daysAgo));
        }
        // A credit without a date counts in the balance and in no walk.
        const int undated = db.addEntry(keys[8], "CREDIT", 15, daysAgo(1));
        db.load("UPDATE CREDIT SET DATE_CREDIT = NULL WHERE NUM_CREDIT_AUTO = ?", {undated});
        const int supplier = db.addTiers("FOURNISSEUR", "FOURNISSEUR");
        db.addEntry(supplier, "CREDIT", 80, daysAgo(40), "FOURNISSEUR");
    }
};

// The dates the tab may be asked for: today, a date between entries, before the first, after the last.
const std::vector<int> kDaysBack{0, 3, 2, -1, -10, 30, 100, 1000};

TEST(LateFigures, KeptFiguresGiveTheWalksRowsAtEveryDate) {
    TestDatabase db;
    const Book book(db);
    auto walkedAndKept = [&](const char* when) {
        SCOPED_TRACE(when);
        markEveryClient(db);
        std::vector<QStringList> walked;
        for (int back : kDaysBack)
            walked.push_back(lateRows(db.connection(), daysAgo(back)));
        ASSERT_GE(walked.front().size(), 6);
        // Folded from the marks, then made again in one pass as the upgrade does.
        fold(db);
        EXPECT_EQ(db.count("CREDIT_LATE_FIGURES"), int(book.keys.size()) + 1);
        for (size_t i = 0; i < kDaysBack.size(); ++i) {
            SCOPED_TRACE(kDaysBack[i]);
            EXPECT_EQ(lateRows(db.connection(), daysAgo(kDaysBack[i])), walked[i]);
        }
        const QString figures = QStringLiteral(
            "SELECT NUM_CLIENT_AUTO, SOLDE, DATE_CREDIT_ANCIEN, DATE_DERNIER_VERSEMENT, DERNIER_VERSEMENT, "
            "DATE_DERNIERE_ECRITURE FROM CREDIT_LATE_FIGURES ORDER BY NUM_CLIENT_AUTO");
        const fb::Rows folded = db.connection().query(figures);
        db.connection().execute("EXECUTE PROCEDURE CREDIT_LATE_FIGURES_REBUILD");
        EXPECT_EQ(db.connection().query(figures).values, folded.values);
        for (size_t i = 0; i < kDaysBack.size(); ++i) {
            SCOPED_TRACE(kDaysBack[i]);
            EXPECT_EQ(lateRows(db.connection(), daysAgo(kDaysBack[i])), walked[i]);
        }
    };
    walkedAndKept("few entries after the dates");
    // What the comparison is about: the credits of one day, the payments of the last day, a credit
    // dated after today, the credit without a date.
    auto kept = [&](int client, const char* column) {
        return db.connection()
            .query(QStringLiteral("SELECT %1 FROM CREDIT_LATE_FIGURES WHERE NUM_CLIENT_AUTO = ?").arg(column),
                   {book.keys[size_t(client)]})
            .values.at(0)[0];
    };
    EXPECT_EQ(kept(3, "DATE_CREDIT_ANCIEN").toDate(), daysAgo(50));
    EXPECT_EQ(kept(5, "DERNIER_VERSEMENT").toDouble(), 75.5);
    EXPECT_EQ(kept(2, "DATE_DERNIERE_ECRITURE").toDate(), daysAgo(-3));
    EXPECT_EQ(kept(8, "SOLDE").toDouble(), 55.0);
    EXPECT_EQ(kept(8, "DATE_CREDIT_ANCIEN").toDate(), daysAgo(400));

    manyEntriesToday(db, book.keys[0]);
    walkedAndKept("many entries after the dates before today");
    EXPECT_EQ(kept(0, "SOLDE").toDouble(), 1001.0);
}

// The oldest unpaid credit of one client as the late clients give it at `asOf`.
QDate oldestOf(TestDatabase& db, int client, const QDate& asOf) {
    return db.connection()
        .query("SELECT DATE_CREDIT_ANCIEN FROM RELANCE_CLIENTS(?, 0, 2147483647) WHERE NUM_CLIENT_AUTO = ?",
               {asOf, client})
        .values.at(0)[0]
        .toDate();
}

// Figures planted in the table show whether the late clients read them or walk the credits.
TEST(LateFigures, AClientIsWalkedWhenItsFiguresDoNotHold) {
    TestDatabase db;
    const int client = db.addTiers("ALI");
    db.addEntry(client, "CREDIT", 100, daysAgo(40));
    const int payment = db.addEntry(client, "VERSEMENT", 30, daysAgo(10));
    fold(db);
    const QDate planted = daysAgo(999);
    auto plant = [&] { db.load("UPDATE CREDIT_LATE_FIGURES SET DATE_CREDIT_ANCIEN = ?", {planted}); };
    plant();
    EXPECT_EQ(oldestOf(db, client, kToday), planted) << "figures that hold are read, not walked";
    EXPECT_EQ(oldestOf(db, client, daysAgo(20)), daysAgo(40)) << "an entry dated after the date asked";

    // A change of its entries that can move its figures marks the client until the next fold.
    struct Change {
        const char* what;
        std::function<void()> make;
        int marks;
    };
    const std::vector<Change> changes{
        {"a remark only",
         [&] { db.load("UPDATE CREDIT SET REMARQUE = 'vu' WHERE NUM_CREDIT_AUTO = ?", {payment}); }, 0},
        {"the date of a payment",
         [&] {
             db.load("UPDATE CREDIT SET DATE_CREDIT = ? WHERE NUM_CREDIT_AUTO = ?", {daysAgo(11), payment});
         },
         1},
        {"a new credit", [&] { db.addEntry(client, "CREDIT", 20, daysAgo(5)); }, 1},
        {"a payment deleted", [&] { db.load("DELETE FROM CREDIT WHERE NUM_CREDIT_AUTO = ?", {payment}); }, 1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        fold(db);
        plant();
        change.make();
        EXPECT_EQ(db.count("CREDIT_LATE_MARKS"), change.marks);
        EXPECT_EQ(oldestOf(db, client, kToday) == planted, change.marks == 0);
    }
    // The fold works the figures out again from the entries: 120 owed, no payment left.
    fold(db);
    EXPECT_EQ(oldestOf(db, client, kToday), daysAgo(40));
    EXPECT_EQ(db.count("CREDIT_LATE_FIGURES", "DATE_DERNIER_VERSEMENT IS NULL AND SOLDE = 120"), 1);

    // An entry moved to another client marks both; folded, each has its own figures.
    const int other = db.addTiers("OMAR");
    fold(db);
    db.load("UPDATE CREDIT SET NUM_CLIENT_AUTO = ? WHERE SOMME_CREDIT = 20", {other});
    EXPECT_EQ(
        db.count("CREDIT_LATE_MARKS", QStringLiteral("NUM_CLIENT_AUTO IN (%1, %2)").arg(client).arg(other)),
        2);
    fold(db);
    EXPECT_EQ(
        db.count("CREDIT_LATE_FIGURES", QStringLiteral("NUM_CLIENT_AUTO = %1 AND SOLDE = 100").arg(client)),
        1);
    EXPECT_EQ(oldestOf(db, other, kToday), daysAgo(5));
}

// At a date before many entries, the balances are added up from the kept sums all at once: a client's
// figures are read when they were made for that balance, and its credits walked when they were not
// (kept sums made again meanwhile).
TEST(LateFigures, AtAnEarlierDateFiguresOfAnotherBalanceAreNotUsed) {
    TestDatabase db;
    const int client = db.addTiers("ALI");
    db.addEntry(client, "CREDIT", 100, daysAgo(40));
    db.addEntry(client, "CREDIT", 50, daysAgo(20));
    manyEntriesToday(db, db.addTiers("OMAR"));
    fold(db);
    const QDate yesterday = daysAgo(1);
    db.load("UPDATE CREDIT_LATE_FIGURES SET DATE_CREDIT_ANCIEN = ? WHERE NUM_CLIENT_AUTO = ?",
            {daysAgo(999), client});
    EXPECT_EQ(oldestOf(db, client, yesterday), daysAgo(999));
    db.load("UPDATE CREDIT_LATE_FIGURES SET SOLDE = 50 WHERE NUM_CLIENT_AUTO = ?", {client});
    EXPECT_EQ(oldestOf(db, client, yesterday), daysAgo(40));
}

} // namespace
