// Two workstations on one database: this one's entry windows never save over, or log, what the other
// deleted or corrected since this one read its lists.
#include "data/row_checks.h"
#include "entry/entry_windows.h"
#include "platform/amount_box.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Plays two workstations against one database file: the entry windows work through the test hub,
// while a second connection deletes, corrects, locks or renames rows behind them. The hub reads
// its lists once in SetUp, so a statement run on the other connection afterwards leaves this side
// holding old data. Each test then saves through a real window and compares the dialog shown, the
// rows left in CREDIT and the rows written to the log.
class ChangedElsewhere : public ::testing::Test {
protected:
    TestDatabase db;
    DialogAnswerer answers;
    std::unique_ptr<EntryTestHub> hub;
    // The other workstation: a connection of its own to the same database.
    fb::Connection other;
    int tiers = 0;
    int entry = 0;

    // Both connections use the same file and the same one-second lock timeout. The tiers and its
    // credit of 500 go in before the hub selects, because selecting is what reads the entry lists;
    // rows added later would stay unknown to the windows.
    void SetUp() override {
        fb::ConnectionSettings settings;
        settings.database = db.databaseFile();
        settings.lockTimeoutSeconds = 1;
        db.dm().openDatabase(settings); // a short wait for rows the other holds
        other.open(settings);
        tiers = db.addTiers("ALPHA");
        entry = db.addEntry(tiers, "CREDIT", 500, QDate(2026, 1, 5));
        hub = std::make_unique<EntryTestHub>(db);
        hub->select(tiers, "ALPHA");
    }
    // Clears the box first, so that in a Modify window the typed amount replaces the one already
    // there instead of being added to it.
    void save(EntryWindow& window, const char* amount) {
        showActive(window);
        window.amountBox()->clear();
        typeText(window.amountBox(), amount);
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    }
    // The rows of this workstation's program: the other workstation's statements name no ledger user.
    int logRows() { return db.count("ACTION_UTILISATEUR", "NOM_PRENOM_UTILISATEUR IS NOT NULL"); }
};

TEST_F(ChangedElsewhere, NoEntryIsStoredForATiersDeletedElsewhere) {
    // After these two statements the tiers is gone from the database, while the hub still has it
    // selected.
    other.execute("DELETE FROM CREDIT WHERE NUM_CLIENT_AUTO = ?", {tiers});
    other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {tiers});
    auto window = createEntryWindow(*hub, EntryKind::credit(), EntryWindow::Mode::New);
    save(*window, "123,45");
    EXPECT_EQ(answers.texts("warning"), QStringList{row_checks::kTiersDeletedElsewhere});
    EXPECT_EQ(answers.texts("error"), QStringList{});
    // The credit from SetUp was deleted by the other connection, so a single row here would be the
    // refused one.
    EXPECT_EQ(db.count("CREDIT"), 0);
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_GE(hub->rereads, 1); // the lists are read again
}

TEST_F(ChangedElsewhere, AnEntryDeletedOrCorrectedElsewhereIsNeitherOverwrittenNorLogged) {
    struct Case {
        const char* name;
        const char* otherStatement;
        QString said;
        int creditsLeft;
    } cases[] = {
        {"deleted", "DELETE FROM CREDIT WHERE NUM_CREDIT_AUTO = ?", row_checks::kEntryDeletedElsewhere, 0},
        {"corrected", "UPDATE CREDIT SET SOMME_CREDIT = 999 WHERE NUM_CREDIT_AUTO = ?",
         row_checks::kEntryChangedElsewhere, 1},
        {"remark corrected", "UPDATE CREDIT SET REMARQUE = 'vu' WHERE NUM_CREDIT_AUTO = ?",
         row_checks::kEntryChangedElsewhere, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.shown.clear();
        // Each case begins with one fresh credit, since the case before leaves zero or one row
        // behind. The new key replaces the old one in entry, which the case's statement takes as
        // its parameter.
        db.load("DELETE FROM CREDIT");
        entry = db.addEntry(tiers, "CREDIT", 500, QDate(2026, 1, 5));
        // Selecting again reads the fresh credit into the list, so the window opens on it and not
        // on the last case's row.
        hub->select(tiers, "ALPHA");
        auto window = createEntryWindow(*hub, EntryKind::credit(), EntryWindow::Mode::Modify);
        showActive(*window);
        // Runs once the window is open, so the window still holds the credit as it was, 500
        // without the remark.
        other.execute(c.otherStatement, {entry});
        save(*window, "300");
        EXPECT_EQ(answers.texts("warning"), QStringList{c.said});
        EXPECT_EQ(db.count("CREDIT"), c.creditsLeft);
        EXPECT_EQ(db.count("CREDIT", "SOMME_CREDIT = 300"), 0);
        EXPECT_EQ(logRows(), 0);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(hub->creditList().rowCount(), c.creditsLeft); // read again
    }
}

TEST_F(ChangedElsewhere, ACorrectionWaitsAFewSecondsAtMostForAnEntryHeldElsewhere) {
    auto window = createEntryWindow(*hub, EntryKind::credit(), EntryWindow::Mode::Modify);
    {
        // The transaction stays open during the save, so the updated row is locked; the save gives
        // up after the timeout and says that the entry is busy.
        fb::Transaction holding(other);
        other.execute("UPDATE CREDIT SET REMARQUE = 'en cours' WHERE NUM_CREDIT_AUTO = ?", {entry});
        save(*window, "300");
        // Rolled back below: the other workstation's change never happened.
    }
    EXPECT_EQ(answers.texts("error"), QStringList{row_checks::kEntryBusy});
    EXPECT_TRUE(window->isVisible()); // the correction is still there to save again
    EXPECT_EQ(window->amountBox()->text(), "300,00");
    EXPECT_EQ(db.count("CREDIT", "SOMME_CREDIT = 500"), 1);
    EXPECT_EQ(logRows(), 0);
    answers.shown.clear();
    // Nothing is retyped: the box still holds 300,00 and the lock is gone, so the same correction
    // now goes through with no dialog and one log row.
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_EQ(answers.shown.size(), 0u);
    EXPECT_EQ(db.count("CREDIT", "SOMME_CREDIT = 300"), 1);
    EXPECT_EQ(logRows(), 1);
}

TEST_F(ChangedElsewhere, TheLogNamesTheTiersAsTheDatabaseHoldsIt) {
    // The hub selected the tiers as ALPHA before this, so a log row with the new name can't have
    // taken it from the hub.
    other.execute("UPDATE TIERS SET NOM_PRENOM = 'ALPHA ET FILS' WHERE NUM_CLIENT_AUTO = ?", {tiers});
    auto window = createEntryWindow(*hub, EntryKind::credit(), EntryWindow::Mode::New);
    save(*window, "10");
    auto modify = createEntryWindow(*hub, EntryKind::credit(), EntryWindow::Mode::Modify);
    save(*modify, "20");
    // One row for the new credit and one for the correction.
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "NOM_CLIENT = 'ALPHA ET FILS' AND TYPE_ACTION = 'CREDIT'"), 2);
    EXPECT_EQ(logRows(), 2);
}

} // namespace
