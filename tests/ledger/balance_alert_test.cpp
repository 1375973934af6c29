// Beside "Solde Actuel": a balance past the credit limit, a due date in force and past with
// something still owed.
#include "reports/balance_alert.h"
#include "tests/ledger/ledger_fixture.h"

namespace {

// The rule receives the current day as an argument, so a fixed date keeps the cases the same
// whenever they run.
const QDate kToday(2024, 6, 15);

// One row of the table: the four inputs of balanceAlert, then the two flags expected from it. The
// name becomes part of the test's name, so it must be unique and made of letters and digits.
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
    // Sets up both alerts for one tiers: the 150 entered below exceeds the limit of 100, and the
    // due date in force passed two days ago.
    db.connection().execute("UPDATE TIERS SET SOLDE_MAX = 100, CHOIX_DATE_LIMITE = '1', "
                            "DATE_LIMITE_REGLEMENT = ? WHERE NUM_CLIENT_AUTO = ?",
                            {QDate::currentDate().addDays(-2), over});
    db.addEntry(over, "CREDIT", 150.0, QDate::currentDate().addDays(-10));
    const int fine = db.addTiers("BETA");
    // The same 150 stays under this limit of 1000, so the difference between the two tiers comes
    // from their own settings and not from the entry.
    db.connection().execute("UPDATE TIERS SET SOLDE_MAX = 1000 WHERE NUM_CLIENT_AUTO = ?", {fine});
    db.addEntry(fine, "CREDIT", 150.0, QDate::currentDate().addDays(-10));
    openWindow();

    ASSERT_TRUE(window->makeTiersCurrent(over));
    // When both alerts hold they are shown on two lines, the limit first.
    EXPECT_EQ(window->balanceAlertText(), "Max crédit dépassé\nDélai dépassé");
    ASSERT_TRUE(window->makeTiersCurrent(fine));
    // Selecting the other tiers must clear the text left by the previous one.
    EXPECT_EQ(window->balanceAlertText(), "");

    window->setInterfaceLanguage(Language::Arabic);
    ASSERT_TRUE(window->makeTiersCurrent(over));
    // Selecting the tiers again after the change of language rebuilds the text; only its first
    // line is compared here.
    EXPECT_TRUE(window->balanceAlertText().startsWith(QString::fromUtf8("تجاوز الحد الأقصى للدين")));
}

// "Relancé le" and the date of the client's latest reminder, read once after the window opens and
// followed when this workstation notes another; in both languages, whole beside the balance.
TEST_F(MainWindowBalanceAlert, AClientRemindedShowsTheDateOfItsLastReminder) {
    const QDate today = QDate::currentDate();
    const int reminded = db.addTiers("ALPHA");
    db.addEntry(reminded, "CREDIT", 150.0, today.addDays(-40));
    // Two reminders, 20 and 6 days ago: the text must carry the later date, not the first one
    // found.
    for (const QDate& on : {today.addDays(-20), today.addDays(-6)})
        db.connection().execute("INSERT INTO RELANCE (NUM_CLIENT_AUTO, DATE_RELANCE, TIME_RELANCE, NIVEAU, MOYEN) "
                                "VALUES (?, ?, '10:00:00', 1, 'MANUEL')",
                                {reminded, on});
    const int never = db.addTiers("BETA");
    db.addEntry(never, "CREDIT", 150.0, today.addDays(-40));
    openWindow();
    const QString expected = "Relancé le " + today.addDays(-6).toString("dd/MM/yyyy");
    ASSERT_TRUE(window->makeTiersCurrent(reminded));
    // The reminders are read after the window opens, so the text may arrive late; it is polled for
    // up to two seconds instead of being compared at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->remindedText() == expected; }, 2000))
        << window->remindedText().toStdString();
    ASSERT_TRUE(window->makeTiersCurrent(never));
    EXPECT_EQ(window->remindedText(), "");
    EXPECT_EQ(window->balanceAlertText(), "");

    // Noted here (the statistics window tells the hub): shown at once, without reading again.
    window->clientReminded(never, today);
    // The tiers just noted is the selected one, so its label must change without a new selection,
    // and no row was inserted in RELANCE for it.
    EXPECT_EQ(window->remindedText(), "Relancé le " + today.toString("dd/MM/yyyy"));

    for (Language language : {Language::French, Language::Arabic}) {
        SCOPED_TRACE(language == Language::French ? "fr" : "ar");
        window->setInterfaceLanguage(language);
        // The tiers noted above is still current, so the one with stored reminders has to be
        // selected again.
        ASSERT_TRUE(window->makeTiersCurrent(reminded));
        // The expected date goes through the window's own localizer, since its written form may
        // differ with the language.
        const QString date = window->currentLocalizer().date(today.addDays(-6));
        EXPECT_EQ(window->remindedText(), (language == Language::French ? QStringLiteral("Relancé le ")
                                                                         : QString::fromUtf8("تم التذكير في ")) +
                                              date);
        // Lets the layout follow the new text before the labels are measured.
        QCoreApplication::processEvents();
        auto* label = child<QLabel>("relanceLe");
        auto* caption = child<QLabel>("balanceCaption");
        ASSERT_TRUE(label->isVisible());
        // A label narrower than its size hint would show its text cut off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << "cut";
        EXPECT_FALSE(label->geometry().intersects(caption->geometry()));
        EXPECT_FALSE(label->geometry().intersects(child<QLabel>("balanceAlert")->geometry()));
    }
    EXPECT_TRUE(window->untranslatedTexts().isEmpty()) << window->untranslatedTexts().join('|').toStdString();
}

} // namespace
