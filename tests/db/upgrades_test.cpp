#include "db/database_upgrade.h"
#include "platform/firebird/fb_error.h"
#include "tests/support/older_ledger.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString upgradeScript(const char* name) {
    QFile f(QStringLiteral(LEDGER_SOURCE_DIR "/db/upgrades/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// Runs an upgrade script as start-up does: its schema statements, committed, then its data statements.
void runUpgrade(fb::Connection& c, const char* name) {
    const QRegularExpression commitLine(QStringLiteral("^COMMIT;\\s*$"), QRegularExpression::MultilineOption);
    for (const QString& part : upgradeScript(name).split(commitLine))
        c.executeScript(part);
}

QVector<QVariant> one(fb::Connection& c, const QString& sql) {
    return c.query(sql).values.front();
}

// A database whose folds read RDB$DB_KEY and whose kept sums drifted from the entries, as many
// workstations saving on one tiers left them: the script makes both right, and run again changes
// nothing.
TEST(Upgrade020, FoldsByKeyAndKeptSumsMadeAgainFromTheEntries) {
    TestDatabase db;
    fb::Connection& c = db.connection();
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100.5, QDate(2024, 3, 1));
    db.addEntry(tiers, "VERSEMENT", 40, QDate(2024, 4, 1));
    c.executeScript("SET TERM ^ ;\n"
                    "CREATE OR ALTER PROCEDURE CREDIT_TIERS_SUMS_FOLD (NUM_CLIENT_AUTO INTEGER) AS\n"
                    "DECLARE DBK CHAR(8) CHARACTER SET OCTETS; BEGIN DBK = (SELECT FIRST 1 RDB$DB_KEY "
                    "FROM CREDIT_TIERS_SUMS); END^\n"
                    "SET TERM ; ^\n");
    // Drift: a row counted twice in the tiers's sums, another lost from the period sums.
    c.execute(
        "INSERT INTO CREDIT_TIERS_SUMS (CLE_CREDIT_TIERS_SUMS, NUM_CLIENT_AUTO, TYPE_VERSEMENT, N_ROWS, "
        "SUM_C, SUM_V) VALUES (NEXT VALUE FOR GEN_CREDIT_TIERS_SUMS, ?, 'CREDIT', 1, 100.5, 0)",
        {tiers});
    c.execute("DELETE FROM CREDIT_SUMS WHERE SPAN_MONTHS = 12");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        runUpgrade(c, "020_kept_sums_fold_by_key.sql");
        EXPECT_EQ(db.count("RDB$PROCEDURES",
                           "RDB$PROCEDURE_NAME IN ('CREDIT_TIERS_SUMS_FOLD', 'CREDIT_SUMS_FOLD') "
                           "AND RDB$PROCEDURE_SOURCE CONTAINING 'DB_KEY'"),
                  0);
        c.execute("EXECUTE PROCEDURE CREDIT_TIERS_SUMS_FOLD(?)", {tiers});
        c.execute("EXECUTE PROCEDURE CREDIT_SUMS_FOLD");
        const auto kept =
            one(c, "SELECT SUM(N_ROWS), SUM(SUM_C), SUM(SUM_V), COUNT(*) FROM CREDIT_TIERS_SUMS");
        EXPECT_EQ(kept[0].toInt(), 2);
        EXPECT_DOUBLE_EQ(kept[1].toDouble(), 100.5);
        EXPECT_DOUBLE_EQ(kept[2].toDouble(), 40.0);
        EXPECT_EQ(kept[3].toInt(), 2); // folded: one row per kind
        const auto year =
            one(c, "SELECT SUM(N_C), SUM(SUM_C), SUM(SUM_V) FROM CREDIT_SUMS WHERE SPAN_MONTHS = 12");
        EXPECT_EQ(year[0].toInt(), 2);
        EXPECT_DOUBLE_EQ(year[1].toDouble(), 100.5);
        EXPECT_DOUBLE_EQ(year[2].toDouble(), 40.0);
    }
}

// A database in use may hold entries of a tiers deleted meanwhile: they are kept, under a tiers made
// again with their number, and from then on no entry is stored without its tiers.
TEST(Upgrade021, EntriesKeptUnderTheirTiersAndNoneStoredWithout) {
    TestDatabase db;
    fb::Connection& c = db.connection();
    c.executeScript("ALTER TABLE CREDIT DROP CONSTRAINT FK_CREDIT_TIERS;");
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 10, QDate(2024, 3, 1));
    db.addEntry(9999, "CREDIT", 123.45, QDate(2024, 3, 2), "FOURNISSEUR");
    db.addEntry(9999, "VERSEMENT", 20, QDate(2024, 3, 3), "FOURNISSEUR");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        runUpgrade(c, "021_entries_belong_to_a_tiers.sql");
        EXPECT_EQ(db.count("TIERS"), 2);
        EXPECT_EQ(db.count("TIERS", "NUM_CLIENT_AUTO = 9999 AND NOM_PRENOM = 'TIERS SUPPRIMÉ N° 9999' "
                                    "AND TYPE_TIERS = 'FOURNISSEUR' AND CLE_FAMILLE_TIERS = 0"),
                  1);
        EXPECT_EQ(db.count("CREDIT"), 3);
    }
    try {
        db.addEntry(5555, "CREDIT", 1, QDate(2024, 3, 4));
        ADD_FAILURE() << "an entry was stored for a tiers that does not exist";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.kind(), fb::Error::Kind::ForeignKey) << e.text().toStdString();
        EXPECT_EQ(e.name(), "FK_CREDIT_TIERS");
        EXPECT_TRUE(e.missingTarget());
    }
    EXPECT_EQ(db.count("CREDIT"), 3);
}

// An older database's entries post their tiers's event, so that the workstations showing it follow.
TEST(Upgrade022, EntriesPostTheirTiersEvent) {
    TestDatabase db;
    db.connection().executeScript("DROP TRIGGER CREDIT_CHANGED_AIUD;");
    for (int run = 1; run <= 2; ++run) {
        db.connection().executeScript(upgradeScript("022_entries_post_their_tiers_event.sql"));
        EXPECT_EQ(db.count("RDB$TRIGGERS",
                           "RDB$TRIGGER_NAME = 'CREDIT_CHANGED_AIUD' AND RDB$TRIGGER_INACTIVE = 0 "
                           "AND RDB$TRIGGER_SOURCE CONTAINING 'ENTRIES_OF_'"),
                  1);
    }
}

// An older database gets the workstation role and its rights; run again, the script grants nothing more.
TEST(Upgrade023, TheWorkstationRoleAndItsRights) {
    TestDatabase db;
    db.connection().executeScript("DROP ROLE LEDGER_WORKSTATION;");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        db.connection().executeScript(upgradeScript("023_workstation_role.sql"));
        EXPECT_EQ(db.count("RDB$ROLES", "RDB$ROLE_NAME = 'LEDGER_WORKSTATION'"), 1);
        const auto rights = [&](const char* object, const char* privilege) {
            return db.count("RDB$USER_PRIVILEGES",
                            QStringLiteral("RDB$USER = 'LEDGER_WORKSTATION' AND RDB$RELATION_NAME = '%1' "
                                           "AND RDB$PRIVILEGE = '%2'")
                                .arg(object, privilege));
        };
        EXPECT_EQ(rights("CREDIT_INS", "X"), 1);
        EXPECT_EQ(rights("ACTION_UTILISATEUR", "S"), 1);
        EXPECT_EQ(rights("ACTION_UTILISATEUR", "U"), 0);
        EXPECT_EQ(rights("ACTION_UTILISATEUR", "D"), 0);
        EXPECT_EQ(rights("ACTION_UTILISATEUR", "I"), 0);
    }
}

// The rights of the workstation role, and those of the triggers and procedures over the log, the users
// and the sequences, one text per right.
QStringList rights(fb::Connection& c) {
    QStringList out;
    for (const auto& row : c.query("SELECT TRIM(RDB$USER), RDB$USER_TYPE, TRIM(RDB$RELATION_NAME), "
                                   "TRIM(RDB$PRIVILEGE), TRIM(COALESCE(RDB$FIELD_NAME, '')) FROM RDB$USER_PRIVILEGES "
                                   "WHERE RDB$USER = 'LEDGER_WORKSTATION' OR RDB$RELATION_NAME STARTING WITH 'GEN_' "
                                   "OR RDB$RELATION_NAME IN ('ACTION_UTILISATEUR', 'UTILISATEUR', 'RELANCE')")
                             .values) {
        QStringList parts;
        for (const QVariant& v : row)
            parts << v.toString();
        out << parts.join('/');
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

// What one list has that the other has not, to read in a failure.
std::string differences(const QStringList& a, const QStringList& b) {
    QStringList only;
    for (const QString& x : a)
        if (!b.contains(x))
            only << "-" + x;
    for (const QString& x : b)
        if (!a.contains(x))
            only << "+" + x;
    return only.join(' ').toStdString();
}

// Run twice on books that have them, the upgrades change nothing; an older shop's database upgraded
// gets the very rights of a new one: the role without the sequences, the log procedure or the users'
// table, each trigger and procedure with the sequence it draws from.
TEST(Upgrade025To029, AnOlderDatabaseGetsTheRightsOfANewOneAndRunningThemAgainChangesNothing) {
    TestDatabase db;
    const QStringList made = rights(db.connection());
    EXPECT_TRUE(made.contains("LEDGER_WORKSTATION/13/ACTION_UTILISATEUR/S/"));
    EXPECT_TRUE(made.contains("CREDIT_BI/2/GEN_CREDIT/G/"));
    EXPECT_TRUE(made.contains("UTILISATEUR_PASSWORD_SET/5/UTILISATEUR/U/"));
    EXPECT_TRUE(made.contains("LEDGER_WORKSTATION/13/CREDIT/U/SOMME_CREDIT"));
    for (const QString& right : made) {
        EXPECT_FALSE(right.startsWith("LEDGER_WORKSTATION/13/GEN_")) << right.toStdString();
        for (const char* write : {"I", "U", "D"})
            EXPECT_FALSE(right.startsWith(QStringLiteral("LEDGER_WORKSTATION/13/UTILISATEUR/%1/").arg(write)))
                << right.toStdString();
        EXPECT_FALSE(right.startsWith("LEDGER_WORKSTATION/13/ACTION_UTILISATEUR_INS/")) << right.toStdString();
        EXPECT_NE(right, "LEDGER_WORKSTATION/13/CREDIT/U/") << "every column of an entry";
    }
    for (int run = 1; run <= 2; ++run)
        for (const char* name :
             {"025_log_rows_stamped_by_the_database.sql", "026_books_changes_logged_by_the_database.sql",
              "027_users_changed_through_their_procedures.sql", "028_company_header_changes_logged.sql",
              "029_workstation_rights_as_the_windows.sql", "040_tiers_import.sql"})
            runUpgrade(db.connection(), name);
    EXPECT_EQ(differences(made, rights(db.connection())), "");

    QTemporaryDir dir;
    fb::ConnectionSettings settings;
    settings.database = dir.filePath("OLD.ORL");
    older_ledger::create(settings);
    DataModule1 dm;
    dm.openDatabase(settings);
    bringDatabaseUpToDate(dm);
    // The earlier program's own sequences (GEN_*_ID) and their triggers are left as they are.
    QStringList upgraded;
    for (const QString& right : rights(dm.connection()))
        if (!right.section('/', 2, 2).endsWith("_ID"))
            upgraded << right;
    EXPECT_EQ(differences(made, upgraded), "");
    // Its passwords hashed by the upgrade are no new passwords in its log.
    EXPECT_EQ(dm.connection().query("SELECT COUNT(*) FROM ACTION_UTILISATEUR WHERE ACTION_UTILISATEUR = "
                                    "'Changer Mot de Passe'")
                  .values[0][0]
                  .toInt(),
              0);
}

// An older shop's database upgraded imports tiers as a new one does: the key trigger leaves the new
// tiers's number in the transaction, and the import's log row is written with its counts.
TEST(Upgrade040, AnUpgradedDatabaseGivesTheNewTiersNumberAndLogsTheImport) {
    QTemporaryDir dir;
    fb::ConnectionSettings settings;
    settings.database = dir.filePath("OLD.ORL");
    older_ledger::create(settings);
    DataModule1 dm;
    dm.openDatabase(settings);
    bringDatabaseUpToDate(dm);
    dm.setLedgerUser("ADMIN");
    fb::Connection& c = dm.connection();
    fb::Transaction transaction(c);
    dm.callProcedure("TIERS_INS", {QVariant(), "", "NOUVEAU", "", 0.0, QVariant(), QVariant(), QVariant(),
                                   "0", "CLIENT", QVariant(), "", "", 0});
    const int given =
        c.query("SELECT CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LAST_NUM_CLIENT_AUTO') AS INTEGER) "
                "FROM RDB$DATABASE")
            .values[0][0]
            .toInt();
    EXPECT_EQ(
        c.query("SELECT NOM_PRENOM FROM TIERS WHERE NUM_CLIENT_AUTO = ?", {given}).values[0][0].toString(),
        "NOUVEAU");
    dm.callProcedure("IMPORT_TIERS_LOG", {1, 1234.5});
    transaction.commit();
    EXPECT_EQ(
        c.query("SELECT NOM_CLIENT FROM ACTION_UTILISATEUR WHERE ACTION_UTILISATEUR = 'Importer des tiers'")
            .values[0][0]
            .toString(),
        "1 tiers, 1234,50");
}

// The reminders' table comes to a database in use with the rights of a new one; run again, the upgrade
// keeps the reminders made and changes no right.
TEST(Upgrade045, RemindersKeptAndRightsUnchangedWhenRunAgain) {
    TestDatabase db;
    const QStringList made = rights(db.connection());
    EXPECT_TRUE(made.contains("LEDGER_WORKSTATION/13/RELANCE/S/"));
    EXPECT_TRUE(made.contains("LEDGER_WORKSTATION/13/RELANCE_INS/X/"));
    for (const char* write : {"I", "U", "D"})
        EXPECT_FALSE(made.contains(QStringLiteral("LEDGER_WORKSTATION/13/RELANCE/%1/").arg(write)));
    EXPECT_TRUE(made.contains("RELANCE_BI/2/GEN_RELANCE/G/"));
    const int tiers = db.addTiers("ALI");
    db.connection().execute("EXECUTE PROCEDURE RELANCE_INS(?, 1, 'MANUEL', NULL)", {tiers});
    for (int run = 1; run <= 2; ++run)
        runUpgrade(db.connection(), "045_client_reminders.sql");
    EXPECT_EQ(db.count("RELANCE"), 1);
    EXPECT_EQ(differences(made, rights(db.connection())), "");
    EXPECT_EQ(db.connection()
                  .query("SELECT SEQUENCE_VALUE FROM LEDGER_SEQUENCE_VALUES WHERE SEQUENCE_NAME = 'GEN_RELANCE'")
                  .values.at(0)[0]
                  .toInt(),
              1);
}

// The late clients' procedure and its index come to a database in use, the procedure run by the
// workstations' role; run again, the upgrade changes no right.
TEST(Upgrade046, TheLateClientsProcedureForTheWorkstationsAndRunningAgainChangesNothing) {
    TestDatabase db;
    const QStringList made = rights(db.connection());
    EXPECT_TRUE(made.contains("LEDGER_WORKSTATION/13/RELANCE_CLIENTS/X/"));
    for (int run = 1; run <= 2; ++run)
        runUpgrade(db.connection(), "046_late_clients_read_by_the_database.sql");
    EXPECT_EQ(differences(made, rights(db.connection())), "");
    // A second index over a tiers's entries, with statistics fresher than the first one's, turns every
    // entry list's plan into a walk of the date index.
    EXPECT_EQ(db.count("RDB$INDEX_SEGMENTS S JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME",
                       "I.RDB$RELATION_NAME = 'CREDIT' AND S.RDB$FIELD_NAME = 'NUM_CLIENT_AUTO' "
                       "AND S.RDB$FIELD_POSITION = 0 AND I.RDB$FOREIGN_KEY IS NULL"),
              1);
}

// Each client's late figures come to a database in use, made from its entries, and the marks of the
// entries saved before leave none; run again, the upgrade makes them again and changes no right.
TEST(Upgrade051, EveryClientsLateFiguresMadeAndRunningAgainChangesNothing) {
    TestDatabase db;
    const QStringList made = rights(db.connection());
    EXPECT_TRUE(made.contains("LEDGER_WORKSTATION/13/CREDIT_LATE_FIGURES_FOLD/X/"));
    EXPECT_TRUE(made.contains("CREDIT_LATE_MARKS_AIUD/2/GEN_CREDIT_LATE_MARKS/G/"));
    EXPECT_FALSE(made.contains("LEDGER_WORKSTATION/13/CREDIT_LATE_FIGURES_REBUILD/X/"));
    for (const char* write : {"I", "U", "D"})
        EXPECT_FALSE(
            made.contains(QStringLiteral("LEDGER_WORKSTATION/13/CREDIT_LATE_FIGURES/%1/").arg(write)));
    const int ali = db.addTiers("ALI");
    db.addEntry(ali, "CREDIT", 100, QDate(2026, 3, 1));
    db.addEntry(ali, "CREDIT", 50, QDate(2026, 5, 1));
    db.addEntry(ali, "VERSEMENT", 70, QDate(2026, 6, 1));
    db.addEntry(db.addTiers("OMAR"), "CREDIT", 20, QDate(2026, 7, 1));
    // As a database of the program before them: the entries, no figures, no marks.
    db.load("DELETE FROM CREDIT_LATE_MARKS");
    db.load("DELETE FROM CREDIT_LATE_FIGURES");
    for (int run = 1; run <= 2; ++run) {
        runUpgrade(db.connection(), "051_late_figures_kept_per_client.sql");
        EXPECT_EQ(db.count("CREDIT_LATE_MARKS"), 0);
        EXPECT_EQ(db.count("CREDIT_LATE_FIGURES"), 2);
        EXPECT_EQ(
            one(db.connection(),
                QStringLiteral("SELECT SOLDE, DATE_CREDIT_ANCIEN, DATE_DERNIER_VERSEMENT, DERNIER_VERSEMENT, "
                               "DATE_DERNIERE_ECRITURE FROM CREDIT_LATE_FIGURES WHERE NUM_CLIENT_AUTO = %1")
                    .arg(ali)),
            (QVector<QVariant>{80.0, QDate(2026, 3, 1), QDate(2026, 6, 1), 70.0, QDate(2026, 6, 1)}));
    }
    EXPECT_EQ(differences(made, rights(db.connection())), "");
}

} // namespace

namespace {

// The kept sums' fold finds the folded row of a group by the tiers alone: PENDING and the span are no
// keys there, so the fold's time does not grow with every folded row of the books. Its sums stay right
// and a second run of the upgrade changes nothing.
TEST(Upgrade052, TheFoldFindsItsRowByTheTiersAndItsSumsStayRight) {
    TestDatabase db;
    fb::Connection& c = db.connection();
    const QStringList made = rights(c);
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100.5, QDate(2024, 3, 1));
    c.execute("EXECUTE PROCEDURE CREDIT_SUMS_FOLD");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        runUpgrade(c, "052_kept_sums_fold_finds_its_row_by_the_tiers.sql");
        EXPECT_EQ(db.count("RDB$PROCEDURES", "RDB$PROCEDURE_NAME = 'CREDIT_SUMS_FOLD' "
                                             "AND RDB$PROCEDURE_SOURCE CONTAINING 'PENDING + 0 IS NULL'"),
                  1);
        db.addEntry(tiers, "VERSEMENT", 40, QDate(2024, 3, 20));
        c.execute("EXECUTE PROCEDURE CREDIT_SUMS_FOLD");
        // Each payment went into the month's and the year's folded rows of the credit.
        const auto month =
            one(c, "SELECT COUNT(*), SUM(SUM_C), SUM(SUM_V) FROM CREDIT_SUMS "
                   "WHERE SPAN_MONTHS = 1 AND PENDING IS NULL");
        EXPECT_EQ(month[0].toInt(), 1);
        EXPECT_DOUBLE_EQ(month[1].toDouble(), 100.5);
        EXPECT_DOUBLE_EQ(month[2].toDouble(), 40.0 * run);
        EXPECT_EQ(db.count("CREDIT_SUMS", "PENDING = 1"), 0);
        EXPECT_EQ(db.count("CREDIT_SUMS", "SPAN_MONTHS = 12"), 1);
    }
    EXPECT_EQ(differences(made, rights(c)), "");
}

} // namespace
