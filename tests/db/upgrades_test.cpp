#include "platform/firebird/fb_error.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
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

} // namespace
