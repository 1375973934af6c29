// The event of a tiers's entries, which the workstations showing that tiers follow: posted for an
// entry of a tiers in the books, not for one of a tiers made in the same change (an import), which no
// other workstation sees before the commit.
#include "ledger/opening_balance.h"
#include "tests/support/test_database.h"
#include "tiers/tiers_import.h"
#include "tiers/tiers_import_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void waitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void expectEventsForEntriesOfTiersInTheBooksOnly(TestDatabase& db) {
    const int inBooks = db.addTiers("ALI");
    const int next =
        db.connection().query("SELECT GEN_ID(GEN_TIERS, 0) + 1 FROM RDB$DATABASE").values[0][0].toInt();
    QObject context;
    int inBooksPosts = 0;
    int madePosts = 0;
    db.connection().listen({QStringLiteral("ENTRIES_OF_%1").arg(inBooks)}, &context, [&] { ++inBooksPosts; });
    db.connection().listen({QStringLiteral("ENTRIES_OF_%1").arg(next)}, &context, [&] { ++madePosts; });
    waitFor([&] { return inBooksPosts == 1 && madePosts == 1; }); // the first call comes at once
    ASSERT_EQ(inBooksPosts, 1);
    ASSERT_EQ(madePosts, 1);

    const tiers_import::ReadFile file = tiers_import::readFile("Nom;Solde\r\nOmar;150\r\n");
    const tiers_import::Preview p =
        tiers_import::makePreview(file, tiers_import::guessColumns(file.header),
                                  tiers_import::readKnownBooks(db.dm()), QDate::currentDate());
    tiers_import::importAll(db.dm(), "ADMIN", p, openingBalanceEntry);
    ASSERT_EQ(db.count("CREDIT", QStringLiteral("NUM_CLIENT_AUTO = %1").arg(next)), 1);
    db.addEntry(inBooks, "CREDIT", 20, QDate(2026, 12, 1));

    waitFor([&] { return inBooksPosts == 2; });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(inBooksPosts, 2) << "an entry of a tiers in the books";
    EXPECT_EQ(madePosts, 1) << "the opening balance of a tiers made by the import";

    // Its later entries, in changes of their own, are followed as any tiers's.
    db.addEntry(next, "VERSEMENT", 50, QDate(2026, 12, 2));
    waitFor([&] { return madePosts == 2; });
    EXPECT_EQ(madePosts, 2);
}

TEST(EntryEvents, NoneForATiersMadeInTheSameChange) {
    TestDatabase db;
    expectEventsForEntriesOfTiersInTheBooksOnly(db);
}

// An older database gets the trigger as a new one has it; run again, the script changes nothing.
TEST(Upgrade047, AnOlderDatabasesEntriesOfATiersMadeInTheSameChangePostNothing) {
    TestDatabase db;
    QFile script(
        QStringLiteral(LEDGER_SOURCE_DIR "/db/upgrades/047_entries_of_a_tiers_made_in_the_same_change.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    db.connection().executeScript(
        "SET TERM ^ ;\n"
        "CREATE OR ALTER TRIGGER CREDIT_CHANGED_AIUD FOR CREDIT ACTIVE AFTER INSERT OR UPDATE OR DELETE "
        "POSITION 13 AS BEGIN IF (INSERTING OR UPDATING) THEN POST_EVENT 'ENTRIES_OF_' || "
        "NEW.NUM_CLIENT_AUTO; "
        "IF (DELETING OR (UPDATING AND NEW.NUM_CLIENT_AUTO IS DISTINCT FROM OLD.NUM_CLIENT_AUTO)) THEN "
        "POST_EVENT 'ENTRIES_OF_' || OLD.NUM_CLIENT_AUTO; END^\nSET TERM ; ^\n");
    db.connection().executeScript(text);
    db.connection().executeScript(text);
    expectEventsForEntriesOfTiersInTheBooksOnly(db);
}

} // namespace
