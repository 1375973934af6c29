/*
 * Checks how a client's debt is split by age at a fixed date, when payments settle the oldest
 * credits first. Entries are written to a test database, debt_aging::read returns one line per
 * client with a balance plus the totals, and lineOf picks out the line to compare. Hand-made cases
 * cover the limits of the age buckets and payments beyond the credits; a last test compares random
 * books with a simple entry-by-entry calculation.
 */
#include "reports/debt_aging.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <random>

namespace {

const QDate kAsOf(2024, 6, 30);

// A negative count gives a day after the reference date: daysAgo(-3) is 3 July 2024.
QDate daysAgo(int days) {
    return kAsOf.addDays(-days);
}

// One client's expected or read figures. The balance equals the sum of the ages less the advance,
// so a client who has paid too much has a negative balance, empty ages and a positive advance.
struct Line {
    double balance = 0;
    std::array<double, debt_aging::kBucketCount> ages{};
    double advance = 0;
};

// The aging line of one tiers, or nothing when it is not listed.
std::optional<Line> lineOf(const debt_aging::Aging& aging, int tiers) {
    const fb::Rows& rows = aging.rows;
    for (const auto& row : rows.values) {
        if (row[rows.columnIndex("NUM_CLIENT_AUTO")].toInt() != tiers)
            continue;
        Line line;
        line.balance = row[rows.columnIndex("SOLDE")].toDouble();
        // Only the first age column is looked up by name; the others are taken by position, so the
        // age columns must follow it directly, youngest first.
        const int first = rows.columnIndex("AGE_0_30");
        for (int b = 0; b < debt_aging::kBucketCount; ++b)
            line.ages[size_t(b)] = row[first + b].toDouble();
        line.advance = row[rows.columnIndex("AVANCE")].toDouble();
        return line;
    }
    return std::nullopt;
}

struct Entry {
    const char* kind;
    double amount;
    int daysAgo;
};

struct AgingCase {
    const char* name;
    std::vector<Entry> entries;
    // False when the client must have no line at all; expected is then not looked at.
    bool listed;
    Line expected;
};

class DebtAgingCases : public ::testing::TestWithParam<AgingCase> {};

TEST_P(DebtAgingCases, SplitsWhatTheClientOwesByTheAgeOfItsLatestCredits) {
    TestDatabase db;
    const AgingCase& c = GetParam();
    const int client = db.addTiers("CLIENT A");
    for (const Entry& e : c.entries)
        db.addEntry(client, e.kind, e.amount, daysAgo(e.daysAgo));

    const debt_aging::Aging aging = debt_aging::read(db.connection(), kAsOf);
    const std::optional<Line> line = lineOf(aging, client);
    // Stops here when a line is missing or unexpected, before the optional is read. An absent line
    // that was expected to be absent ends the test successfully just below.
    ASSERT_EQ(line.has_value(), c.listed);
    if (!line)
        return;
    EXPECT_DOUBLE_EQ(line->balance, c.expected.balance);
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        EXPECT_DOUBLE_EQ(line->ages[size_t(b)], c.expected.ages[size_t(b)]) << "bucket " << b;
    EXPECT_DOUBLE_EQ(line->advance, c.expected.advance);
}

// In the second case the payment of 400 settles the 300 of 200 days ago and 100 of the 500 of 45
// days ago, leaving 400 in the second bucket and 200 in the first. The boundary case uses powers
// of two, so that each bucket sum shows which credits are in it: 6 is 2 + 4, the credits of 31 and
// 60 days, and 24 is 8 + 16, those of 61 and 90 days.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebtAgingCases,
    ::testing::Values(
        AgingCase{"CreditPaidInPartLater",
                  {{"CREDIT", 1000, 100}, {"VERSEMENT", 400, 10}},
                  true,
                  {600, {0, 0, 0, 600, 0}, 0}},
        AgingCase{"PaymentLargerThanTheOldestCreditMovesToTheNext",
                  {{"CREDIT", 300, 200}, {"CREDIT", 500, 45}, {"CREDIT", 200, 5}, {"VERSEMENT", 400, 2}},
                  true,
                  {600, {200, 400, 0, 0, 0}, 0}},
        AgingCase{"PaymentsBeyondTheCreditsAreShownApart",
                  {{"CREDIT", 100, 300}, {"VERSEMENT", 150.5, 3}},
                  true,
                  {-50.5, {0, 0, 0, 0, 0}, 50.5}},
        AgingCase{"BucketBoundaries",
                  {{"CREDIT", 1, 30},
                   {"CREDIT", 2, 31},
                   {"CREDIT", 4, 60},
                   {"CREDIT", 8, 61},
                   {"CREDIT", 16, 90},
                   {"CREDIT", 32, 91},
                   {"CREDIT", 64, 180},
                   {"CREDIT", 128, 181}},
                  true,
                  {255, {1, 6, 24, 96, 128}, 0}},
        AgingCase{"EntriesAfterTheDateAreLeftOut",
                  {{"CREDIT", 70, 20}, {"CREDIT", 900, -3}, {"VERSEMENT", 70, -1}},
                  true,
                  {70, {70, 0, 0, 0, 0}, 0}},
        AgingCase{"AClientAtZeroIsAbsent", {{"CREDIT", 80, 40}, {"VERSEMENT", 80, 1}}, false, {}},
        AgingCase{"OnlyEntriesAfterTheDate", {{"CREDIT", 80, -2}}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebtAging, SupplierEntriesAreNoClientDebtAndTotalsAddTheLines) {
    TestDatabase db;
    const int a = db.addTiers("CLIENT A");
    const int b = db.addTiers("CLIENT B");
    const int supplier = db.addTiers("FOURNISSEUR F", "FOURNISSEUR");
    db.addEntry(a, "CREDIT", 100, daysAgo(10));
    db.addEntry(b, "CREDIT", 250, daysAgo(400));
    db.addEntry(supplier, "CREDIT", 999, daysAgo(10), "FOURNISSEUR");

    const debt_aging::Aging aging = debt_aging::read(db.connection(), kAsOf);
    // Two lines for three tiers: the supplier's 999 appears neither here nor in the totals below.
    ASSERT_EQ(aging.rows.values.size(), 2u);
    EXPECT_FALSE(lineOf(aging, supplier));
    // Largest debt first.
    EXPECT_EQ(aging.rows.values[0][aging.rows.columnIndex("NUM_CLIENT_AUTO")].toInt(), b);
    EXPECT_EQ(aging.rows.values[0][aging.rows.columnIndex("NOM_PRENOM")].toString(), "CLIENT B");
    EXPECT_DOUBLE_EQ(aging.bucketTotals[0], 100);
    // 400 days is past the last limit, so the whole 250 falls in the oldest bucket.
    EXPECT_DOUBLE_EQ(aging.bucketTotals[4], 250);
    EXPECT_DOUBLE_EQ(aging.balanceTotal, 350);
}

// The split read from the kept sums and the recent credits equals the one made by paying each credit
// in date order, entry by entry, over many random books.
TEST(DebtAging, EqualsPayingTheOldestCreditsFirstEntryByEntry) {
    TestDatabase db;
    // A fixed seed gives the same books on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::map<int, std::vector<std::pair<int, double>>> credits, payments; // days ago, amount
    // One transaction around all the inserts, committed before the aging is read.
    fb::Transaction books(db.connection());
    for (int t = 0; t < 12; ++t) {
        const int tiers = db.addTiers(QStringLiteral("CLIENT %1").arg(t));
        for (int e = 0; e < 25; ++e) {
            // Ages run from -5 to 494 days. The negative ones are dated after the reference date:
            // they go into the database but not into the lists behind the expected figures, so the
            // reading has to leave them out.
            const int age = int(random() % 500) - 5;
            const double amount = double(random() % 100000) / 100.0;
            const bool credit = random() % 3 != 0;
            db.addEntry(tiers, credit ? "CREDIT" : "VERSEMENT", amount, daysAgo(age));
            if (age >= 0)
                (credit ? credits : payments)[tiers].push_back({age, amount});
        }
    }
    books.commit();
    const debt_aging::Aging aging = debt_aging::read(db.connection(), kAsOf);
    for (auto& [tiers, list] : credits) {
        // Credits of the same age may come in either order; they share a bucket, so the split is
        // the same.
        std::sort(list.begin(), list.end(),
                  [](auto& x, auto& y) { return x.first > y.first; }); // oldest first
        // All payments are pooled, whatever their dates: a payment made before a credit still
        // settles it if no older credit is left.
        double paid = 0;
        for (const auto& p : payments[tiers])
            paid += p.second;
        std::array<double, debt_aging::kBucketCount> expected{};
        for (const auto& [age, amount] : list) {
            // A credit takes what is left of the pool, up to its own amount. With 400 paid and a
            // credit of 300, 300 is used, nothing is added to the bucket and 100 passes to the
            // next credit.
            const double used = std::min(paid, amount);
            paid -= used;
            expected[size_t(debt_aging::bucketOfAge(age))] += amount - used;
        }
        const std::optional<Line> line = lineOf(aging, tiers);
        if (!line)
            continue; // at zero
        // The amounts are sums of doubles added in different orders, so they are compared to
        // within half a centime.
        for (int b = 0; b < debt_aging::kBucketCount; ++b)
            EXPECT_NEAR(line->ages[size_t(b)], expected[size_t(b)], 0.005)
                << "tiers " << tiers << " bucket " << b;
    }
}

} // namespace
