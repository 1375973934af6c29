#include "reports/print_values.h"
#include "reports/voucher_balances.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// A tiers's credits and payments over several days: entries of the same day before and after the
// ones a voucher is printed for, an entry without time, an old one without date, amounts with cents.
class VoucherBalances : public ::testing::Test {
protected:
    TestDatabase db;
    int tiers = 0;

    void SetUp() override { tiers = db.addTiers(QStringLiteral("بن علي محمد")); }

    int entry(const char* kind, double amount, const QDate& date, const QTime& time = QTime(9, 0)) {
        const bool credit = QLatin1String(kind) == QLatin1String("CREDIT");
        return db.connection()
            .execute(QStringLiteral("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, "
                                    "DATE_CREDIT, TIME_CREDIT, TYPE_VERSEMENT, TYPE_TIERS) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 'CLIENT') RETURNING NUM_CREDIT_AUTO"),
                     {tiers, credit ? amount : 0.0, credit ? 0.0 : amount, date.isValid() ? QVariant(date) : QVariant(),
                      time.isValid() ? QVariant(time) : QVariant(), QString::fromLatin1(kind)})
            .value(0)
            .toInt();
    }
    // A list of the main window, its current row on that entry (none for 0).
    print_values::ShownList shown(const char* kind, int current) {
        print_values::ShownList list;
        list.rows = db.connection().query(
            QStringLiteral("SELECT NUM_CREDIT_AUTO, DATE_CREDIT, SOMME_CREDIT, SOMME_VSERMENT FROM CREDIT "
                           "WHERE NUM_CLIENT_AUTO = ? AND TYPE_VERSEMENT = ? ORDER BY DATE_CREDIT"),
            {tiers, QString::fromLatin1(kind)});
        for (size_t r = 0; r < list.rows.values.size(); ++r)
            if (list.rows.values[r][0].toInt() == current)
                list.current = int(r);
        return list;
    }
    static std::vector<voucher_balances::Asked> asked(const print_values::ShownList& credits,
                                                      const print_values::ShownList& payments) {
        std::vector<voucher_balances::Asked> all;
        for (const auto* list : {&credits, &payments})
            if (list->current >= 0)
                all.push_back({list->rows.values[size_t(list->current)][0].toInt(),
                               list->rows.values[size_t(list->current)][1].toDate()});
        return all;
    }
    // The three balances a voucher prints, from these entries.
    QStringList balances(const fb::Rows& entries, const print_values::ShownList& credits,
                         const print_values::ShownList& payments) {
        const QVariantMap values = print_values::reportValues(db.dm(), entries, {false, false, false}, credits,
                                                              payments, tiers, Language::French);
        auto after = [&](const char* list) {
            return values.value(QLatin1String(list)).toMap().value("current").toMap().value("solde_apres").toString();
        };
        return {values.value("solde_actuel").toString(), after("CREDIT_SEL"), after("VERSSEMENT_SEL")};
    }
    // The balances from the latest days and the kept sums, and from every entry; nullopt when the
    // latest days could not stand for every entry.
    std::optional<std::pair<QStringList, QStringList>> bothWays(int credit, int payment) {
        const auto credits = shown("CREDIT", credit);
        const auto payments = shown("VERSEMENT", payment);
        const std::optional<fb::Rows> recent = voucher_balances::read(db.connection(), tiers, asked(credits, payments));
        if (!recent)
            return std::nullopt;
        const fb::Rows every = db.connection().query(print_values::balancesSql(), {tiers});
        return std::pair{balances(*recent, credits, payments), balances(every, credits, payments)};
    }
};

TEST_F(VoucherBalances, TheLatestDaysGiveTheBalancesEveryEntryGives) {
    entry("CREDIT", 1000.10, QDate());
    entry("CREDIT", 250.25, QDate(2026, 1, 5));
    entry("VERSEMENT", 300.30, QDate(2026, 1, 6));
    entry("CREDIT", 75.05, QDate(2026, 3, 1), QTime(8, 0));
    const int middle = entry("CREDIT", 2222.22, QDate(2026, 3, 1), QTime(10, 0));
    entry("CREDIT", 40.04, QDate(2026, 3, 1), QTime(12, 0));
    entry("CREDIT", 12.12, QDate(2026, 3, 1), QTime());
    entry("VERSEMENT", 100.01, QDate(2026, 3, 1), QTime(9, 0));
    entry("CREDIT", 500.50, QDate(2026, 4, 2));
    const int latest = entry("VERSEMENT", 60.06, QDate(2026, 4, 3));
    entry("VERSEMENT", 7.07, QDate(2026, 4, 3), QTime(7, 0));
    db.connection().execute("EXECUTE PROCEDURE CREDIT_TIERS_SUMS_FOLD(?)", {tiers});
    entry("CREDIT", 3.03, QDate(2026, 4, 4)); // kept rows folded and added after

    struct Case {
        const char* name;
        int credit;
        int payment;
    };
    for (const Case& c : {Case{"a credit amid its day and the latest payment", middle, latest},
                          Case{"the credit alone", middle, 0}, Case{"the payment alone", 0, latest},
                          Case{"no entry: today's balance", 0, 0}}) {
        SCOPED_TRACE(c.name);
        const auto both = bothWays(c.credit, c.payment);
        ASSERT_TRUE(both);
        EXPECT_EQ(both->first, both->second);
    }
    // Written out once, in the statement's order: the undated entry first, then by day and time (no
    // time first); the credit of 10:00 comes after the payment of 9:00, the payment of 9:00 on 3 April
    // after the one of 7:00.
    const auto printed = [](const char* amount) { // kept left to right, as every amount printed
        return QChar(0x2066) + QString::fromLatin1(amount) + QChar(0x2069);
    };
    EXPECT_EQ(bothWays(middle, latest)->first,
              (QStringList{printed("3635,87"), printed("3159,43"), printed("3632,84")}));
}

TEST_F(VoucherBalances, WhatTheLatestDaysCannotStandForIsLeftToTheWholeRead) {
    const int credit = entry("CREDIT", 100, QDate(2026, 5, 1));
    const int payment = entry("VERSEMENT", 40, QDate(2026, 5, 2));
    ASSERT_TRUE(bothWays(credit, payment));
    const auto credits = shown("CREDIT", credit);
    const auto payments = shown("VERSEMENT", payment);

    // The credit moved to an earlier day elsewhere after the list was shown.
    db.connection().execute("UPDATE CREDIT SET DATE_CREDIT = '2026-04-01' WHERE NUM_CREDIT_AUTO = ?", {credit});
    EXPECT_FALSE(voucher_balances::read(db.connection(), tiers, asked(credits, payments)));
    db.connection().execute("UPDATE CREDIT SET DATE_CREDIT = '2026-05-01' WHERE NUM_CREDIT_AUTO = ?", {credit});
    ASSERT_TRUE(voucher_balances::read(db.connection(), tiers, asked(credits, payments)));

    // An entry shown without date.
    EXPECT_FALSE(voucher_balances::read(db.connection(), tiers, {{credit, QDate()}}));

    // An entry of another kind counts in the balance but is in neither list.
    db.connection().execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, "
                            "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, 5, 0, '2026-06-01', NULL, 'CLIENT')",
                            {tiers});
    EXPECT_FALSE(voucher_balances::read(db.connection(), tiers, asked(credits, payments)));
    db.connection().execute("DELETE FROM CREDIT WHERE TYPE_VERSEMENT IS NULL");
    ASSERT_TRUE(voucher_balances::read(db.connection(), tiers, asked(credits, payments)));

    // The credit deleted elsewhere.
    db.connection().execute("DELETE FROM CREDIT WHERE NUM_CREDIT_AUTO = ?", {credit});
    EXPECT_FALSE(voucher_balances::read(db.connection(), tiers, asked(credits, payments)));
}

} // namespace
