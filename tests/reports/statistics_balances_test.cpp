/*
 * Holds the statistics lists built by statistics_balances to the results of the plain SQL
 * statements, over a small random ledger. SetUp fills the ledger, folds the kept sums, then
 * corrects, deletes and adds entries, so that folded and pending sums are read together.
 * expectSameAsTheStatements does the comparing for one period, and the fixture's tests call it on
 * chosen and random periods, after a fold and after a rebuild. A last test needs no ledger and
 * checks by counting days how periods are cut into signed pieces.
 */
#include "data/data_module.h"
#include "reports/statistics_balances.h"
#include "reports/statistics_periods.h"
#include "reports/statistics_queries.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace sb = statistics_balances;
namespace sq = statistics_queries;

namespace {

// A fixed day, so the due dates set around it and the lists they select are the same whenever the
// tests run.
const QDate kToday(2024, 6, 15);

// The statements of the statistics window as the shop's lists are defined, word for word, with
// the filter on groups on the balance shown to the cent.
const char* const kClientCredit =
    "select tiers.NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, sum(SOMME_CREDIT) as SUM_C, "
    "sum(SOMME_VSERMENT) as SUM_V, sum(SOMME_CREDIT - SOMME_VSERMENT) as SUM_T from tiers, credit "
    "where (tiers.NUM_CLIENT_AUTO = credit.NUM_CLIENT_AUTO) and (credit.DATE_CREDIT between ? and ?) "
    "and (credit.type_tiers = 'CLIENT') group by tiers.NUM_CLIENT_AUTO,NUM_CLIENT,NOM_PRENOM "
    "having round(sum(SOMME_CREDIT - SOMME_VSERMENT), 2) <> 0";
// The filter is on the due date of the tiers, not on the type of the entries, so all types are
// summed together. The comparison is strict and a null date never passes: a tiers due on the day
// given, or without a due date, is left out.
const char* const kClientDelai =
    "select tiers.NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, sum(SOMME_CREDIT) as SUM_C, "
    "sum(SOMME_VSERMENT) as SUM_V, sum(SOMME_CREDIT - SOMME_VSERMENT) as SUM_T from tiers, credit "
    "where (tiers.NUM_CLIENT_AUTO = credit.NUM_CLIENT_AUTO) and (credit.DATE_CREDIT between ? and ?) "
    "and (TIERS.DATE_LIMITE_REGLEMENT < ?) group by tiers.NUM_CLIENT_AUTO,NUM_CLIENT,NOM_PRENOM "
    "having round(sum(SOMME_CREDIT - SOMME_VSERMENT), 2) <> 0";
// The type read is the one recorded on the entry, so one tiers can appear both here and in the
// client list, each time with only the entries of that type.
const char* const kFournisseurCredit =
    "select tiers.NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, sum(SOMME_CREDIT) as SUM_C, "
    "sum(SOMME_VSERMENT) as SUM_V, sum(SOMME_CREDIT - SOMME_VSERMENT) as SUM_T from tiers, credit "
    "where (tiers.NUM_CLIENT_AUTO = credit.NUM_CLIENT_AUTO) and (credit.DATE_CREDIT between ? and ?) "
    "and (credit.type_tiers = 'FOURNISSEUR') group by tiers.NUM_CLIENT_AUTO,NUM_CLIENT,NOM_PRENOM "
    "having round(sum(SOMME_CREDIT - SOMME_VSERMENT), 2) <> 0";
// One row per entry, with no order asked for, so its rows can only be compared after sorting.
const char* const kListeCredit =
    "select tiers.NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, DATE_LIMITE_REGLEMENT, "
    "tiers.TYPE_TIERS, "
    "TIME_CREDIT, SOMME_CREDIT, DATE_CREDIT from tiers, credit where (credit.DATE_CREDIT between ? and ?) "
    "and (tiers.NUM_CLIENT_AUTO = credit.NUM_CLIENT_AUTO) and ( credit.TYPE_VERSEMENT = 'CREDIT')";
const char* const kListeVersement =
    "select tiers.NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, DATE_LIMITE_REGLEMENT, "
    "tiers.TYPE_TIERS, "
    "TIME_CREDIT, SOMME_VSERMENT, DATE_CREDIT from tiers, credit where (credit.DATE_CREDIT between ? and ?) "
    "and (tiers.NUM_CLIENT_AUTO = credit.NUM_CLIENT_AUTO) and ( credit.TYPE_VERSEMENT = 'VERSEMENT')";

// A row as the grid shows it: amounts to the cent, dates and times as text, null as nothing.
QStringList shown(const QVector<QVariant>& row) {
    // Two decimals absorb the tiny remainders of adding doubles in a different order:
    // 0.30000000000000004 and 0.3 both read "0.30".
    QStringList cells;
    for (const QVariant& v : row) {
        if (v.isNull())
            cells << QString();
        else if (v.typeId() == QMetaType::Double)
            cells << QString::number(v.toDouble(), 'f', 2);
        else
            cells << v.toString();
    }
    return cells;
}

QList<QStringList> shown(const fb::Rows& rows) {
    QList<QStringList> list;
    for (const auto& row : rows.values)
        list << shown(row);
    return list;
}

// The rows on these columns only, in this order.
fb::Rows onColumns(const fb::Rows& rows, const QStringList& columns) {
    // A column that is absent becomes a text naming it, so the comparison fails with the column's
    // name in the message instead of indexing the row out of range.
    fb::Rows out;
    out.columns = columns;
    for (const auto& row : rows.values) {
        QVector<QVariant> values;
        for (const QString& column : columns)
            values << (rows.columnIndex(column) < 0 ? QVariant(QStringLiteral("no column ") + column)
                                                    : row[rows.columnIndex(column)]);
        out.values.push_back(values);
    }
    return out;
}

// Works on its own copy, for results whose order is not promised. Rows are ordered cell by cell as
// text, which is enough to line up two equal sets, duplicates included.
QList<QStringList> sorted(QList<QStringList> list) {
    std::sort(list.begin(), list.end());
    return list;
}

// A small ledger with the cases that matter: both ends of periods, credits and payments, entries
// without a date or an amount, balances that cancel out, tiers without entries, entries recorded under
// a type the tiers no longer has, corrected and deleted entries, sums folded and sums still pending.
class StatisticsBalances : public ::testing::Test {
protected:
    TestDatabase db;
    // The seed is fixed and each test gets a new fixture, so a failure can be replayed. The ledger
    // and the random periods draw from this one sequence: adding or removing a draw shifts
    // everything after it.
    std::mt19937 random{20240615};

    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    int pick(int n) { return int(random() % unsigned(n)); }

    // Inserts directly so that dates, types and amounts can be null. The list of tiers must not be
    // empty, since one is drawn for each entry.
    void addEntries(const std::vector<int>& tiers, int count) {
        const QDate first(2022, 12, 1);
        const char* types[] = {"CLIENT", "CLIENT", "CLIENT", "FOURNISSEUR", "AUTRE"};
        for (int i = 0; i < count; ++i) {
            const bool credit = pick(5) < 3;
            // One amount in four is 0.1, 0.2 or 0.3, which doubles cannot hold exactly; the others
            // run from 0.01 to 500.00.
            const double amount = (pick(4) == 0 ? 0.1 * (1 + pick(3)) : (1 + pick(50000)) / 100.0);
            // About one entry in forty has no date. The others fall on 800 days from 1 December
            // 2022, so to 7 February 2025, which leaves entries on both sides of the whole years
            // 2023 and 2024.
            const QVariant date = pick(40) == 0 ? QVariant() : QVariant(first.addDays(pick(800)));
            const QVariant type = pick(30) == 0 ? QVariant() : QVariant(QString::fromLatin1(types[pick(5)]));
            QVariant c = credit ? amount : 0.0, v = credit ? 0.0 : amount;
            // The amount lost is the one that would have been 0. In SQL the difference of the two
            // is then null and skipped by its sum: a credit of 5 with a null payment adds 5 to
            // SUM_C and nothing to SUM_T, so SUM_T cannot be worked out as SUM_C less SUM_V.
            if (pick(50) == 0)
                (credit ? v : c) = QVariant(); // an entry with one amount missing
            db.connection().execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, "
                                    "DATE_CREDIT, TIME_CREDIT, "
                                    "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {tiers[size_t(pick(int(tiers.size())))], c, v, date,
                                     QTime(8 + pick(10), pick(60)), credit ? "CREDIT" : "VERSEMENT", type});
        }
    }

    void SetUp() override {
        std::vector<int> tiers;
        for (int i = 0; i < 25; ++i) {
            const int key =
                db.addTiers(QStringLiteral("TIERS %1").arg(i), i % 6 == 0 ? "FOURNISSEUR" : "CLIENT");
            // Due dates run from two days before kToday to two days after, to test the strict
            // limit: number 1 is due the day before and counts as late, number 2 is due on the day
            // and does not. One in three has none.
            const QVariant due = i % 3 == 0 ? QVariant() : QVariant(kToday.addDays(i % 5 - 2));
            db.connection().execute(
                "UPDATE TIERS SET NUM_CLIENT = ?, TELEPHONE = ?, DATE_LIMITE_REGLEMENT = ?, "
                "SOLDE_MAX = ? WHERE NUM_CLIENT_AUTO = ?",
                {QStringLiteral("C%1").arg(i), QStringLiteral("0555%1").arg(i), due, i * 10.0, key});
            tiers.push_back(key);
        }
        // Its key is not put in the vector, so no entry is ever drawn for it.
        db.addTiers("SANS ECRITURE");
        addEntries(tiers, 700);
        // Both ends of a year and of a month, and a client whose credits and payments cancel out.
        db.addEntry(tiers[1], "CREDIT", 100, QDate(2024, 1, 1));
        // Over the whole of 2024 these two cancel; a period starting on 2 January keeps only the
        // payment.
        db.addEntry(tiers[1], "VERSEMENT", 100, QDate(2024, 12, 31));
        // In doubles 0.1 + 0.2 - 0.3 is about 5.6e-17, the kind of remainder the rounding in the
        // statements must take for zero. The credits sit on the first and last days of February,
        // so 2 to 28 February sees the payment alone.
        db.addEntry(tiers[2], "CREDIT", 0.1, QDate(2024, 2, 29));
        db.addEntry(tiers[2], "CREDIT", 0.2, QDate(2024, 2, 1));
        db.addEntry(tiers[2], "VERSEMENT", 0.3, QDate(2024, 2, 15));
        // Must come before the corrections: they then change entries whose sums are already
        // folded, which is harder to keep right than changing pending ones.
        sb::foldKeptSums(db.connection());
        // Corrections after folding: dates, amounts, tiers and types changed; entries deleted.
        db.connection().execute("UPDATE CREDIT SET DATE_CREDIT = DATEADD(40 DAY TO DATE_CREDIT) "
                                "WHERE MOD(NUM_CREDIT_AUTO, 7) = 0");
        // Payments are touched too and then carry both amounts, while a null credit stays null.
        // The divisors are different primes, so some entries get several corrections: number 77 is
        // also moved by 40 days.
        db.connection().execute(
            "UPDATE CREDIT SET SOMME_CREDIT = SOMME_CREDIT + 12.34 WHERE MOD(NUM_CREDIT_AUTO, 11) = 0");
        db.connection().execute(
            "UPDATE CREDIT SET TYPE_TIERS = 'FOURNISSEUR' WHERE MOD(NUM_CREDIT_AUTO, 13) = 0");
        db.connection().execute("UPDATE CREDIT SET NUM_CLIENT_AUTO = ? WHERE MOD(NUM_CREDIT_AUTO, 17) = 0",
                                {tiers[3]});
        // An entry without a date is between no two dates, so it has to leave the sums of every
        // period it was counted in.
        db.connection().execute("UPDATE CREDIT SET DATE_CREDIT = NULL WHERE MOD(NUM_CREDIT_AUTO, 19) = 0");
        db.connection().execute("DELETE FROM CREDIT WHERE MOD(NUM_CREDIT_AUTO, 23) = 0");
        addEntries(tiers, 200); // left pending
    }

    // Each list is checked twice: against the literal statement for its content, and against the
    // current statement of statistics_queries for its order as well.
    void expectSameAsTheStatements(const QDate& d1, const QDate& d2) {
        SCOPED_TRACE(qPrintable(d1.toString(Qt::ISODate) + " " + d2.toString(Qt::ISODate)));
        auto& c = db.connection();
        const fb::Rows tous = sq::run(c, sq::tousClient(d1, d2));
        // The first list taken from the tiers list held in memory is the statement's, row for row, on
        // the statement's columns, and shares the rows held.
        const fb::Rows held = c.query(DataModule1::tiersSelectSql());
        const fb::Rows fromList = sq::tousClientFrom(c, held, d1, d2);
        EXPECT_EQ(tous.columns, sq::tousClientColumns());
        EXPECT_EQ(shown(onColumns(fromList, tous.columns)), shown(tous));
        // Rows are implicitly shared vectors, so equal data pointers prove that no row was copied.
        // This also requires row r of the result to come from row r of the list held.
        for (size_t r = 0; r < fromList.values.size(); ++r)
            EXPECT_EQ(fromList.values[r].constData(), held.values[r].constData()) << r;
        const sb::BalanceLists lists = sb::read(c, tous, d1, d2, kToday);
        // The rows are held by reference, so the lists read above must outlive this table.
        const struct {
            const fb::Rows& ours;
            const char* literal;
            QVariantList params;
            sq::Statement current;
        } cases[] = {
            {lists.clientCredit, kClientCredit, {d1, d2}, sq::clientCredit(d1, d2)},
            {lists.clientDelai, kClientDelai, {d1, d2, kToday}, sq::clientDelai(d1, d2, kToday)},
            {lists.fournisseurCredit, kFournisseurCredit, {d1, d2}, sq::fournisseurCredit(d1, d2)},
        };
        for (const auto& k : cases) {
            const fb::Rows literal = c.query(QString::fromLatin1(k.literal), k.params);
            EXPECT_EQ(k.ours.columns, literal.columns);
            EXPECT_EQ(sorted(shown(k.ours)), sorted(shown(literal))) << k.literal;
            // Not sorted here, unlike the line before: a change of order alone must fail.
            EXPECT_EQ(shown(k.ours), shown(sq::run(c, k.current))); // same order as before
        }
        const fb::Rows credits = sb::readEntryList(c, tous, d1, d2, "CREDIT");
        const fb::Rows payments = sb::readEntryList(c, tous, d1, d2, "VERSEMENT");
        EXPECT_EQ(sorted(shown(credits)), sorted(shown(c.query(kListeCredit, {d1, d2}))));
        EXPECT_EQ(sorted(shown(payments)), sorted(shown(c.query(kListeVersement, {d1, d2}))));
        EXPECT_EQ(credits.columns, sq::run(c, sq::listeCredit(d1, d2)).columns);
        EXPECT_EQ(shown(credits), shown(sq::run(c, sq::listeCredit(d1, d2))));
        EXPECT_EQ(shown(payments), shown(sq::run(c, sq::listeVersement(d1, d2))));
    }
};

TEST_F(StatisticsBalances, EveryListIsTheOneItsStatementGivesWhateverThePeriod) {
    const std::pair<QDate, QDate> periods[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31)}, // a calendar year
        {QDate(2024, 1, 2), QDate(2024, 12, 31)}, // a year less its first day
        {QDate(2023, 6, 16), QDate(2024, 6, 15)}, // the last twelve months
        {QDate(2023, 12, 31), QDate(2025, 1, 1)}, // a year and a day at each end
        {QDate(2024, 2, 1), QDate(2024, 2, 29)},  // a month
        {QDate(2024, 2, 2), QDate(2024, 2, 28)},  // a month less both ends
        {QDate(2024, 2, 29), QDate(2024, 2, 29)}, // one day
        {QDate(2022, 1, 1), QDate(2026, 12, 31)}, // everything
        {QDate(2020, 1, 1), QDate(2020, 12, 31)}, // no entry at all
        {QDate(2023, 3, 1), QDate(2024, 10, 31)}, // whole months over two years
        {QDate(2023, 7, 1), QDate(2024, 6, 30)},  // twelve whole months, no whole year
    };
    for (const auto& [d1, d2] : periods)
        expectSameAsTheStatements(d1, d2);
    // Starts are spread over 850 days from 1 November 2022 and ends fall 0 to 499 days later, so
    // one-day periods can occur.
    for (int i = 0; i < 25; ++i) {
        const QDate d1 = QDate(2022, 11, 1).addDays(pick(850));
        expectSameAsTheStatements(d1, d1.addDays(pick(500)));
    }
}

TEST_F(StatisticsBalances, FoldingChangesNoListAndLeavesNothingPending) {
    const QDate d1(2023, 6, 16), d2(2024, 6, 15);
    // The same statement runs before and after the fold, so a difference can come only from the
    // kept sums.
    const sb::SumsStatement statement = sb::periodSums(d1, d2);
    const fb::Rows before = db.connection().query(statement.sql, statement.params);
    // Without pending rows the fold would have nothing to do and the test would prove nothing.
    ASSERT_GT(db.count("CREDIT_SUMS", "PENDING = 1"), 0);
    EXPECT_TRUE(sb::foldKeptSums(db.connection()));
    EXPECT_EQ(db.count("CREDIT_SUMS", "PENDING = 1"), 0);
    const fb::Rows after = db.connection().query(statement.sql, statement.params);
    EXPECT_EQ(sorted(shown(after)), sorted(shown(before)));
    // One row per tiers, type, span and start once folded.
    EXPECT_EQ(
        db.connection()
            .query("SELECT COUNT(*) FROM (SELECT NUM_CLIENT_AUTO, TYPE_TIERS, SPAN_MONTHS, PERIOD_START "
                   "FROM CREDIT_SUMS GROUP BY 1, 2, 3, 4 HAVING COUNT(*) > 1)")
            .values[0][0]
            .toInt(),
        0);
    expectSameAsTheStatements(d1, d2);
}

TEST_F(StatisticsBalances, SumsMadeAgainFromTheEntriesGiveTheSameLists) {
    db.connection().execute("EXECUTE PROCEDURE CREDIT_SUMS_REBUILD");
    EXPECT_EQ(db.count("CREDIT_SUMS", "PENDING = 1"), 0);
    expectSameAsTheStatements(QDate(2023, 6, 16), QDate(2024, 6, 15));
    expectSameAsTheStatements(QDate(2024, 1, 1), QDate(2024, 12, 31));
}

TEST_F(StatisticsBalances, NoPeriodOrAnEmptyPeriodGivesEmptyLists) {
    auto& c = db.connection();
    // The first pair is two null dates, the second a month well before the earliest entry.
    for (const auto& [d1, d2] :
         {std::pair{QDate(), QDate()}, std::pair{QDate(2020, 1, 1), QDate(2020, 1, 31)}}) {
        const fb::Rows tous = sq::run(c, sq::tousClient(d1, d2));
        EXPECT_TRUE(sq::tousClientFrom(c, c.query(DataModule1::tiersSelectSql()), d1, d2).values.empty());
        const sb::BalanceLists lists = sb::read(c, tous, d1, d2, kToday);
        EXPECT_TRUE(lists.clientCredit.values.empty());
        EXPECT_TRUE(lists.clientDelai.values.empty());
        EXPECT_TRUE(lists.fournisseurCredit.values.empty());
        EXPECT_TRUE(sb::readEntryList(c, tous, d1, d2, "CREDIT").values.empty());
    }
}

TEST(StatisticsPeriods, PiecesCoverEachDayOfThePeriodOnce) {
    TestDatabase db; // every test runs beside a real database; this one only cuts periods
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        const QDate d1 = QDate(2022, 12, 1).addDays(int(random() % 800));
        const QDate d2 = d1.addDays(int(random() % 900));
        const auto pieces = statistics_periods::decompose(d1, d2);
        // Forty days on each side are walked too, to catch a piece that spills over the period.
        for (QDate d = d1.addDays(-40); d <= d2.addDays(40); d = d.addDays(1)) {
            int covered = 0;
            for (const auto& p : pieces) {
                // A year is known by its start alone, and a run of months by the first day of its
                // last month: 1 February 2024 plus a month less a day gives 29 February.
                const QDate to = p.kind == statistics_periods::Piece::Year     ? QDate(p.from.year(), 12, 31)
                                 : p.kind == statistics_periods::Piece::Months ? p.to.addMonths(1).addDays(-1)
                                                                               : p.to;
                // Pieces may be taken away as well as added. For 2024 less its first day, 1
                // January counts +1 - 1 = 0 and 2 January counts 1.
                if (d >= p.from && d <= to)
                    covered += p.sign;
            }
            ASSERT_EQ(covered, d >= d1 && d <= d2 ? 1 : 0)
                << qPrintable(d1.toString(Qt::ISODate)) << " " << qPrintable(d2.toString(Qt::ISODate)) << " "
                << qPrintable(d.toString(Qt::ISODate));
        }
    }
    // A calendar year is one piece; a year less a day is the year less that day.
    EXPECT_EQ(statistics_periods::decompose(QDate(2024, 1, 1), QDate(2024, 12, 31)).size(), 1u);
    EXPECT_EQ(statistics_periods::decompose(QDate(2024, 1, 2), QDate(2024, 12, 31)).size(), 2u);
    // An end before the start gives no piece at all.
    EXPECT_TRUE(statistics_periods::decompose(QDate(2024, 2, 1), QDate(2024, 1, 31)).empty());
}

} // namespace
