// Two workstations on one database: a deletion of what the other already deleted, or of a tiers that
// received entries there, is said in a sentence, logged nowhere, and the lists are read again.
#include "data/row_checks.h"
#include "ledger/deletions.h"
#include "ledger_fixture.h"
#include "tiers/tiers_operations.h"

namespace {

class DeletedElsewhere : public TwoWorkstationsFixture {
protected:
    // The rows of the programs: the other workstation's statements name no ledger user.
    int logRows(const QString& action) {
        return db.count("ACTION_UTILISATEUR",
                        QStringLiteral("ACTION_UTILISATEUR = '%1' AND NOM_PRENOM_UTILISATEUR IS NOT NULL").arg(action));
    }
};

TEST_F(DeletedElsewhere, AnEntryDeletedTwiceIsLoggedOnce) {
    const int tiers = db.addTiers("ALI");
    const int entry = db.addEntry(tiers, "CREDIT", 100, day(1));
    db.addEntry(tiers, "CREDIT", 50, day(2));
    openWindow();
    ASSERT_TRUE(window->creditList().locate("NUM_CREDIT_AUTO", entry));
    deletions::deleteEntry(db.dm(), "AUTRE", entry); // as the other workstation did
    dialogs.passwords = {test_passwords::kDeletion};
    dialogs.answers = {true};
    EXPECT_EQ(deletions::deleteSelectedEntry(*window, "CREDIT"), deletions::Outcome::ChangedElsewhere);
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kEntryDeletedElsewhere});
    EXPECT_EQ(logRows("Supprimer Crédit "), 1);
    EXPECT_EQ(window->creditList().rowCount(), 1);
    EXPECT_EQ(window->balanceText(), money("50.00"));
}

TEST_F(DeletedElsewhere, ATiersThatReceivedEntriesElsewhereIsKeptWithTheSentence) {
    const int tiers = db.addTiers("ALI");
    openWindow();
    ASSERT_EQ(window->creditList().rowCount(), 0);
    other.execute(
        "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TYPE_VERSEMENT, "
        "TYPE_TIERS) VALUES (?, 75, 0, ?, 'CREDIT', 'CLIENT')",
        {tiers, day(3)});
    dialogs.answers = {true};
    EXPECT_EQ(deletions::deleteSelectedTiers(*window), deletions::Outcome::ChangedElsewhere);
    // The shop's sentence, not the engine's "exception 2 / -TIERS_HAS_ENTRIES / ... At procedure".
    EXPECT_EQ(dialogs.texts("warning"), QStringList{deletions::kTiersHasEntries});
    EXPECT_EQ(dialogs.texts("error"), QStringList{});
    EXPECT_EQ(db.count("TIERS"), 1);
    EXPECT_EQ(logRows("Supprimer le Client "), 0);
    EXPECT_EQ(window->creditList().rowCount(), 1);
    EXPECT_EQ(window->balanceText(), money("75.00"));
}

TEST_F(DeletedElsewhere, ATiersDeletedElsewhereIsNeitherDeletedNorModifiedAgain) {
    const int gone = db.addTiers("GONE");
    db.addTiers("STAYS");
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(gone));
    other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {gone});

    TiersRecord record;
    record.name = "GONE AGAIN";
    try {
        saveModifiedTiers(db.dm(), "ADMIN", gone, record);
        ADD_FAILURE() << "a tiers deleted elsewhere was modified";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(row_checks::changedElsewhere(e));
        EXPECT_EQ(e.message(), row_checks::kTiersDeletedElsewhere);
    }
    EXPECT_EQ(logRows("Modifier un Client"), 0);

    dialogs.answers = {true};
    EXPECT_EQ(deletions::deleteSelectedTiers(*window), deletions::Outcome::ChangedElsewhere);
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kTiersDeletedElsewhere});
    EXPECT_EQ(logRows("Supprimer le Client "), 0);
    EXPECT_EQ(listedNames(), QStringList{"STAYS"}); // the list is read again
}

} // namespace
