// Client-library mode as the README sets a shop up: the workstation connects as the ledger's own
// Firebird user with its role, which may not back the database up; the day's archive is read in one
// snapshot with that user's rights and written here by the embedded engine.
#include "data/archive.h"
#include "data/data_module.h"
#include "db/database_creator.h"
#include "tests/support/server_ledger.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 12, 31);

const QStringList kTables = {"TIERS",
                             "CREDIT",
                             "ACTION_UTILISATEUR",
                             "UTILISATEUR",
                             "CREDIT_SUMS",
                             "CREDIT_TIERS_SUMS",
                             "CREDIT_TOTALS",
                             "OPTION_KORVAL",
                             "ENTETE_ENTREPRISE",
                             "LEDGER_SCHEMA_VERSION"};
const QStringList kSequences = {"GEN_TIERS", "GEN_CREDIT", "GEN_ACTION_UTILISATEUR", "GEN_UTILISATEUR",
                                "GEN_CREDIT_SUMS"};

fb::ConnectionSettings local(const QString& file) {
    fb::ConnectionSettings s;
    s.database = file;
    return s;
}

// Every row of the tables, in key order: what an archive must hold exactly.
std::map<QString, std::vector<QVector<QVariant>>> rowsOf(fb::Connection& c) {
    std::map<QString, std::vector<QVector<QVariant>>> rows;
    for (const QString& table : kTables)
        rows[table] = c.query("SELECT * FROM " + table + " ORDER BY 1").values;
    return rows;
}

std::map<QString, qint64> sequencesOf(fb::Connection& c) {
    std::map<QString, qint64> values;
    for (const QString& sequence : kSequences)
        values[sequence] =
            c.query("SELECT GEN_ID(" + sequence + ", 0) FROM RDB$DATABASE").values[0][0].toLongLong();
    return values;
}

void expectSameRows(const std::map<QString, std::vector<QVector<QVariant>>>& expected,
                    const std::map<QString, std::vector<QVector<QVariant>>>& held) {
    for (const auto& [table, rows] : expected) {
        ASSERT_EQ(held.at(table).size(), rows.size()) << table.toStdString();
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(held.at(table)[r], rows[r]) << table.toStdString() << " row " << r;
    }
}

class ServerArchive : public ::testing::Test {
protected:
    void SetUp() override {
        server = ServerLedger::start();
        if (!server)
            GTEST_SKIP() << "no Firebird server started by the test command";
        fb::Connection& admin = server->admin();
        tiers = admin
                    .execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CHOIX_DATE_LIMITE) "
                             "VALUES ('علي', 'CLIENT', '0') RETURNING NUM_CLIENT_AUTO")
                    .value(0)
                    .toInt();
        admin.execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CHOIX_DATE_LIMITE) "
                      "VALUES ('SARL NOUR', 'FOURNISSEUR', '0')");
        for (int i = 0; i < 40; ++i)
            admin.execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, "
                          "TYPE_VERSEMENT, TYPE_TIERS, REMARQUE) VALUES (?, ?, ?, ?, ?, 'CLIENT', 'ملاحظة')",
                          {tiers, i % 4 ? 100.5 + i : 0.0, i % 4 ? 0.0 : 30.25,
                           QDate(2024, 1 + i % 12, 1 + i % 28), i % 4 ? "CREDIT" : "VERSEMENT"});
        // The last entry deleted: the entries' sequence stands above the highest key.
        admin.execute("DELETE FROM CREDIT WHERE NUM_CREDIT_AUTO = (SELECT MAX(NUM_CREDIT_AUTO) FROM CREDIT)");
        admin.execute("EXECUTE PROCEDURE CREDIT_SUMS_FOLD");
        workstation = server->workstationFolder("workstation");
    }

    archive::Request request(const QDate& day = kDay) {
        return {server->workstation(), workstation, day, ledgerSchemaScript()};
    }

    std::unique_ptr<ServerLedger> server;
    int tiers = 0;
    QString workstation;
};

TEST_F(ServerArchive, HoldsTheSnapshotRowForRowWhileAnotherWorkstationSavesAndRestores) {
    fb::Connection& admin = server->admin();
    const auto before = rowsOf(admin);
    const auto sequencesBefore = sequencesOf(admin);
    ASSERT_EQ(before.at("CREDIT").size(), 39u);
    ASSERT_GT(before.at("ACTION_UTILISATEUR").size(), 39u); // the trigger's rows
    ASSERT_FALSE(before.at("CREDIT_SUMS").empty());

    // Another workstation saves an entry once the archive has begun.
    fb::Connection other;
    other.open(server->workstation());
    bool saved = false;
    const archive::Result result = archive::make(request(), [&](int) {
        if (std::exchange(saved, true))
            return;
        other.execute("EXECUTE PROCEDURE CREDIT_INS(NULL, ?, 77, ?, '', NULL, 'ADMIN', ?, 0, 'CREDIT', "
                      "'CLIENT', NULL, 0, NULL, '', '', '')",
                      {tiers, QDate(2024, 12, 31), QTime(9, 0)});
    });
    ASSERT_TRUE(saved);
    EXPECT_FALSE(result.alreadyThere);
    EXPECT_EQ(result.entries, 39);
    EXPECT_EQ(result.file, workstation + "ARCHIVE_KORVAL/KORVAL2024.12.31");
    EXPECT_EQ(QDir(workstation + "ARCHIVE_KORVAL").entryList(QDir::Files), QStringList{"KORVAL2024.12.31"});
    // The save is kept in the books, with its log row, and is not in the archive.
    EXPECT_EQ(admin.query("SELECT COUNT(*) FROM CREDIT").values[0][0].toInt(), 40);
    EXPECT_EQ(admin.query("SELECT COUNT(*) FROM ACTION_UTILISATEUR").values[0][0].toInt(),
              int(before.at("ACTION_UTILISATEUR").size()) + 1);

    {
        fb::Connection archived;
        archived.open(local(result.file));
        // Exactly the snapshot's rows: no log row of the archive's own triggers, the kept sums as they were.
        expectSameRows(before, rowsOf(archived));
        EXPECT_EQ(sequencesOf(archived), sequencesBefore);
        // Made whole again: triggers and indexes on, writes waiting for the disk.
        EXPECT_EQ(archived
                      .query("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                             "AND RDB$TRIGGER_INACTIVE = 1")
                      .values[0][0]
                      .toInt(),
                  0);
        EXPECT_EQ(archived.query("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1")
                      .values[0][0]
                      .toInt(),
                  0);
        EXPECT_EQ(archived.query("SELECT MON$FORCED_WRITES FROM MON$DATABASE").values[0][0].toInt(), 1);
    }

    // The restore command makes a working folder of it; the books go on from where they stood.
    const QString restored = server->folder() + "restored/";
    restoreWorkingFolder(result.file, restored, test_passwords::kDeletion);
    fb::Connection books;
    books.open(local(restored + "data/KORVAL.ORL"));
    expectSameRows(before, rowsOf(books));
    EXPECT_EQ(books.query("SELECT SUM(SOMME_CREDIT), SUM(SOMME_VSERMENT) FROM CREDIT").values[0],
              admin.query("SELECT SUM(SOMME_CREDIT) - 77, SUM(SOMME_VSERMENT) FROM CREDIT").values[0]);
    const int key = books
                        .execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, "
                                 "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, 5, 0, 'CREDIT', 'CLIENT') "
                                 "RETURNING NUM_CREDIT_AUTO",
                                 {tiers})
                        .value(0)
                        .toInt();
    EXPECT_EQ(key, sequencesBefore.at("GEN_CREDIT") + 1);
    EXPECT_EQ(books.query("SELECT COUNT(*) FROM ACTION_UTILISATEUR").values[0][0].toInt(),
              int(before.at("ACTION_UTILISATEUR").size()) + 1)
        << "the log trigger works again in the restored books";
}

// A server database without the procedure that tells where the sequences stand, whose role cannot
// read GEN_CREDIT either: the archive's sequence then starts above the highest key, so that the restored
// books never give a key twice.
TEST_F(ServerArchive, ASequenceTheRoleCannotReadStandsAtTheHighestKey) {
    fb::Connection& admin = server->admin();
    admin.executeScript("DROP PROCEDURE LEDGER_SEQUENCE_VALUES;");
    const auto sequencesBefore = sequencesOf(admin);
    const qint64 highest = admin.query("SELECT MAX(NUM_CREDIT_AUTO) FROM CREDIT").values[0][0].toLongLong();
    ASSERT_LT(highest, sequencesBefore.at("GEN_CREDIT"));
    const archive::Result result = archive::make(request(), [](int) {});
    fb::Connection archived;
    archived.open(local(result.file));
    auto expected = sequencesBefore;
    expected["GEN_CREDIT"] = highest;
    EXPECT_EQ(sequencesOf(archived), expected);
}

TEST_F(ServerArchive, RefusedWithoutAnEmbeddedEngineOrWithTheWrongPasswordAndLeavesNothing) {
    archive::Request noEngine = request();
    noEngine.embeddedEngine = server->folder() + "no-engine/plugins/libEngine12.so";
    try {
        archive::make(noEngine, [](int) {});
        ADD_FAILURE() << "archived without an engine";
    } catch (const archive::Error& e) {
        EXPECT_EQ(int(e.failure()), int(archive::Failure::NoEmbeddedEngine));
        EXPECT_TRUE(e.detail().contains("no-engine")) << e.detail().toStdString();
    }
    archive::Request wrong = request();
    wrong.database.password = "wrong";
    try {
        archive::make(wrong, [](int) {});
        ADD_FAILURE() << "archived with a wrong password";
    } catch (const archive::Error& e) {
        EXPECT_EQ(int(e.failure()), int(archive::Failure::Engine));
        EXPECT_TRUE(e.detail().contains("password")) << e.detail().toStdString();
    }
    EXPECT_TRUE(QDir(workstation + "ARCHIVE_KORVAL").entryList(QDir::Files).isEmpty());
}

} // namespace
