/*
 * Drives the deletion of credits, payments and tiers against a test database, with the dialogs
 * answered from a script. A test fills the database, opens the window, queues passwords and yes/no
 * answers in dialogs, then triggers the deletion and compares the dialogs shown, the rows left,
 * the balance and the ACTION_UTILISATEUR log. The answers must be queued before the deletion
 * starts, because it asks for them while it runs. Credits and payments share the CREDIT table and
 * differ by TYPE_VERSEMENT, so a plain count of that table covers both.
 */
#include "ledger/deletions.h"
#include "ledger_fixture.h"

namespace {

using Deletion = LedgerFixture;

// The action is pasted between quotes into the SQL condition, so a text holding an apostrophe
// would break the query.
int logRows(TestDatabase& db, const QString& action) {
    return db.count("ACTION_UTILISATEUR", QStringLiteral("ACTION_UTILISATEUR = '%1'").arg(action));
}

TEST_F(Deletion, CreditNeedsTheExactPasswordThenYes) {
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100, day(1));
    db.addEntry(tiers, "CREDIT", 50, day(2));
    db.addEntry(tiers, "VERSEMENT", 30, day(3));
    openWindow();
    const QString right = test_passwords::kDeletion;
    struct Case {
        QString typed;
        bool yes;
        deletions::Outcome outcome;
    } cases[] = {
        {"", true, deletions::Outcome::WrongPassword},
        {" " + right, true, deletions::Outcome::WrongPassword},
        {right + " ", true, deletions::Outcome::WrongPassword},
        {"1234", true, deletions::Outcome::WrongPassword},
        {right, false, deletions::Outcome::Declined},
    };
    // The wrong passwords come with a yes already queued, so the password alone must stop them;
    // the last case has the right password and a no. Dialogs are reset on each turn so that no
    // answer or text carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.shown.clear();
        dialogs.passwords = {c.typed};
        dialogs.answers = {c.yes};
        EXPECT_EQ(deletions::deleteSelectedEntry(*window, "CREDIT"), c.outcome);
        EXPECT_EQ(db.count("CREDIT"), 3);
        EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
        // Stops the test here when no dialog came up, as front() on an empty list is undefined.
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.front().kind, "password");
        EXPECT_EQ(dialogs.shown.front().text, "supprimer ce Crédit");
        EXPECT_EQ(dialogs.texts("information").size(), 0); // no message for a wrong password
    }
    dialogs.shown.clear();
    // Picks the credit of 100, so what remains is known: one credit of 50 less the payment of 30
    // gives 20.00, and two rows stay in CREDIT.
    window->creditList().locate("SOMME_CREDIT", 100.0);
    dialogs.passwords = {right};
    dialogs.answers = {true};
    EXPECT_EQ(deletions::deleteSelectedEntry(*window, "CREDIT"), deletions::Outcome::Deleted);
    EXPECT_EQ(dialogs.texts("question"), QStringList{"Voulez-vous supprimer ce Crédit?"});
    EXPECT_EQ(db.count("CREDIT"), 2);
    EXPECT_EQ(window->creditList().rowCount(), 1);
    EXPECT_EQ(window->balanceText(), money("20.00"));
    EXPECT_EQ(db.count("ACTION_UTILISATEUR",
                       "ACTION_UTILISATEUR = 'Supprimer Crédit ' AND NOM_CLIENT = 'ALI' "
                       "AND NOM_PRENOM_UTILISATEUR = 'ADMIN' AND TYPE_ACTION IS NULL"),
              1);
}

TEST_F(Deletion, PaymentDeletedFromThePaymentList) {
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100, day(1));
    db.addEntry(tiers, "VERSEMENT", 30, day(3));
    openWindow();
    dialogs.passwords = {test_passwords::kDeletion};
    dialogs.answers = {true};
    window->MenuItem3Click();
    EXPECT_EQ(dialogs.texts("password"), QStringList{"supprimer ce versement"});
    EXPECT_EQ(dialogs.texts("question"), QStringList{"Voulez-vous supprimer ce versement?"});
    EXPECT_EQ(db.count("CREDIT", "TYPE_VERSEMENT = 'VERSEMENT'"), 0);
    EXPECT_EQ(window->balanceText(), money("100.00"));
    EXPECT_EQ(grid("paymentGrid")->footerText(1), "0");
    EXPECT_EQ(logRows(db, "Supprimer Versement "), 1);
}

// With the credit of 100 gone the credits add up to 0, so the balance is 0 - (30 + 15) = -45.00.
TEST_F(Deletion, LastCreditDeletedLeavesMinusThePayments) {
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100, day(1));
    db.addEntry(tiers, "VERSEMENT", 30, day(3));
    db.addEntry(tiers, "VERSEMENT", 15, day(4));
    openWindow();
    dialogs.passwords = {test_passwords::kDeletion};
    dialogs.answers = {true};
    window->NUClick();
    EXPECT_EQ(window->balanceText(), money("-45.00"));
}

TEST_F(Deletion, EmptyEntryListAsksNothing) {
    db.addTiers("ALI");
    openWindow();
    window->NUClick();
    window->MenuItem3Click();
    EXPECT_TRUE(dialogs.shown.empty());
}

// One tiers has just a payment, the other just a credit of 0.00: having a row is enough to be
// refused, whatever its kind or amount.
TEST_F(Deletion, TiersWithAnyEntryIsRefused) {
    const int paid = db.addTiers("PAYE");
    db.addEntry(paid, "VERSEMENT", 10, day(1));
    const int zero = db.addTiers("ZERO");
    db.addEntry(zero, "CREDIT", 0.0, day(1));
    openWindow();
    for (int tiers : {paid, zero}) {
        dialogs.shown.clear();
        window->makeTiersCurrent(tiers);
        window->SupprimerUnClient1Click();
        // Comparing all the texts also proves that no question was asked before the refusal.
        EXPECT_EQ(dialogs.texts(), QStringList{deletions::kTiersHasEntries});
        EXPECT_TRUE(deletions::kTiersHasEntries.endsWith("supprimer "));
    }
    EXPECT_EQ(db.count("TIERS"), 2);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

TEST_F(Deletion, TiersWithoutEntriesDeletedOnYesAndLogged) {
    const int first = db.addTiers("ALI");
    const int second = db.addTiers("OMAR");
    openWindow();
    window->makeTiersCurrent(first);
    dialogs.answers = {false};
    window->SupprimerUnClient1Click();
    EXPECT_EQ(dialogs.texts("question"), QStringList{"Voulez Vous Supprimer Ce Client ....?"});
    EXPECT_EQ(db.count("TIERS"), 2);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);

    // The tiers is not selected again: the refused question must have left ALI current for this
    // second click.
    dialogs.answers = {true};
    window->SupprimerUnClient1Click();
    EXPECT_EQ(db.count("TIERS"), 1);
    EXPECT_EQ(listedNames(), QStringList{"OMAR"});
    EXPECT_EQ(window->selectedTiers()->number, second);
    EXPECT_EQ(
        db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Supprimer le Client ' AND NOM_CLIENT = 'ALI'"),
        1);
}

TEST_F(Deletion, EmptyTiersListDeletesNothingAndLogsNothing) {
    db.addTiers("ALI");
    openWindow();
    window->findChild<QLineEdit*>("cxTextEdit1")->setText("ZZZ");
    // A question would be answered yes here, so a deletion that went as far as asking would show
    // in the counts below.
    dialogs.defaultAnswer = true;
    window->SupprimerUnClient1Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"choisissez un client"});
    EXPECT_EQ(db.count("TIERS"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

TEST_F(Deletion, DatabaseErrorShowsItsTextAndLogsNothing) {
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100, day(1));
    openWindow();
    // The trigger makes the database itself refuse the DELETE after the password and the yes were
    // accepted. SET TERM changes the script's terminator, so the semicolons inside the trigger
    // body do not cut the statement short.
    db.connection().executeScript(
        "CREATE EXCEPTION NO_DELETE 'suppression interdite';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER CREDIT_NO_DELETE FOR CREDIT BEFORE DELETE AS BEGIN EXCEPTION NO_DELETE; END^\n"
        "SET TERM ; ^\n");
    dialogs.passwords = {test_passwords::kDeletion};
    dialogs.answers = {true};
    window->NUClick();
    ASSERT_EQ(dialogs.texts("error").size(), 1);
    EXPECT_TRUE(dialogs.texts("error").front().contains("suppression interdite"));
    EXPECT_EQ(db.count("CREDIT"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

} // namespace
