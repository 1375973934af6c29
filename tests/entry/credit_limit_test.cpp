// A credit past its tiers's credit limit is pointed out as it is typed and confirmed before it is
// saved; within the limit nothing changes.
#include "entry/credit_limit.h"
#include "entry/entry_windows.h"
#include "platform/amount_box.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Checks the credit limit at two levels: the rule alone, from a table of balances and amounts, and
// then the entry window that applies it. The window tests share books with a credit of 9500 and a
// payment of 500, so the balance starts at 9000 and the expected texts follow from it. They type
// an amount, read the limit line, and click save with an answer queued beforehand for the
// confirmation.
struct LimitCase {
    const char* name;
    double balance, limit, amount, replaced;
    bool passed;
};

class CreditLimitRule : public ::testing::TestWithParam<LimitCase> {};

// The replaced amount is taken out before the new one is added. A correction from 2000 to 500 on a
// balance of 11000 gives 11000 - 2000 + 500 = 9500, which is within 10000 although the balance was
// past it before.
TEST_P(CreditLimitRule, WarnsOnlyPastALimitAboveZero) {
    const LimitCase& c = GetParam();
    const credit_limit::Check check = credit_limit::check({c.balance, c.limit}, c.amount, c.replaced);
    EXPECT_EQ(check.passed, c.passed);
    EXPECT_DOUBLE_EQ(check.balanceAfter, c.balance - c.replaced + c.amount);
}

// Reaching the limit exactly does not count as passing it: 9000 + 1000 = 10000 is accepted, and
// one cent more is not. A limit of 0 means no limit, even at a balance of 50000.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreditLimitRule,
    ::testing::Values(LimitCase{"NoLimit", 50000, 0, 1000, 0, false},
                      LimitCase{"ExactlyAtTheLimit", 9000, 10000, 1000, 0, false},
                      LimitCase{"OneCentPast", 9000, 10000, 1000.01, 0, true},
                      LimitCase{"AlreadyPastBeforeThisCredit", 12000, 10000, 1, 0, true},
                      LimitCase{"CorrectionLoweredBelowTheLimit", 11000, 10000, 500, 2000, false},
                      LimitCase{"CorrectionRaisedPastTheLimit", 9000, 10000, 2500, 1000, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Books {
    TestDatabase db;
    DialogAnswerer answers;
    int tiers = 0;
    int credit = 0;
    // Declared after db because the hub keeps a reference to it: members are destroyed in reverse
    // order, so the hub goes first.
    std::unique_ptr<EntryTestHub> hub;

    // The limit is a QVariant so that a null can be stored as well as a number. It is written,
    // like the entries, before the hub selects the tiers and reads its lists.
    explicit Books(const QVariant& limit, Language language = Language::French) {
        tiers = db.addTiers("KARIM");
        db.connection().execute("UPDATE TIERS SET SOLDE_MAX = ? WHERE NUM_CLIENT_AUTO = ?", {limit, tiers});
        credit = db.addEntry(tiers, "CREDIT", 9500.0, QDate::currentDate().addDays(-3));
        db.addEntry(tiers, "VERSEMENT", 500.0, QDate::currentDate().addDays(-2));
        hub = std::make_unique<EntryTestHub>(db, language);
        hub->select(tiers, "KARIM");
    }
    std::unique_ptr<EntryWindow> open(const QString& kind, EntryWindow::Mode mode) {
        auto window = createEntryWindow(*hub, EntryKind::of(kind), mode);
        showActive(*window);
        return window;
    }
};

TEST(CreditLimitWindow, TheLineFollowsTheAmountAndARefusedConfirmationSavesNothing) {
    Books books(10000.0);
    auto window = books.open("CREDIT", EntryWindow::Mode::New);
    // 9000 + 1000 is exactly the limit, so the line stays empty.
    typeText(window->amountBox(), "1000");
    EXPECT_EQ(window->limitLine()->text(), "");
    // Continues the text already in the box, making it 1000.01 and the balance 10000.01.
    typeText(window->amountBox(), ".01");
    EXPECT_EQ(window->limitLine()->text(), "Solde après ce crédit : 10000,01 — Max crédit : 10000,00");

    const int logRows = books.db.count("ACTION_UTILISATEUR");
    // Answers No to the next question; the window must stay open, with nothing stored or logged.
    books.answers.answers = {false};
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_EQ(books.answers.texts("question"), QStringList{credit_limit::questionText()});
    EXPECT_TRUE(window->isVisible());
    // Payments are stored in CREDIT too, so the two rows are the credit and the payment of the
    // books.
    EXPECT_EQ(books.db.count("CREDIT"), 2);
    EXPECT_EQ(books.db.count("ACTION_UTILISATEUR"), logRows);

    books.answers.answers = {true};
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(books.db.count("CREDIT"), 3);
}

TEST(CreditLimitWindow, WithinTheLimitTheKeyboardPathAsksNothing) {
    Books books(10000.0);
    auto window = books.open("CREDIT", EntryWindow::Mode::New);
    typeText(window->amountBox(), "1000");
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(books.answers.shown.empty()) << books.answers.texts().join('|').toStdString();
    EXPECT_EQ(books.db.count("CREDIT"), 3);
}

TEST(CreditLimitWindow, NoLimitAndPaymentsNeverWarn) {
    // A null limit and a limit of zero are both read as no limit.
    for (const QVariant& limit : {QVariant(), QVariant(0.0)}) {
        Books books(limit);
        auto window = books.open("CREDIT", EntryWindow::Mode::New);
        typeText(window->amountBox(), "99999");
        EXPECT_EQ(window->limitLine()->text(), "");
    }
    // The balance of 9000 is already far past this limit, yet a payment brings neither question
    // nor message.
    Books books(100.0);
    auto payment = books.open("VERSEMENT", EntryWindow::Mode::New);
    typeText(payment->amountBox(), "99999");
    QTest::mouseClick(payment->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(books.answers.shown.empty());
}

TEST(CreditLimitWindow, ACorrectionCountsTheCreditOnceWithItsNewAmount) {
    Books books(9500.0); // balance 9,000 of which this credit is 9,500
    // The Modify window opens on the list's current row, so the credit has to be made current
    // first.
    ASSERT_TRUE(books.hub->creditList().locate("NUM_CREDIT_AUTO", books.credit));
    auto window = books.open("CREDIT", EntryWindow::Mode::Modify);
    EXPECT_EQ(window->limitLine()->text(), "");
    window->amountBox()->selectAll();
    // 9000 - 9500 + 10000.01 = 9500.01, one cent past the limit. Counting the old amount as well
    // would give 19000.01.
    typeText(window->amountBox(), "10000.01");
    EXPECT_EQ(window->limitLine()->text(), "Solde après ce crédit : 9500,01 — Max crédit : 9500,00");
    window->amountBox()->selectAll();
    // 9000 - 9500 + 9000 = 8500, so the line empties again.
    typeText(window->amountBox(), "9000");
    EXPECT_EQ(window->limitLine()->text(), "");
}

TEST(CreditLimitWindow, TheLineIsInArabicInTheArabicInterface) {
    Books books(10000.0, Language::Arabic);
    auto window = books.open("CREDIT", EntryWindow::Mode::New);
    typeText(window->amountBox(), "2000");
    EXPECT_TRUE(window->limitLine()->text().startsWith(QString::fromUtf8("الرصيد بعد هذا الدين")))
        << window->limitLine()->text().toStdString();
    EXPECT_TRUE(window->limitLine()->text().contains("11000,00"));
}

} // namespace
