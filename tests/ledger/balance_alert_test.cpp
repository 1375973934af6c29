// Beside "Solde Actuel": a balance past the credit limit, a due date in force and past with
// something still owed.
#include "reports/balance_alert.h"
#include "tests/ledger/ledger_fixture.h"

namespace {

const QDate kToday(2024, 6, 15);

struct AlertCase {
    const char* name;
    double balance, limit;
    const char* dueSwitch;
    QDate due;
    bool pastLimit, pastDue;
};

class BalanceAlertRule : public ::testing::TestWithParam<AlertCase> {};

TEST_P(BalanceAlertRule, PointsOutWhatTheShopMustActOn) {
    const AlertCase& c = GetParam();
    const BalanceAlert alert = balanceAlert(c.balance, c.limit, c.dueSwitch, c.due, kToday);
    EXPECT_EQ(alert.pastLimit, c.pastLimit);
    EXPECT_EQ(alert.pastDueDate, c.pastDue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceAlertRule,
    ::testing::Values(AlertCase{"Nothing", 500, 1000, "1", kToday.addDays(3), false, false},
                      AlertCase{"NoLimit", 5000, 0, "0", {}, false, false},
                      AlertCase{"AtTheLimit", 1000, 1000, "0", {}, false, false},
                      AlertCase{"PastTheLimit", 1000.01, 1000, "0", {}, true, false},
                      AlertCase{"DueToday", 10, 0, "1", kToday, false, false},
                      AlertCase{"DueYesterday", 10, 0, "1", kToday.addDays(-1), false, true},
                      AlertCase{"DueDateNotInForce", 10, 0, "0", kToday.addDays(-1), false, false},
                      AlertCase{"DuePastButNothingOwed", 0, 0, "1", kToday.addDays(-9), false, false},
                      AlertCase{"Both", 2000, 1000, "1", kToday.addDays(-1), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

class MainWindowBalanceAlert : public LedgerFixture {};

TEST_F(MainWindowBalanceAlert, TheSelectedTiersPastItsLimitIsMarkedAndAnotherIsNot) {
    const int over = db.addTiers("ALPHA");
    db.connection().execute("UPDATE TIERS SET SOLDE_MAX = 100, CHOIX_DATE_LIMITE = '1', "
                            "DATE_LIMITE_REGLEMENT = ? WHERE NUM_CLIENT_AUTO = ?",
                            {QDate::currentDate().addDays(-2), over});
    db.addEntry(over, "CREDIT", 150.0, QDate::currentDate().addDays(-10));
    const int fine = db.addTiers("BETA");
    db.connection().execute("UPDATE TIERS SET SOLDE_MAX = 1000 WHERE NUM_CLIENT_AUTO = ?", {fine});
    db.addEntry(fine, "CREDIT", 150.0, QDate::currentDate().addDays(-10));
    openWindow();

    ASSERT_TRUE(window->makeTiersCurrent(over));
    EXPECT_EQ(window->balanceAlertText(), "Max crédit dépassé\nDélai dépassé");
    ASSERT_TRUE(window->makeTiersCurrent(fine));
    EXPECT_EQ(window->balanceAlertText(), "");

    window->setInterfaceLanguage(Language::Arabic);
    ASSERT_TRUE(window->makeTiersCurrent(over));
    EXPECT_TRUE(window->balanceAlertText().startsWith(QString::fromUtf8("تجاوز الحد الأقصى للدين")));
}

} // namespace
