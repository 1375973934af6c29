/*
 * Runs the six statistics statements against a fresh test database and checks which tiers or
 * entries come back, in which columns and with which sums. Each test inserts tiers and dated
 * entries, lets a statistics_queries function build the statement for a period, executes it with
 * sq::run and reads the result, mostly through keys() and at(). The tests share nothing but
 * constant dates and helpers, so none depends on the rows of another. A tiers must exist before
 * setDueDate() is called, since that updates a row by its key.
 */
#include "reports/statistics_queries.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace sq = statistics_queries;

namespace {

// A fixed day instead of the clock: clientDelai() takes today as an argument, so the overdue cases
// give the same result whenever they run.
const QDate kToday(2024, 6, 15);
const QDate kJanuary1(2024, 1, 1);
const QDate kJanuary31(2024, 1, 31);

// Takes column 0 of each row as the tiers key and keeps the row order, so comparing the result
// with a list checks the order too.
QList<int> keys(const fb::Rows& rows) {
    QList<int> list;
    for (const auto& row : rows.values)
        list << row[0].toInt();
    return list;
}

// Finds the column by name, so a check does not depend on where the statement puts it.
QVariant at(const fb::Rows& rows, int row, const char* column) {
    return rows.values.at(size_t(row)).at(rows.columnIndex(QString::fromLatin1(column)));
}

// A null QVariant clears the due date. The choice goes to CHOIX_DATE_LIMITE, which the past-due
// test varies to show that the list does not depend on it.
void setDueDate(TestDatabase& db, int tiers, const QVariant& date,
                const QString& choice = QStringLiteral("1")) {
    db.connection().execute(
        "UPDATE TIERS SET DATE_LIMITE_REGLEMENT = ?, CHOIX_DATE_LIMITE = ? WHERE NUM_CLIENT_AUTO = ?",
        {date, choice, tiers});
}

struct AllSix {
    fb::Rows tous, clients, delai, fournisseurs, credits, versements;
};

// The results are placed by position, so their order here has to follow the field order of AllSix.
AllSix runAll(TestDatabase& db, const QDate& d1, const QDate& d2) {
    auto& c = db.connection();
    return {sq::run(c, sq::tousClient(d1, d2)),          sq::run(c, sq::clientCredit(d1, d2)),
            sq::run(c, sq::clientDelai(d1, d2, kToday)), sq::run(c, sq::fournisseurCredit(d1, d2)),
            sq::run(c, sq::listeCredit(d1, d2)),         sq::run(c, sq::listeVersement(d1, d2))};
}

TEST(StatisticsQueries, APeriodWithoutAnyEntryEmptiesAllSixLists) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    // One day past the end of January. With its due date in 2023, ALI would turn up in the late
    // list as well if the period were not applied.
    db.addEntry(ali, "CREDIT", 100, QDate(2024, 2, 1));
    setDueDate(db, ali, QDate(2023, 1, 1));
    const AllSix lists = runAll(db, kJanuary1, kJanuary31);
    for (const fb::Rows* rows :
         {&lists.tous, &lists.clients, &lists.delai, &lists.fournisseurs, &lists.credits, &lists.versements})
        EXPECT_TRUE(rows->values.empty());
}

TEST(StatisticsQueries, NoPeriodGivenGivesNoRows) {
    TestDatabase db;
    db.addEntry(db.addTiers("ALI"), "CREDIT", 100, kJanuary1);
    // Null dates stand for a period that was not given. ALI has an entry, so the empty lists come
    // from the missing dates and not from an empty table.
    const AllSix lists = runAll(db, QDate(), QDate());
    EXPECT_TRUE(lists.tous.values.empty());
    EXPECT_TRUE(lists.clients.values.empty());
    EXPECT_TRUE(lists.delai.values.empty());
}

TEST(StatisticsQueries, OneEntryInThePeriodListsEveryTiersAsTheGroupedProductDoes) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    const int omar = db.addTiers("OMAR", "FOURNISSEUR", db.addFamily("GRS", "GROSSISTES"));
    const int karim = db.addTiers("كريم");
    setDueDate(db, omar, QDate(2024, 3, 1));
    // ALI has two entries in January but must appear once, OMAR has one outside it and the third
    // tiers has none. All three are still listed, because one entry in the period is enough to
    // bring in every tiers.
    db.addEntry(ali, "CREDIT", 100, kJanuary31);
    db.addEntry(ali, "VERSEMENT", 30, kJanuary1);
    db.addEntry(omar, "CREDIT", 70, QDate(2023, 5, 5)); // outside the period
    const fb::Rows tous = sq::run(db.connection(), sq::tousClient(kJanuary1, kJanuary31));
    EXPECT_EQ(keys(tous), (QList<int>{ali, omar, karim}));
    EXPECT_EQ(tous.columns, (QStringList{"NUM_CLIENT_AUTO", "NUM_CLIENT", "NOM_PRENOM", "TELEPHONE",
                                         "SOLDE_MAX", "DATE_LIMITE_REGLEMENT", "TYPE_TIERS"}));
    EXPECT_EQ(at(tous, 1, "DATE_LIMITE_REGLEMENT").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(at(tous, 2, "NOM_PRENOM").toString(), "كريم");

    // The literal form: every tiers times every entry of the period, grouped by the seven columns.
    const fb::Rows product = db.connection().query(
        "SELECT TIERS.NUM_CLIENT_AUTO, TIERS.NUM_CLIENT, TIERS.NOM_PRENOM, TIERS.TELEPHONE, TIERS.SOLDE_MAX, "
        "TIERS.DATE_LIMITE_REGLEMENT, TIERS.TYPE_TIERS FROM TIERS, CREDIT "
        "WHERE (CREDIT.DATE_CREDIT BETWEEN ? AND ?) GROUP BY TIERS.NUM_CLIENT_AUTO, TIERS.NUM_CLIENT, "
        "TIERS.NOM_PRENOM, TIERS.TELEPHONE, TIERS.SOLDE_MAX, TIERS.DATE_LIMITE_REGLEMENT, TIERS.TYPE_TIERS",
        {kJanuary1, kJanuary31});
    // Three tiers times two January entries make six product rows, which the grouping brings back
    // to three. The comparison covers the row order as well as the values.
    EXPECT_EQ(product.values, tous.values);
}

TEST(StatisticsQueries, BalancesCoverThePeriodOnlyAndLeaveOutBalancesOfZero) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    const int even = db.addTiers("EVEN");
    const int cents = db.addTiers("CENTS");
    // For ALI the period gives 100 + 50 - 30 = 120, with the entries of its first and last day
    // counted. Without the end date the balance would be 1120.
    db.addEntry(ali, "CREDIT", 100, kJanuary1);
    db.addEntry(ali, "CREDIT", 50, kJanuary31);
    db.addEntry(ali, "VERSEMENT", 30, QDate(2024, 1, 15));
    db.addEntry(ali, "CREDIT", 1000, QDate(2024, 2, 1)); // after the period
    db.addEntry(even, "CREDIT", 80, kJanuary1);
    db.addEntry(even, "VERSEMENT", 80, kJanuary31);
    // 0.10 + 0.20 - 0.30 is not exactly 0 in floating point, but the balance is nothing.
    db.addEntry(cents, "CREDIT", 0.1, kJanuary1);
    db.addEntry(cents, "CREDIT", 0.2, kJanuary1);
    db.addEntry(cents, "VERSEMENT", 0.3, kJanuary1);
    const fb::Rows rows = sq::run(db.connection(), sq::clientCredit(kJanuary1, kJanuary31));
    // Stops here on a mismatch, since the checks below read row 0 as ALI's.
    ASSERT_EQ(keys(rows), QList<int>{ali});
    EXPECT_EQ(rows.columns,
              (QStringList{"NUM_CLIENT_AUTO", "NUM_CLIENT", "NOM_PRENOM", "SUM_C", "SUM_V", "SUM_T"}));
    EXPECT_DOUBLE_EQ(at(rows, 0, "SUM_C").toDouble(), 150);
    EXPECT_DOUBLE_EQ(at(rows, 0, "SUM_V").toDouble(), 30);
    EXPECT_DOUBLE_EQ(at(rows, 0, "SUM_T").toDouble(), 120);
}

TEST(StatisticsQueries, EntriesCountUnderTheTypeTheyWereRecordedWith) {
    TestDatabase db;
    const int changed = db.addTiers("ALI", "FOURNISSEUR"); // a client since turned into a supplier
    const int supplier = db.addTiers("OMAR", "FOURNISSEUR");
    // The entry's type is passed separately and differs here from the type the tiers has now. Its
    // debt of 500 must show among the clients and stay out of the supplier list.
    db.addEntry(changed, "CREDIT", 500, kJanuary1, "CLIENT");
    db.addEntry(supplier, "CREDIT", 500, kJanuary1, "FOURNISSEUR");
    db.addEntry(supplier, "VERSEMENT", 200, kJanuary31, "FOURNISSEUR");
    EXPECT_EQ(keys(sq::run(db.connection(), sq::clientCredit(kJanuary1, kJanuary31))), QList<int>{changed});
    const fb::Rows suppliers = sq::run(db.connection(), sq::fournisseurCredit(kJanuary1, kJanuary31));
    ASSERT_EQ(keys(suppliers), QList<int>{supplier});
    EXPECT_DOUBLE_EQ(at(suppliers, 0, "SUM_T").toDouble(), 300);
}

TEST(StatisticsQueries, PastDueListTakesDueDatesBeforeTodayWhateverTypeAndSwitch) {
    TestDatabase db;
    struct Case {
        const char* name;
        const char* type;
        QVariant due;
        const char* choice;
        double balance;
        bool listed;
    };
    const Case cases[] = {
        {"DUE TODAY", "CLIENT", kToday, "1", 100, false},
        {"DUE YESTERDAY", "CLIENT", kToday.addDays(-1), "1", 100, true},
        {"SUPPLIER DUE YESTERDAY", "FOURNISSEUR", kToday.addDays(-1), "1", 100, true},
        {"SWITCH OFF", "CLIENT", kToday.addDays(-30), "0", -40, true},
        {"NO DUE DATE", "CLIENT", QVariant(), "0", 100, false},
        {"SETTLED", "CLIENT", kToday.addDays(-1), "1", 0, false},
    };
    // Filled in the order the cases are inserted, so the list has to come back in that order too.
    QList<int> expected;
    for (const Case& c : cases) {
        const int key = db.addTiers(c.name, c.type);
        setDueDate(db, key, c.due, c.choice);
        db.addEntry(key, "CREDIT", 100, kJanuary1, c.type);
        // The payment is derived from the wanted balance. For -40 it is 140, an overpaid tiers
        // that is still listed; for 0 it is 100, which settles the debt and drops the tiers
        // despite its past due date.
        db.addEntry(key, "VERSEMENT", 100 - c.balance, kJanuary31, c.type);
        if (c.listed)
            expected << key;
    }
    const fb::Rows rows = sq::run(db.connection(), sq::clientDelai(kJanuary1, kJanuary31, kToday));
    EXPECT_EQ(keys(rows), expected);
    // Row 2 is the third listed case, SWITCH OFF, after the two that were due yesterday.
    EXPECT_DOUBLE_EQ(at(rows, 2, "SUM_T").toDouble(), -40);
}

TEST(StatisticsQueries, EntryListsHoldOneRowPerEntryOfTheirKindAndBothEndsOfThePeriod) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    db.connection().execute("UPDATE TIERS SET TELEPHONE = '0555' WHERE NUM_CLIENT_AUTO = ?", {ali});
    // The credits sit on both limits of the period and one day after it: 10 and 20 are kept, 40 is
    // not.
    const int first = db.addEntry(ali, "CREDIT", 10, kJanuary1);
    db.addEntry(ali, "CREDIT", 20, kJanuary31);
    db.addEntry(ali, "CREDIT", 40, QDate(2024, 2, 1));
    db.addEntry(ali, "VERSEMENT", 5, kJanuary31);
    (void)first;
    const fb::Rows credits = sq::run(db.connection(), sq::listeCredit(kJanuary1, kJanuary31));
    EXPECT_EQ(credits.columns, (QStringList{"NUM_CLIENT_AUTO", "NUM_CLIENT", "NOM_PRENOM", "TELEPHONE",
                                            "DATE_LIMITE_REGLEMENT", "TYPE_TIERS", "TIME_CREDIT",
                                            "SOMME_CREDIT", "DATE_CREDIT"}));
    ASSERT_EQ(credits.values.size(), 2u);
    EXPECT_DOUBLE_EQ(at(credits, 0, "SOMME_CREDIT").toDouble(), 10);
    EXPECT_DOUBLE_EQ(at(credits, 1, "SOMME_CREDIT").toDouble(), 20);
    EXPECT_EQ(at(credits, 0, "TELEPHONE").toString(), "0555");
    const fb::Rows payments = sq::run(db.connection(), sq::listeVersement(kJanuary1, kJanuary31));
    ASSERT_EQ(payments.values.size(), 1u);
    // The amount column is spelled SOMME_VSERMENT in the result, and the date of a payment is
    // called DATE_CREDIT as it is for a credit.
    EXPECT_DOUBLE_EQ(at(payments, 0, "SOMME_VSERMENT").toDouble(), 5);
    EXPECT_EQ(at(payments, 0, "DATE_CREDIT").toDate(), kJanuary31);

    // "Du" equal to "Au": the entries of that one day.
    EXPECT_EQ(sq::run(db.connection(), sq::listeCredit(kJanuary31, kJanuary31)).values.size(), 1u);
    // On 31 January alone ALI has a credit of 20 and a payment of 5, so a balance of 15 keeps it
    // in the list.
    EXPECT_EQ(keys(sq::run(db.connection(), sq::clientCredit(kJanuary31, kJanuary31))), QList<int>{ali});
}

} // namespace
