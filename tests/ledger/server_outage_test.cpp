// A shop's server stops and starts again while the workstations run: no English text, no figure of
// another tiers, and the workstation carries on after the server returns, with what the user typed.
#include "entry/entry_windows.h"
#include "ledger_fixture.h"
#include "platform/amount_box.h"
#include "platform/error_wording.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace {

// A Firebird server of this test's own, stopped and started inside the test.
class PrivateServer {
public:
    PrivateServer() : root_(dir_.path() + "/server") {}
    ~PrivateServer() { run("stop"); }
    bool start() { return run("start"); }
    bool stop() { return run("stop"); }
    QString database(const QString& file) const { return "127.0.0.1/" + read("port") + ':' + file; }
    QString password() const { return read("password"); }

private:
    bool run(const char* action) {
        return QProcess::execute(LEDGER_SOURCE_DIR "/scripts/test_server.sh", {action, root_}) == 0;
    }
    QString read(const char* name) const {
        QFile f(root_ + '/' + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir dir_;
    QString root_;
};

class ServerOutage : public LedgerFixture {
protected:
    PrivateServer server;
    fb::ConnectionSettings settings;
    void SetUp() override {
        if (!QFile::exists("/usr/sbin/firebird"))
            GTEST_SKIP() << "no Firebird server installed";
        ASSERT_TRUE(server.start());
        db.connection().close(); // the server opens the file now
        settings.database = server.database(db.databaseFile());
        settings.password = server.password();
        db.dm().openDatabase(settings);
    }
    QString balanceBox() { return child<QLabel>("soldeActuel")->text(); }
};

TEST_F(ServerOutage, TheWorkstationSaysItInItsLanguageAndCarriesOnWhenTheServerReturns) {
    const int alpha = db.addTiers("ALPHA");
    const int delta = db.addTiers("DELTA");
    db.addEntry(delta, "CREDIT", 500, day(1));
    openWindow();
    ASSERT_TRUE(window->makeTiersCurrent(delta));
    EXPECT_EQ(window->balanceText(), money("500.00"));

    ASSERT_TRUE(server.stop());
    window->makeTiersCurrent(alpha);
    EXPECT_EQ(dialogs.texts("error"), QStringList{error_wording::kConnectionLost});
    EXPECT_EQ(window->creditList().rowCount(), 0);
    EXPECT_EQ(balanceBox(), ""); // not DELTA's 500,00
    // A credit typed meanwhile is refused with the same sentence, and stays typed.
    auto credit = createEntryWindow(*window, EntryKind::credit(), EntryWindow::Mode::New);
    credit->show();
    credit->amountBox()->setValue(123.45);
    dialogs.shown.clear();
    credit->save();
    EXPECT_EQ(dialogs.texts("error"), QStringList{error_wording::kConnectionLost});
    EXPECT_TRUE(credit->isVisible());
    EXPECT_EQ(credit->amountBox()->text(), "123,45");

    ASSERT_TRUE(server.start());
    dialogs.shown.clear();
    credit->save(); // the next action reconnects, then saves
    EXPECT_EQ(dialogs.shown.size(), 0u) << dialogs.texts().join(" / ").toStdString();
    EXPECT_FALSE(credit->isVisible());
    EXPECT_EQ(db.count("CREDIT", "SOMME_CREDIT = 123.45"), 1);
    EXPECT_EQ(
        db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Nouveau Crédit' AND NOM_CLIENT = 'ALPHA'"), 1);
    EXPECT_EQ(window->selectedTiers()->name, "ALPHA");
    EXPECT_EQ(window->balanceText(), money("123.45"));

    // The events follow again: another workstation's tiers and entries show here.
    fb::Connection other;
    other.open(settings);
    QTest::qWait(500); // the events queued again have answered with their counts so far
    other.execute(
        "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES ('OMEGA', 'CLIENT', 0)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedNames().contains("OMEGA"); }, 5000));
    other.execute(
        "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TYPE_VERSEMENT, "
        "TYPE_TIERS) VALUES (?, 10, 0, ?, 'CREDIT', 'CLIENT')",
        {alpha, day(2)});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->creditList().rowCount() == 2; }, 5000));
    EXPECT_EQ(window->balanceText(), money("133.45"));
}

} // namespace
