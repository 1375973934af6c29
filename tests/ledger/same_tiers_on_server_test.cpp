// Two workstations on the tests' own Firebird server, each connected as the ledger's own user with the
// workstation role, as a shop sets them up: a credit typed for a tiers the other deletes meanwhile is
// refused with the sentence (never stored on the next tiers), and the database's own refusal of an
// entry on a deleted tiers reads as that sentence, not as the engine's English.
#include "data/row_checks.h"
#include "entry/entry_windows.h"
#include "ledger_fixture.h"
#include "platform/amount_box.h"
#include "platform/error_wording.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/workstation_user.h"

#include <QPushButton>
#include <QTimer>

namespace {

class SameTiersOnServer : public LedgerFixture {
protected:
    std::unique_ptr<WorkstationUser> server;
    fb::Connection other; // the other workstation, as the same user
    int alpha = 0;
    int beta = 0;

    void SetUp() override {
        if (!testServer())
            GTEST_SKIP() << "no Firebird server started by the test command";
        alpha = db.addTiers("ALPHA");
        beta = db.addTiers("BETA");
        db.addEntry(beta, "CREDIT", 40, day(2));
        db.connection().close(); // the server opens the file
        server = WorkstationUser::forFile(db.databaseFile());
        db.dm().openDatabase(server->settings());
        other.open(server->settings());
    }
    void TearDown() override {
        if (!server)
            return;
        window.reset(); // before its connection closes
        other.close();
        db.connection().close();
        server.reset();
    }
};

TEST_F(SameTiersOnServer, ACreditTypedForATiersDeletedElsewhereIsRefusedAndStoredNowhere) {
    EXPECT_EQ(db.connection().query("SELECT TRIM(CURRENT_ROLE) FROM RDB$DATABASE").values[0][0],
              kWorkstationRole);
    openWindow(Language::Arabic);
    ASSERT_TRUE(window->makeTiersCurrent(alpha));
    QString shownNumber;
    bool opened = false;
    QObject scope;
    QTimer::singleShot(50, &scope, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* entry = qobject_cast<TNouveau_credit*>(w); entry && entry->isVisible()) {
                opened = true;
                shownNumber = entry->clientBox()->text();
                typeText(entry->amountBox(), "111");
                other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {alpha});
                EXPECT_TRUE(QTest::qWaitFor([&] { return !window->selectedTiers(); }, 3000));
                QTest::mouseClick(entry->saveButton(), Qt::LeftButton);
                if (entry->isVisible())
                    entry->reject();
            }
    });
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(child<QLineEdit>("cxTextEdit1"), Qt::Key_F4);
    ASSERT_TRUE(opened);
    EXPECT_EQ(shownNumber, QString::number(alpha));
    EXPECT_EQ(dialogs.texts("warning"),
              QStringList{QStringLiteral("تم حذف هذا المتعامل من جهاز آخر: لم يُسجَّل أي شيء.")});
    EXPECT_EQ(other.query("SELECT COUNT(*) FROM CREDIT").values[0][0].toInt(), 1);
    EXPECT_EQ(
        other.query("SELECT COUNT(*) FROM CREDIT WHERE NUM_CLIENT_AUTO = ?", {beta}).values[0][0].toInt(), 1);
    // Nothing in this workstation's name (the other workstation's deletion is logged without one).
    EXPECT_EQ(other.query("SELECT COUNT(*) FROM ACTION_UTILISATEUR WHERE NOM_PRENOM_UTILISATEUR IS NOT NULL")
                  .values[0][0]
                  .toInt(),
              0);
    EXPECT_FALSE(window->selectedTiers());
    EXPECT_FALSE(child<QLabel>("selectionNotice")->text().isEmpty());
}

// Past the program's own look at the tiers (deleted between that look and the insert), the foreign key
// refuses the entry, and the user reads the same sentence.
TEST_F(SameTiersOnServer, TheDatabaseRefusesAnEntryOnADeletedTiersWithTheSentence) {
    other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {alpha});
    try {
        db.dm().callProcedure("CREDIT_INS",
                              {QVariant(), alpha, 111.0, day(3), "", QVariant(), "ADMIN", QTime(10, 0), 0.0,
                               "CREDIT", "CLIENT", QVariant(), 0, QVariant(), "", "", ""});
        ADD_FAILURE() << "the entry was stored";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(row_checks::changedElsewhere(e)) << e.text().toStdString();
        EXPECT_EQ(error_wording::french(e), row_checks::kTiersDeletedElsewhere) << e.text().toStdString();
    }
    EXPECT_EQ(other.query("SELECT COUNT(*) FROM CREDIT").values[0][0].toInt(), 1);
}

} // namespace
