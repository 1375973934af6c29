// What another workstation changes shows here without the user doing anything: the selected tiers's
// lists, footers and balance, and the tiers list. A list that cannot be read shows nothing rather than
// the figures of the tiers selected before.
#include "ledger_fixture.h"

#include <QLabel>

namespace {

class FollowsElsewhere : public TwoWorkstationsFixture {
protected:
    void addEntryElsewhere(int tiers, const char* kind, double amount) {
        const bool credit = QString::fromLatin1(kind) == "CREDIT";
        other.execute(
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TIME_CREDIT, "
            "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, ?, ?, ?, ?, ?, 'CLIENT')",
            {tiers, credit ? amount : 0.0, credit ? 0.0 : amount, day(9), QTime(9, 0), QString(kind)});
    }
    QString balanceBox() { return child<QLabel>("soldeActuel")->text(); }
};

TEST_F(FollowsElsewhere, TheSelectedTiersShowsEntriesSavedOnAnotherWorkstation) {
    const int alpha = db.addTiers("ALPHA");
    const int delta = db.addTiers("DELTA");
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(alpha));
    addEntryElsewhere(alpha, "CREDIT", 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->creditList().rowCount() == 1; }, 3000));
    EXPECT_EQ(window->balanceText(), money("500.00"));
    EXPECT_EQ(grid("creditGrid")->footerText(2), money("500.00"));
    addEntryElsewhere(alpha, "VERSEMENT", 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->paymentList().rowCount() == 1; }, 3000));
    EXPECT_EQ(window->balanceText(), money("300.00"));
    // Another tiers's entries change nothing here.
    addEntryElsewhere(delta, "CREDIT", 70);
    QTest::qWait(200);
    EXPECT_EQ(window->creditList().rowCount(), 1);
    EXPECT_EQ(window->balanceText(), money("300.00"));
}

// A busy tiers follows a change made elsewhere as a selection shows it: its first rows and its footers
// at once, the rest while idle; an entry the user moved to stays current.
TEST_F(FollowsElsewhere, ABusyTiersFollowsFromItsFirstRowsAndKeepsTheEntryTheUserIsOn) {
    const int alpha = db.addTiers("ALPHA");
    for (int i = 0; i < 150; ++i) {
        db.addEntry(alpha, "CREDIT", 10, day(1 + i % 28));
        db.addEntry(alpha, "VERSEMENT", 1, day(1 + i % 28));
    }
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(alpha));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window->creditList().isLoading() && !window->paymentList().isLoading(); }, 5000));
    Dataset& payments = window->paymentList();
    const QVariant keptOn = payments.value(100, QStringLiteral("NUM_CREDIT_AUTO"));
    payments.setCurrentRow(100);

    // What the window shows when the next rows of the credits come, read while idle.
    Dataset& credits = window->creditList();
    int loadedFirst = -1;
    QString footerFirst;
    QString balanceFirst;
    QObject::connect(&credits, &Dataset::rowsAboutToBeAppended, &credits, [&] {
        if (loadedFirst >= 0)
            return;
        loadedFirst = credits.loadedRowCount();
        footerFirst = grid("creditGrid")->footerText(2);
        balanceFirst = window->balanceText();
    });
    addEntryElsewhere(alpha, "CREDIT", 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadedFirst >= 0 && !credits.isLoading(); }, 3000));
    EXPECT_LT(loadedFirst, 151);
    EXPECT_EQ(footerFirst, money("2000.00"));
    EXPECT_EQ(balanceFirst, money("1850.00"));
    EXPECT_EQ(credits.rowCount(), 151);
    EXPECT_EQ(grid("creditGrid")->footerText(2), money("2000.00"));
    EXPECT_EQ(payments.field(QStringLiteral("NUM_CREDIT_AUTO")), keptOn);
}

TEST_F(FollowsElsewhere, TheTiersListFollowsTiersAddedRenamedAndDeletedElsewhere) {
    const int alpha = db.addTiers("ALPHA");
    const int beta = db.addTiers("BETA");
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(beta));
    other.execute(
        "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES ('GAMMA', 'CLIENT', 0)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedNames().contains("GAMMA"); }, 3000));
    EXPECT_EQ(window->selectedTiers()->number, beta); // the selection stays where the user put it
    other.execute("UPDATE TIERS SET NOM_PRENOM = 'BETA ET FILS' WHERE NUM_CLIENT_AUTO = ?", {beta});
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedNames().contains("BETA ET FILS"); }, 3000));
    EXPECT_EQ(window->selectedTiers()->name, "BETA ET FILS");
    db.addEntry(alpha, "CREDIT", 40, day(2));
    other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {beta});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listedNames().contains("BETA ET FILS"); }, 3000));
    // No tiers is selected in its place (a neighbour would take what was meant for it), nor its figures.
    EXPECT_FALSE(window->selectedTiers());
    EXPECT_EQ(window->creditList().rowCount(), 0);
    EXPECT_EQ(window->balanceText(), money("0.00"));
    ASSERT_TRUE(window->makeTiersCurrent(alpha));
    EXPECT_EQ(window->balanceText(), money("40.00"));
}

TEST_F(FollowsElsewhere, ListsThatCannotBeReadShowNothingOfTheTiersSelectedBefore) {
    const int alpha = db.addTiers("ALPHA");
    const int delta = db.addTiers("DELTA");
    db.addEntry(delta, "CREDIT", 500, day(1));
    db.addEntry(alpha, "VERSEMENT", 50.05, day(1));
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(delta));
    EXPECT_EQ(window->balanceText(), money("500.00"));
    db.connection().close(); // as when the server stops
    dialogs.shown.clear();
    window->makeTiersCurrent(alpha);
    EXPECT_EQ(window->selectedTiers()->name, "ALPHA");
    EXPECT_EQ(window->creditList().rowCount(), 0);
    EXPECT_EQ(window->paymentList().rowCount(), 0);
    EXPECT_EQ(balanceBox(), ""); // neither DELTA's 500,00 nor a 0,00 computed from nothing
    EXPECT_EQ(grid("creditGrid")->footerText(2), money("0.00"));
    EXPECT_FALSE(dialogs.texts("error").isEmpty());
}

} // namespace
