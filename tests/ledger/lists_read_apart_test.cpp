// The selected tiers's lists are read on a thread of their own: a key shows the tiers found at once,
// their first tiers's lists and balance when they come. Keys typed faster than the lists come end on
// the last key's lists, never on an earlier tiers's; the lists that come are those a whole read
// gives. Locally and through the tests' server, as the ledger's own user.
#include "data/action_log.h"
#include "ledger/account_view.h"
#include "ledger/deletions.h"
#include "ledger_fixture.h"
#include "tests/support/workstation_user.h"

#include <QTime>

namespace {

struct Books {
    int many = 0; // "ZB": more credits than the rows read at once, and payments
    int few = 0;  // "ZBE"
    int last = 0; // "ZBEN"
    double lastBalance = 0;
};

Books addBooks(TestDatabase& db) {
    Books b;
    b.many = db.addTiers(QStringLiteral("ZB"));
    b.few = db.addTiers(QStringLiteral("ZBE"));
    b.last = db.addTiers(QStringLiteral("ZBEN"));
    fb::Transaction transaction(db.connection());
    for (int i = 0; i < 3 * account_view::kFirstRows; ++i)
        db.connection().execute(
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TIME_CREDIT, "
            "TYPE_VERSEMENT, TYPE_TIERS, NOM_USER) VALUES (?, ?, 0, ?, ?, 'CREDIT', 'CLIENT', 'ADMIN')",
            {b.many, 1.0 + i % 7, QDate(2024, 1, 1).addDays(i / 4), QTime(8, 0).addSecs((i % 4) * 600)});
    transaction.commit();
    db.addEntry(b.many, "VERSEMENT", 15, QDate(2024, 2, 1));
    db.addEntry(b.few, "CREDIT", 7, QDate(2024, 2, 1));
    for (int d = 1; d <= 5; ++d)
        db.addEntry(b.last, "CREDIT", 100 + d, QDate(2024, 3, d));
    db.addEntry(b.last, "VERSEMENT", 60.5, QDate(2024, 3, 9));
    b.lastBalance = 101 + 102 + 103 + 104 + 105 - 60.5;
    return b;
}

std::vector<int> column(const Dataset& list, const char* name) {
    std::vector<int> values;
    for (int r = 0; r < list.rowCount(); ++r)
        values.push_back(list.value(r, QString::fromLatin1(name)).toInt());
    return values;
}

class ListsReadApart : public LedgerFixture {
protected:
    std::unique_ptr<WorkstationUser> server;
    Books books;

    // Through the server when `onServer`, as the ledger's own user with the workstation role.
    bool openBooks(bool onServer) {
        books = addBooks(db);
        if (!onServer)
            return true;
        if (!testServer())
            return false;
        db.connection().close(); // the server opens the file
        server = WorkstationUser::forFile(db.databaseFile());
        db.dm().openDatabase(server->settings());
        return true;
    }
    void TearDown() override {
        window.reset(); // its reader's connection before the users go
        if (!server)
            return;
        db.connection().close();
        server.reset();
    }

    void waitForTheLists() {
        ASSERT_TRUE(waitForPosted(
            [this] {
                return !window->awaitsSelectedLists() && !window->creditList().isLoading() &&
                       !window->paymentList().isLoading();
            },
            true));
    }

    // What a whole read of the tiers's list gives, in the list's order.
    std::vector<int> wholeRead(const QString& kind, int tiers) {
        auto list = account_view::makeEntryList(db.dm(), kind);
        account_view::readEntries(*list, tiers);
        return column(*list, "NUM_CREDIT_AUTO");
    }

    void typeFastEndsOnTheLastKeysLists(bool onServer) {
        if (!openBooks(onServer))
            GTEST_SKIP() << "no Firebird server started by the test command";
        openWindow();
        waitForTheLists();
        auto* box = child<QLineEdit>("cxTextEdit1");
        // Keys with nothing delivered between them (the earlier reads given up before they come), then
        // keys with the event loop run between them (the busy tiers's lists coming in parts meanwhile).
        for (const bool eventsBetween : {false, true}) {
            SCOPED_TRACE(eventsBetween ? "events between the keys" : "no event between the keys");
            box->clear();
            waitForTheLists();
            const QString found[] = {"ZB", "ZB", "ZBE", "ZBEN"}; // the first tiers found at each key
            for (int k = 0; k < 4; ++k) {
                QTest::keyClick(box, "ZBEN"[k]);
                ASSERT_EQ(window->selectedTiers()->name, found[k]) << "the tiers found is shown at once";
                if (eventsBetween)
                    for (int i = 0; i < 3; ++i)
                        QCoreApplication::processEvents();
            }
            waitForTheLists();
            EXPECT_EQ(window->selectedTiers()->number, books.last);
            EXPECT_EQ(column(window->creditList(), "NUM_CLIENT_AUTO"), std::vector<int>(5, books.last));
            EXPECT_EQ(column(window->creditList(), "NUM_CREDIT_AUTO"),
                      wholeRead(entry_kind::kCredit, books.last));
            EXPECT_EQ(column(window->paymentList(), "NUM_CREDIT_AUTO"),
                      wholeRead(entry_kind::kPayment, books.last));
            EXPECT_EQ(window->balanceText(), money(QByteArray::number(books.lastBalance, 'f', 2)));
            EXPECT_EQ(child<QLabel>("soldeActuel")->text(), window->balanceText());
            EXPECT_EQ(grid("creditGrid")->footerText(1), "5");
            EXPECT_EQ(grid("creditGrid")->footerText(2), money("515.00"));
            EXPECT_EQ(grid("paymentGrid")->footerText(2), money("60.50"));
        }
    }

    void busyTiersComesInPartsAsAWholeReadGivesIt(bool onServer) {
        if (!openBooks(onServer))
            GTEST_SKIP() << "no Firebird server started by the test command";
        openWindow();
        waitForTheLists();
        QTest::keyClicks(child<QLineEdit>("cxTextEdit1"), "ZB");
        ASSERT_EQ(window->selectedTiers()->number, books.many);
        // Until the lists come: the tiers's particulars, no entry and no balance of another tiers.
        if (window->awaitsSelectedLists()) {
            EXPECT_EQ(window->creditList().loadedRowCount(), 0);
            EXPECT_EQ(child<QLabel>("soldeActuel")->text(), "");
        }
        waitForTheLists();
        EXPECT_EQ(column(window->creditList(), "NUM_CREDIT_AUTO"),
                  wholeRead(entry_kind::kCredit, books.many));
        EXPECT_EQ(window->creditList().currentRow(), 0);
        double credits = 0;
        for (int i = 0; i < 3 * account_view::kFirstRows; ++i)
            credits += 1.0 + i % 7;
        EXPECT_EQ(window->balanceText(), money(QByteArray::number(credits - 15, 'f', 2)));
        EXPECT_EQ(grid("creditGrid")->footerText(1), QString::number(3 * account_view::kFirstRows));
    }
};

TEST_F(ListsReadApart, KeysTypedFastEndOnTheLastKeysLists) {
    typeFastEndsOnTheLastKeysLists(false);
}

TEST_F(ListsReadApart, KeysTypedFastEndOnTheLastKeysListsThroughTheServer) {
    typeFastEndsOnTheLastKeysLists(true);
}

TEST_F(ListsReadApart, ABusyTiersComesInPartsAsAWholeReadGivesIt) {
    busyTiersComesInPartsAsAWholeReadGivesIt(false);
}

TEST_F(ListsReadApart, ABusyTiersComesInPartsAsAWholeReadGivesItThroughTheServer) {
    busyTiersComesInPartsAsAWholeReadGivesIt(true);
}

TEST_F(ListsReadApart, WhoAsksForAListBeforeItComesGetsItWhole) {
    openBooks(false);
    openWindow();
    waitForTheLists();
    // A tiers with entries cannot be deleted: asked at once after the key that found it, before its lists
    // came.
    auto* box = child<QLineEdit>("cxTextEdit1");
    QTest::keyClicks(box, "ZB");
    ASSERT_EQ(window->selectedTiers()->number, books.many);
    EXPECT_EQ(window->creditList().rowCount(), 3 * account_view::kFirstRows);
    EXPECT_EQ(window->paymentList().rowCount(), 1);
    EXPECT_FALSE(window->creditList().isLoading());
    dialogs.defaultAnswer = true; // the deletion would be confirmed
    QTest::keyClick(box, 'E');
    ASSERT_EQ(window->selectedTiers()->number, books.few);
    window->SupprimerUnClient1Click();
    EXPECT_EQ(db.count("TIERS", QStringLiteral("NUM_CLIENT_AUTO = %1").arg(books.few)), 1);
    EXPECT_EQ(dialogs.texts("information"), QStringList{deletions::kTiersHasEntries});
}

} // namespace
