// On a server, the workstations connect as the ledger's own Firebird user with the workstation role:
// the shop works as usual, and nobody reading a workstation's settings can change the log through it.
#include "data/action_log.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/options.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "db/schema_upgrade.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool refused(fb::Connection& c, const QString& sql) {
    try {
        c.executeScript(sql);
        return false;
    } catch (const fb::Error& e) {
        return e.text().contains("no permission") || e.text().contains("unsuccessful metadata update");
    }
}

TEST(WorkstationUser, WorksTheBooksButCannotChangeTheLog) {
    const std::optional<TestServer> started = testServer();
    if (!started)
        GTEST_SKIP() << "no Firebird server started by the test command";
    const QString password = started->password;
    const QString server = started->address;
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    QDir().mkpath(folder + "server");
    const QString file = folder + "server/KORVAL.ORL";
    createLedgerDatabase(file, test_passwords::kAdmin);

    // The administrator makes the user, as the README says.
    const QString user = QStringLiteral("LEDGER_%1").arg(QRandomGenerator::global()->bounded(1000000));
    const QString userPassword = QStringLiteral("Poste%1").arg(QRandomGenerator::global()->bounded(100000));
    fb::Connection admin;
    admin.open({server + ':' + file, "SYSDBA", password});
    admin.executeScript(QStringLiteral("CREATE USER %1 PASSWORD '%2';\nGRANT LEDGER_WORKSTATION TO %1;")
                            .arg(user, userPassword));
    struct DropUser {
        fb::Connection& admin;
        QString user;
        ~DropUser() {
            try {
                admin.executeScript("DROP USER " + user + ";");
            } catch (...) {
            }
        }
    } dropUser{admin, user};

    // A workstation in client-library mode with the user in its settings.
    ASSERT_TRUE(QFile::link("/usr/lib/x86_64-linux-gnu/libfbclient.so.2", folder + clientLibraryFileName()));
    QFile ch(folder + "Ch.txt");
    ASSERT_TRUE(ch.open(QIODevice::WriteOnly));
    ch.write((server + ':' + file + '\n').toUtf8());
    ch.close();
    InstallationSettings settings;
    settings.databaseUser = user;
    settings.databasePassword = userPassword;
    DataModule1 dm;
    dm.setSettings(settings);
    dm.DataModuleCreate(folder);
    fb::Connection& c = dm.connection();
    EXPECT_EQ(c.query("SELECT TRIM(CURRENT_USER), TRIM(CURRENT_ROLE) FROM RDB$DATABASE").values[0],
              (QVector<QVariant>{user, kWorkstationRole}));

    // What the application does, through its procedures and its few direct writes; at start-up it
    // reads the schema version first.
    EXPECT_EQ(recordedSchemaVersion(c), programSchemaVersion());
    dm.openMainDatasets();
    writeString(dm, "interface", "Francais");
    dm.callProcedure("TIERS_INS", {QVariant(), "C1", "ALI", "", 0.0, QVariant(), QVariant(), QVariant(), "0",
                                   "CLIENT", QVariant(), "", "", 0});
    const int tiers = c.query("SELECT NUM_CLIENT_AUTO FROM TIERS").values[0][0].toInt();
    // A new credit as the window saves it: the tiers read (and here locked) first, the entry and its
    // log row (written by the database) in one transaction.
    changeLogged(dm, "ADMIN", [&] {
        c.query("SELECT NOM_PRENOM FROM TIERS WHERE NUM_CLIENT_AUTO = ? WITH LOCK", {tiers});
        dm.callProcedure("CREDIT_INS",
                         {QVariant(), tiers, 100.0, QDate(2024, 3, 1), "", QVariant(), "ADMIN", QTime(10, 0),
                          0.0, "CREDIT", "CLIENT", QVariant(), 0, QVariant(), "", "", ""});
    });
    EXPECT_TRUE(refused(c, QStringLiteral("INSERT INTO CREDIT (NUM_CLIENT_AUTO, TYPE_VERSEMENT) VALUES (%1, "
                                          "'CREDIT');")
                               .arg(tiers)))
        << "entries are recorded through CREDIT_INS only";
    const int entry = c.query("SELECT NUM_CREDIT_AUTO FROM CREDIT").values[0][0].toInt();
    c.execute("UPDATE CREDIT SET SOMME_CREDIT = 120 WHERE NUM_CREDIT_AUTO = ?", {entry});
    c.execute("EXECUTE PROCEDURE CREDIT_TIERS_SUMS_FOLD(?)", {tiers});
    c.execute("EXECUTE PROCEDURE CREDIT_SUMS_FOLD");
    c.execute("EXECUTE PROCEDURE CREDIT_TOTALS_READ('CLIENT')");
    // The late figures the entries marked, worked out again and read by the workstation.
    c.execute("EXECUTE PROCEDURE CREDIT_LATE_FIGURES_FOLD");
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM CREDIT_LATE_MARKS").values[0][0].toInt(), 0);
    EXPECT_EQ(c.query("SELECT SOLDE, DATE_CREDIT_ANCIEN FROM RELANCE_CLIENTS(CURRENT_DATE, 0, 2147483647)")
                  .values.at(0),
              (QVector<QVariant>{120.0, QDate(2024, 3, 1)}));
    dm.callProcedure("CREDIT_DEL", {entry});
    dm.callProcedure("TIERS_DEL", {tiers});
    // Each change logged once: the tiers added, the credit, its correction, its deletion, the tiers deleted.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM ACTION_UTILISATEUR").values[0][0].toInt(), 5);

    // The log is appended to, never changed; the books' structure is the administrator's.
    EXPECT_TRUE(refused(c, "UPDATE ACTION_UTILISATEUR SET NOM_CLIENT = 'X';"));
    EXPECT_TRUE(refused(c, "DELETE FROM ACTION_UTILISATEUR;"));
    EXPECT_TRUE(refused(c, "INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR) VALUES ('faux');"));
    EXPECT_TRUE(refused(c, "DROP TRIGGER ACTION_UTILISATEUR_BUD;"));
    EXPECT_TRUE(refused(c, "ALTER TABLE ACTION_UTILISATEUR ADD X INTEGER;"));
    EXPECT_EQ(
        c.query("SELECT COUNT(*) FROM ACTION_UTILISATEUR WHERE NOM_CLIENT = 'ALI'").values[0][0].toInt(), 5);
}

} // namespace
