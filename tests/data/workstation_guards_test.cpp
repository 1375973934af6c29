// On a server, the ledger's own Firebird user with the workstation role (its password is in every
// workstation's settings file) does no more than the windows do, typed outside the program too, and no
// change of the books, the users or the company header escapes the log.
#include "data/action_log.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/login.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "entry/entry_kind.h"
#include "entry/entry_operations.h"
#include "ledger/deletions.h"
#include "platform/dataset.h"
#include "reports/company_header.h"
#include "reports/reminders.h"
#include "tests/support/test_database.h"
#include "tiers/tiers_operations.h"
#include "users/user_operations.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The books on the tests' server, the ledger's user made as the README says, and two workstations:
// the program (its data module) and a statement typed outside it (a bare connection with the role).
class LedgerUserOnAServer : public ::testing::Test {
protected:
    // The order matters. The database and the Firebird user must exist before the workstation
    // folder is opened with that user, and the rows come last, added by the administrator. Their
    // log rows are thus already there when a test takes its first count, which is why the tests
    // compare against a count taken before and not against fixed numbers.
    void SetUp() override {
        const std::optional<TestServer> started = testServer();
        // A skip here still runs TearDown, on connections that were never opened and with no user
        // made.
        if (!started)
            GTEST_SKIP() << "no Firebird server started by the test command";
        folder = withTrailingSeparator(dir.path());
        QDir().mkpath(folder + "server");
        // The connection string is the server's address, a colon and the file's path. The file is
        // created just below by its plain path and then opened through the server, so the tests
        // and the server must see the same folder.
        database = started->address + ':' + folder + "server/KORVAL.ORL";
        createLedgerDatabase(folder + "server/KORVAL.ORL", test_passwords::kAdmin);
        // Firebird keeps its users for the whole server and not in this temporary database, so a
        // fixed name would collide with one left by another run. The name is in capitals because
        // it is written unquoted in the SQL, which folds it to capitals, and the tests compare it
        // as it stands with the user stored in the log.
        user = QStringLiteral("LEDGER_%1").arg(QRandomGenerator::global()->bounded(1000000));
        userPassword = QStringLiteral("Poste%1").arg(QRandomGenerator::global()->bounded(100000));
        admin.open({database, "SYSDBA", started->password});
        admin.executeScript(QStringLiteral("CREATE USER %1 PASSWORD '%2';\nGRANT LEDGER_WORKSTATION TO %1;")
                                .arg(user, userPassword));
        // Set only once the script has passed, and before the assertions below, so that TearDown
        // drops the user even when the rest of the set-up fails.
        userMade = true;

        // The workstation's folder gets the Firebird client library under the name the program
        // expects there. The link must stand before the data module opens the folder.
        ASSERT_TRUE(QFile::link("/usr/lib/x86_64-linux-gnu/libfbclient.so.2", folder + clientLibraryFileName()));
        QFile ch(folder + "Ch.txt");
        ASSERT_TRUE(ch.open(QIODevice::WriteOnly));
        // Nothing else here tells the data module which database to open: the settings below carry
        // only the user and the password, and the folder with this line is all that
        // DataModuleCreate receives.
        ch.write((database + '\n').toUtf8());
        ch.close();
        InstallationSettings settings;
        settings.databaseUser = user;
        settings.databasePassword = userPassword;
        // The settings go in before DataModuleCreate, which connects with them. The ledger user is
        // named after it, once there is an attachment to give the name to.
        dm.setSettings(settings);
        dm.DataModuleCreate(folder);
        dm.setLedgerUser("ADMIN");
        // The same database, user and password as the program's own attachment, but setLedgerUser
        // is not called for this one. Its changes therefore reach the log without a ledger user,
        // which is how the tests tell the two attachments apart.
        fb::ConnectionSettings outsideSettings = dm.connection().settings();
        outside.open(outsideSettings);

        // One client owing three credits of 100, so a balance of 300, on which the late clients'
        // test relies. The entry kept is the one with the highest key, the last of the three.
        admin.execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CHOIX_DATE_LIMITE) VALUES ('ALI', 'CLIENT', '0')");
        tiers = one(admin, "SELECT MAX(NUM_CLIENT_AUTO) FROM TIERS").toInt();
        for (int i = 0; i < 3; ++i)
            admin.execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, "
                          "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, 100, 0, CURRENT_DATE, 'CREDIT', 'CLIENT')",
                          {tiers});
        entry = one(admin, "SELECT MAX(NUM_CREDIT_AUTO) FROM CREDIT").toInt();
        adminKey = one(admin, "SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = 'ADMIN'").toInt();
        // Kept for two uses: to offer the right current hash in a statement that must still be
        // refused, and to prove afterwards that ADMIN's password has not moved.
        adminHash = one(admin, "SELECT MOT_PASS FROM UTILISATEUR WHERE NOM_USER = 'ADMIN'").toString();
    }
    void TearDown() override {
        // The user's two attachments are closed before the user is dropped. A failed drop is
        // swallowed, so that the cleaning up never turns a passed test into a failed one.
        outside.close();
        dm.closeDatabase();
        if (userMade) {
            try {
                admin.executeScript("DROP USER " + user + ";");
            } catch (...) {
            }
        }
    }

    // First column of the first row. The query must give at least one row, since front() checks
    // nothing; COUNT and MAX do so even on an empty table, where MAX gives a null that toInt turns
    // into 0.
    static QVariant one(fb::Connection& c, const QString& sql, const QVariantList& params = {}) {
        return c.query(sql, params).values.front()[0];
    }
    int logRows() { return one(admin, "SELECT COUNT(*) FROM ACTION_UTILISATEUR").toInt(); }
    // The latest log row: action, tiers or user named, kind, ledger user, database user, date.
    QVector<QVariant> lastLogRow() {
        // The highest key is the latest row. TRIM takes off any padding, so that index 4 compares
        // equal to the user's name; the tests use index 3 for the ledger user and 5 for the date.
        return admin
            .query("SELECT FIRST 1 ACTION_UTILISATEUR, NOM_CLIENT, TYPE_ACTION, NOM_PRENOM_UTILISATEUR, "
                   "TRIM(UTILISATEUR_BASE), DATE_ACTION FROM ACTION_UTILISATEUR ORDER BY CODE_ACTION_AUTO DESC")
            .values.front();
    }

    // Declared first and so destroyed last: the folder with the database file is removed only
    // after the connections below are gone.
    QTemporaryDir dir;
    QString folder, database, user, userPassword, adminHash;
    bool userMade = false;
    fb::Connection admin;
    DataModule1 dm;
    fb::Connection outside;
    int tiers = 0, entry = 0, adminKey = 0;
};

// Any fb::Error counts as a refusal, one for a misspelt statement included. A statement added to
// the tests must therefore be valid SQL that an administrator could run, or it proves nothing
// about the rights. Other exceptions pass through.
bool refused(fb::Connection& c, const QString& sql) {
    try {
        c.executeScript(sql);
        return false;
    } catch (const fb::Error&) {
        return true;
    }
}

TEST_F(LedgerUserOnAServer, WhatTheWindowsCannotDoIsRefusedAndLeavesTheBooksAsTheyWere) {
    // A real hash, so that the statements using it cannot be turned down merely for the shape of
    // the password. Those that pass the bare text 'PIRAT' try the opposite case.
    const QString hash = password_hash::hash("PIRAT");
    // A step of 0 reads the sequence without moving it.
    const int sequenceBefore = one(admin, "SELECT GEN_ID(GEN_CREDIT, 0) FROM RDB$DATABASE").toInt();
    const int logBefore = logRows();
    const QString admins = QString::number(adminKey);
    const QStringList statements = {
        // The takeover of the users.
        "DELETE FROM UTILISATEUR WHERE NOM_USER = 'ADMIN'",
        "UPDATE UTILISATEUR SET MOT_PASS = '" + hash + "' WHERE NOM_USER = 'ADMIN'",
        "UPDATE UTILISATEUR SET NOM_USER = 'ANCIEN' WHERE NOM_USER = 'ADMIN'",
        "INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES ('PIRATE', '" + hash + "')",
        "EXECUTE PROCEDURE UTILISATEUR_DEL(" + admins + ")",
        "EXECUTE PROCEDURE UTILISATEUR_IU(" + admins + ", 'ADMIN', '" + hash + "')",
        "EXECUTE PROCEDURE UTILISATEUR_IU(NULL, 'PIRATE', 'PIRAT')",
        "EXECUTE PROCEDURE UTILISATEUR_PASSWORD_SET(" + admins + ", 'an old hash', '" + hash + "')",
        "EXECUTE PROCEDURE UTILISATEUR_PASSWORD_SET(" + admins + ", '" + adminHash + "', 'PIRAT')",
        // A log row forged, back-dated, in another user's name.
        "EXECUTE PROCEDURE ACTION_UTILISATEUR_INS(NULL, NULL, 'Nouveau Crédit', DATE '2020-01-01', "
        "TIME '03:00:00', 'VENDEUR', 'ALI', 'CREDIT')",
        "INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR) VALUES ('faux')",
        "UPDATE ACTION_UTILISATEUR SET NOM_CLIENT = 'X'",
        "DELETE FROM ACTION_UTILISATEUR",
        // The sequences set back or drawn.
        "SELECT GEN_ID(GEN_CREDIT, -1000) FROM RDB$DATABASE",
        "SELECT NEXT VALUE FOR GEN_ACTION_UTILISATEUR FROM RDB$DATABASE",
        "ALTER SEQUENCE GEN_CREDIT RESTART WITH 0",
        // What no window writes of an entry, the procedures no window calls, the kept sums.
        "UPDATE CREDIT SET NOM_USER = 'VENDEUR'",
        "UPDATE CREDIT SET TYPE_VERSEMENT = 'VERSEMENT'",
        "EXECUTE PROCEDURE CREDIT_UPD(" + QString::number(entry) + ", " + QString::number(tiers) +
            ", 1, NULL, NULL, NULL, 'X', NULL, 0, 'CREDIT', 'CLIENT', NULL, NULL, NULL, NULL, NULL, NULL)",
        "EXECUTE PROCEDURE CREDIT_SUMS_REBUILD",
        "INSERT INTO CREDIT_TOTALS (CLE_CREDIT_TOTALS, TYPE_TIERS, SUM_C, N_C, SUM_V, N_V, SUM_T, N_T) "
        "VALUES (-1, 'CLIENT', 1, 1, 0, 0, 1, 1)",
        // The structure, the log triggers, the server's users, the rights.
        "ALTER TRIGGER CREDIT_LOG_AIUD INACTIVE",
        "DROP TRIGGER UTILISATEUR_GUARD_BUD",
        "ALTER TABLE ACTION_UTILISATEUR ADD X INTEGER",
        "CREATE USER PIRATE PASSWORD 'pirate'",
        "GRANT UPDATE ON UTILISATEUR TO PUBLIC",
        "GRANT RDB$ADMIN TO " + user,
    };
    // Each statement is tried on both attachments, so the refusal has to come from the database
    // and not from a check made in the program.
    for (const QString& sql : statements) {
        EXPECT_TRUE(refused(outside, sql + ";")) << sql.toStdString();
        // The program's own attachment is refused the same.
        EXPECT_TRUE(refused(dm.connection(), sql + ";")) << sql.toStdString();
    }
    EXPECT_EQ(one(admin, "SELECT MOT_PASS FROM UTILISATEUR WHERE NOM_USER = 'ADMIN'").toString(), adminHash);
    EXPECT_EQ(one(admin, "SELECT COUNT(*) FROM UTILISATEUR").toInt(), 1);
    // At least, and not equal: a sequence is not taken back by a rollback, so a refused statement
    // may have drawn a number. What must not happen is a lower value, which would give keys
    // already used.
    EXPECT_GE(one(admin, "SELECT GEN_ID(GEN_CREDIT, 0) FROM RDB$DATABASE").toInt(), sequenceBefore);
    EXPECT_EQ(one(admin, "SELECT COUNT(*) FROM CREDIT WHERE NOM_USER = 'VENDEUR' OR TYPE_VERSEMENT <> 'CREDIT'")
                  .toInt(),
              0);
    EXPECT_EQ(logRows(), logBefore);

    // The administrator's bulk load without log rows is the administrator's only.
    {
        // The request to load without log rows and the deletion share one transaction. The commit
        // is needed before the count, because the administrator's attachment does not see
        // uncommitted rows.
        fb::Transaction transaction(outside);
        loadingWithoutLog(outside);
        outside.execute("EXECUTE PROCEDURE CREDIT_DEL(?)", {entry});
        transaction.commit();
    }
    // The request changed nothing for this user: the deletion has left its one log row.
    EXPECT_EQ(logRows(), logBefore + 1);
    // A new entry still gets the next number, from the database's trigger.
    EXPECT_GT(saveNewEntry(dm, "ADMIN", SelectedTiers{tiers, "ALI", "CLIENT"}, EntryKind::credit(),
                           EntryValues{50.0, QDate::currentDate()}),
              sequenceBefore);
}

// Changes typed outside the program are logged all the same, by the database: with the texts the
// windows log, the database user they came from, the database's date, and no ledger user.
TEST_F(LedgerUserOnAServer, ChangesTypedOutsideTheProgramLeaveTheirLogRow) {
    struct Case {
        QString sql;
        // Compared with the first three columns of the latest log row; an empty QVariant stands
        // for a null kind.
        QVector<QVariant> logged; // action, name, kind
    };
    const QString e = QString::number(entry), t = QString::number(tiers);
    const QString hash = password_hash::hash("CAIS1");
    // The cases run in order on the same books and lean on each other: the entry is changed and
    // then deleted, and CAISSIER is added, given a new password and then deleted. Moving one of
    // them breaks those that follow.
    const Case cases[] = {
        {"UPDATE CREDIT SET SOMME_CREDIT = 0.01 WHERE NUM_CREDIT_AUTO = " + e,
         {action_text::kModifyCredit, "ALI", "CREDIT"}},
        {"EXECUTE PROCEDURE CREDIT_DEL(" + e + ")", {action_text::kDeleteCredit, "ALI", QVariant()}},
        {"EXECUTE PROCEDURE CREDIT_INS(NULL, " + t +
             ", 7, CURRENT_DATE, NULL, NULL, 'X', NULL, 0, 'CREDIT', 'CLIENT', NULL, NULL, NULL, NULL, NULL, NULL)",
         {action_text::kNewCredit, "ALI", "CREDIT"}},
        {"UPDATE TIERS SET TELEPHONE = '0550' WHERE NUM_CLIENT_AUTO = " + t,
         {action_text::kModifyTiers, "ALI", QVariant()}},
        {"EXECUTE PROCEDURE TIERS_INS(NULL, 'C9', 'OMAR', NULL, 0, NULL, NULL, NULL, '0', 'CLIENT', NULL, NULL, "
         "NULL, 0)",
         {action_text::kNewTiers, "OMAR", QVariant()}},
        {"EXECUTE PROCEDURE ENTETE_ENTREPRISE_INS(NULL, 'Boutique', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
         "NULL, NULL, NULL, NULL, NULL, NULL)",
         {action_text::kNewHeader, "Boutique", QVariant()}},
        {"EXECUTE PROCEDURE UTILISATEUR_IU(NULL, 'CAISSIER', '" + hash + "')",
         {action_text::kNewUser, "CAISSIER", QVariant()}},
        // Whoever reads a hash can give it as the current one: the change is then logged, never silent.
        {"EXECUTE PROCEDURE UTILISATEUR_PASSWORD_SET((SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = "
         "'CAISSIER'), '" + hash + "', '" + password_hash::hash("AUTRE") + "')",
         {action_text::kNewPassword, "CAISSIER", QVariant()}},
        {"EXECUTE PROCEDURE UTILISATEUR_DEL((SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = 'CAISSIER'))",
         {action_text::kDeleteUser, "CAISSIER", QVariant()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const int before = logRows();
        outside.executeScript(c.sql + ";");
        // Exactly one more row, and fatal if not, since the row read next would otherwise belong
        // to another change.
        ASSERT_EQ(logRows(), before + 1);
        const QVector<QVariant> row = lastLogRow();
        EXPECT_EQ(row.mid(0, 3), c.logged);
        EXPECT_TRUE(row[3].isNull()) << "no ledger user was given";
        EXPECT_EQ(row[4].toString(), user);
        // Checked against the server's date, as the database is what dates the row.
        EXPECT_EQ(row[5].toDate(), one(admin, "SELECT CURRENT_DATE FROM RDB$DATABASE").toDate());
    }
    // A ledger user claimed outside the program is only a claim: the database user stays with it.
    outside.query("SELECT RDB$SET_CONTEXT('USER_SESSION', 'LEDGER_USER', 'VENDEUR') FROM RDB$DATABASE");
    // The context variable set above lives as long as the attachment, so this statement must go
    // through the same connection. No user VENDEUR exists in these books: the name is logged as
    // claimed, next to the real database user.
    outside.executeScript("UPDATE TIERS SET TELEPHONE = '0551' WHERE NUM_CLIENT_AUTO = " + t + ";");
    const QVector<QVariant> claimed = lastLogRow();
    EXPECT_EQ(claimed[3].toString(), "VENDEUR");
    EXPECT_EQ(claimed[4].toString(), user);
}

// What the windows do works as the ledger's user and logs each change once, in the name of the user
// logged in, given to the attachment once.
TEST_F(LedgerUserOnAServer, EveryWindowPathStillWorksAndLogsOnce) {
    const SelectedTiers ali{tiers, "ALI", "CLIENT"};
    // The steps are only described here and run in the loop below, so what a lambda reads, such as
    // the new entry's key or the password change, is the value left by the steps before it.
    struct Step {
        const char* what;
        std::function<void()> run;
        QString action; // empty: nothing logged
    };
    // Both are filled by one step and used by later ones: the key of the credit that is corrected
    // and then deleted, and the password change that is saved a second time.
    int newEntry = 0;
    std::optional<users::PasswordChange> change;
    const Step steps[] = {
        {"a new credit",
         [&] { newEntry = saveNewEntry(dm, "CAISSIER", ali, EntryKind::credit(), {120.0, QDate::currentDate()}); },
         action_text::kNewCredit},
        {"a new payment",
         [&] { saveNewEntry(dm, "CAISSIER", ali, EntryKind::payment(), {20.0, QDate::currentDate()}); },
         action_text::kNewPayment},
        {"a credit corrected",
         [&] {
             modifyEntry(dm, "CAISSIER", EntryKind::credit(), newEntry, tiers, {130.0, QDate::currentDate()});
         },
         action_text::kModifyCredit},
        {"a credit deleted", [&] { deletions::deleteEntry(dm, "CAISSIER", newEntry); }, action_text::kDeleteCredit},
        {"a new tiers",
         [&] {
             TiersRecord r;
             r.name = "omar";
             saveNewTiers(dm, "CAISSIER", r);
         },
         action_text::kNewTiers},
        {"a tiers modified",
         [&] {
             TiersRecord r;
             r.name = "ALI BEN";
             saveModifiedTiers(dm, "CAISSIER", tiers, r);
         },
         action_text::kModifyTiers},
        {"a tiers deleted",
         [&] {
             // The highest key is that of the tiers added two steps earlier, so the client who has
             // entries is not the one deleted.
             deletions::deleteTiers(dm, "CAISSIER", one(admin, "SELECT MAX(NUM_CLIENT_AUTO) FROM TIERS").toInt());
         },
         action_text::kDeleteTiers},
        {"the company header", [&] {
             QStringList texts(14);
             texts[0] = "Boutique";
             // No key is given, so a new header is saved and logged as such. Only the first of the
             // fourteen texts is filled.
             company_header::save(dm, std::nullopt, texts);
         }, action_text::kNewHeader},
        {"a user added", [&] { ASSERT_FALSE(users::addUser(dm, "VENDEUR", "VD1")); }, action_text::kNewUser},
        {"a password changed with the user's own",
         [&] {
             const int key = one(admin, "SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = 'VENDEUR'").toInt();
             // The current password, the new one and its repetition. VD1 is the password the step
             // before gave to VENDEUR.
             const users::PasswordChangeCheck check = users::checkPasswordChange(dm, key, "VD1", "VD2", "VD2");
             ASSERT_TRUE(check.change);
             // Kept so that the next step can save it again. It was checked against VD1, and once
             // VD2 is stored that no longer matches, so the second save must throw and log
             // nothing.
             change = check.change;
             users::writeBack(dm, change);
         },
         action_text::kNewPassword},
        {"the same change saved again: the current password it was checked with is gone",
         [&] { EXPECT_THROW(users::writeBack(dm, change), fb::Error); }, {}},
        {"a password changed with ADMIN's",
         [&] {
             // A fresh check is made for the same user, this time with ADMIN's password in place
             // of VENDEUR's own. The key from the earlier change still holds, as only the password
             // has changed.
             const users::PasswordChangeCheck check =
                 users::checkPasswordChange(dm, change->key, test_passwords::kAdmin, "VD3", "VD3");
             ASSERT_TRUE(check.change);
             users::writeBack(dm, check.change);
         },
         action_text::kNewPassword},
        {"ADMIN cannot delete itself",
         [&] {
             // Two barriers are tested apart: the program's function answers Protected, and the
             // procedure called directly, without that function, is refused by the database.
             EXPECT_EQ(users::deleteUser(dm, adminKey, "ADMIN", "ADMIN"), users::Deletion::Protected);
             EXPECT_THROW(dm.callProcedure("UTILISATEUR_DEL", {adminKey}), fb::Error);
         },
         {}},
        {"nor the user logged in, even asked of the database",
         [&] {
             // The database compares the user to delete with the ledger user named on the
             // attachment, so VENDEUR is named for a moment. CAISSIER must be put back, or the
             // last step would be refused too, and its log row would bear the wrong name.
             dm.setLedgerUser("VENDEUR");
             EXPECT_THROW(dm.callProcedure("UTILISATEUR_DEL", {change->key}), fb::Error);
             dm.setLedgerUser("CAISSIER");
         },
         {}},
        {"a user deleted", [&] { users::deleteUser(dm, change->key, "VENDEUR", "CAISSIER"); }, action_text::kDeleteUser},
    };
    dm.setLedgerUser("CAISSIER");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = logRows();
        step.run();
        if (step.action.isEmpty()) {
            EXPECT_EQ(logRows(), before);
            continue;
        }
        // One row and no more: a change logged both by the program and by the database would count
        // two here.
        ASSERT_EQ(logRows(), before + 1);
        const QVector<QVariant> row = lastLogRow();
        EXPECT_EQ(row[0].toString(), step.action);
        EXPECT_EQ(row[3].toString(), "CAISSIER");
        EXPECT_EQ(row[4].toString(), user);
    }
    // The passwords the windows gave work at the login, ADMIN's as it was.
    Dataset users(dm.connection(), "UTILISATEUR", login::kUserListSql);
    users.open();
    ASSERT_TRUE(users.locate("NOM_USER", "ADMIN"));
    EXPECT_EQ(login::check(users, "ADMIN", test_passwords::kAdmin), login::Check::Accepted);
}

// After the server was lost, the new attachment names the ledger's user again.
TEST_F(LedgerUserOnAServer, AReconnectionGivesTheLedgerUserAgain) {
    dm.setLedgerUser("CAISSIER");
    // The name given to the old attachment ends with it, so the data module has to remember it and
    // give it again; nothing here names CAISSIER to the new attachment.
    dm.reconnect();
    saveNewEntry(dm, "CAISSIER", SelectedTiers{tiers, "ALI", "CLIENT"}, EntryKind::credit(),
                 {5.0, QDate::currentDate()});
    EXPECT_EQ(lastLogRow()[3].toString(), "CAISSIER");
    // The name belongs to the program's attachment alone: the same database user on another one
    // still logs no ledger user.
    outside.executeScript("UPDATE TIERS SET TELEPHONE = '1' WHERE NUM_CLIENT_AUTO = " + QString::number(tiers) + ";");
    EXPECT_TRUE(lastLogRow()[3].isNull());
}

// A reminder is noted through its procedure only, dated and signed by the database, logged once; a
// workstation cannot change, delete, back-date or forge one.
TEST_F(LedgerUserOnAServer, RemindersAreOnlyAddedAndSignedByTheDatabase) {
    const int logBefore = logRows();
    // No user name is passed. The ADMIN expected in the row is the ledger user named in SetUp,
    // taken by the database from the attachment.
    const int key = reminders::markReminded(dm.connection(), tiers, 2, reminders::Way::ByHand, "appelé");
    const auto row =
        admin
            .query("SELECT NIVEAU, MOYEN, NOTE, NOM_USER, TRIM(UTILISATEUR_BASE), DATE_RELANCE FROM "
                   "RELANCE WHERE CLE_RELANCE = ?",
                   {key})
            .values.at(0);
    EXPECT_EQ(row[0].toInt(), 2);
    EXPECT_EQ(row[1].toString(), "MANUEL");
    EXPECT_EQ(row[2].toString(), QString::fromUtf8("appelé"));
    EXPECT_EQ(row[3].toString(), "ADMIN");
    EXPECT_EQ(row[4].toString(), user);
    EXPECT_EQ(row[5].toDate(), QDate::currentDate());
    EXPECT_EQ(logRows(), logBefore + 1);
    EXPECT_EQ(lastLogRow()[0].toString(), "Relance Client");
    EXPECT_EQ(lastLogRow()[1].toString(), "ALI");
    EXPECT_EQ(lastLogRow()[4].toString(), user);

    const QString keyText = QString::number(key);
    for (const QString& statement :
         {QStringLiteral("UPDATE RELANCE SET NIVEAU = 3"), QStringLiteral("DELETE FROM RELANCE"),
          "INSERT INTO RELANCE (NUM_CLIENT_AUTO, NIVEAU, MOYEN, DATE_RELANCE, TIME_RELANCE, NOM_USER) VALUES "
          "(" +
              QString::number(tiers) + ", 1, 'MANUEL', DATE '2020-01-01', TIME '03:00:00', 'VENDEUR')",
          QStringLiteral("SELECT NEXT VALUE FOR GEN_RELANCE FROM RDB$DATABASE"),
          QStringLiteral("EXECUTE PROCEDURE RELANCE_INS(") + QString::number(tiers) +
              ", 5, 'MANUEL', NULL)"}) {
        // The last statement tries the reminder procedure itself with a level of 5, where the
        // reminder above was accepted with 2: being allowed to add reminders does not let any
        // value through.
        SCOPED_TRACE(statement.toStdString());
        EXPECT_TRUE(refused(outside, statement + ";"));
    }
    // One reminder, still at level 2, and no further log row: the refused statements have left no
    // trace.
    EXPECT_EQ(one(admin, "SELECT COUNT(*) FROM RELANCE").toInt(), 1);
    EXPECT_EQ(one(admin, "SELECT NIVEAU FROM RELANCE WHERE CLE_RELANCE = " + keyText).toInt(), 2);
    EXPECT_EQ(logRows(), logBefore + 1);
}

// The late clients are worked out by the database's procedure, which the ledger's user runs through its
// role; with another client far in the keys, the ranges read at once on attachments of their own too.
TEST_F(LedgerUserOnAServer, TheLateClientsAreReadThroughTheirProcedure) {
    // ALI's three credits are dated today, so their age cannot make him late. It is his balance of
    // 300 against a ceiling of 50 that puts him on the list.
    admin.execute("UPDATE TIERS SET SOLDE_MAX = 50 WHERE NUM_CLIENT_AUTO = ?", {tiers});
    // The key is given by hand, 50000 above ALI's, to spread the keys wide enough for the reading
    // by ranges.
    admin.execute("INSERT INTO TIERS (NUM_CLIENT_AUTO, NOM_PRENOM, TYPE_TIERS) VALUES (?, 'OMAR', 'CLIENT')",
                  {tiers + 50000});
    admin.execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TYPE_VERSEMENT, "
                  "TYPE_TIERS) VALUES (?, 40, 0, ?, 'CREDIT', 'CLIENT')",
                  {tiers + 50000, QDate::currentDate().addDays(-95)});
    // OMAR's only credit is 95 days old, which the default levels place at 3. He comes first
    // although he owes 40 against 300 and follows ALI both by name and by key.
    const fb::Rows rows = reminders::lateClients(dm.connection(), QDate::currentDate(), reminders::Levels{});
    ASSERT_EQ(rows.values.size(), 2u);
    EXPECT_EQ(rows.values[0][rows.columnIndex("NOM_PRENOM")].toString(), "OMAR");
    EXPECT_EQ(rows.values[0][rows.columnIndex("NIVEAU")].toInt(), 3);
    EXPECT_EQ(rows.values[1][rows.columnIndex("NOM_PRENOM")].toString(), "ALI");
    EXPECT_DOUBLE_EQ(rows.values[1][rows.columnIndex("SOLDE")].toDouble(), 300.0);
    // Level 1 is given without a means of reminding, and the null is refused.
    EXPECT_TRUE(refused(outside, "EXECUTE PROCEDURE RELANCE_INS(" + QString::number(tiers) + ", 1, NULL, NULL);"));
}

} // namespace
