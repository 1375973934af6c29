/*
 * Drives upgradeSchema, largely with small scripts written here, on a live database and checks
 * which upgrades run, in which order, and what remains after a failure. The fixture numbers its
 * upgrades above the program's own version, so they are pending on a new database. Results are
 * read back through recordedSchemaVersion and the scratch table UPG_T.
 */
#include "db/schema_upgrade.h"
#include "platform/firebird/fb_connection.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// The number is padded to three digits: 7 gives "007_test.sql". The empty last field means no
// program step.
SchemaUpgrade upgrade(int number, const QString& script) {
    return {number, QStringLiteral("%1_test.sql").arg(number, 3, 10, QChar('0')), script, {}};
}

bool tableExists(fb::Connection& c, const QString& table) {
    return !c.query(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {table})
                .values.empty();
}

// Upgrades numbered after this program's own, as later versions of it will add them.
struct Upgrades : ::testing::Test {
    // Must stay declared before c: members are built in this order, and c is taken from db.
    TestDatabase db;
    fb::Connection& c = db.connection();
    const int base = programSchemaVersion();
};

TEST(SchemaVersion, ANewDatabaseRecordsTheHighestUpgradeOfTheProgram) {
    TestDatabase db;
    const std::vector<SchemaUpgrade> builtIn = builtInUpgrades();
    ASSERT_FALSE(builtIn.empty());
    EXPECT_EQ(builtIn.front().number, 1);
    EXPECT_EQ(programSchemaVersion(), builtIn.back().number);
    EXPECT_EQ(recordedSchemaVersion(db.connection()), programSchemaVersion());
    // Nothing to do on it.
    EXPECT_TRUE(upgradeSchema(db.connection(), builtIn).empty());
}

// COMMIT; parts schema from data in each script, as Firebird lets data statements use a new table
// or column only once its creation is committed. SET TERM lets the procedure body keep its own
// semicolons.
TEST_F(Upgrades, PendingOnesRunInNumberOrderWithGapsAndTheirDataAfterTheSchema) {
    // Given out of order, with a gap: the table of the first one is filled by the second one.
    const std::vector<SchemaUpgrade> upgrades = {
        upgrade(base + 12, QStringLiteral("ALTER TABLE UPG_T ADD B INTEGER;\nCOMMIT;\n"
                                          "UPDATE UPG_T SET B = A * 10;\n")),
        upgrade(base + 1, QStringLiteral("-- a table and its first row\nCREATE TABLE UPG_T (A INTEGER);\n"
                                         "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE UPG_P AS BEGIN "
                                         "INSERT INTO UPG_T (A) VALUES (7); END^\nSET TERM ; ^\n"
                                         "COMMIT;\nEXECUTE PROCEDURE UPG_P;\n")),
    };
    // Each call is packed into one number, done * 10 + total. Two upgrades give 0 of 2 and 1 of 2,
    // hence 2 and 12, with no call for 2 of 2.
    std::vector<int> progress;
    const std::vector<SchemaUpgrade> applied =
        upgradeSchema(c, upgrades, [&](int done, int total) { progress.push_back(done * 10 + total); });
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].number, base + 1);
    EXPECT_EQ(applied[1].number, base + 12);
    EXPECT_EQ(progress, (std::vector<int>{2, 12}));
    EXPECT_EQ(recordedSchemaVersion(c), base + 12);
    const fb::Rows rows = c.query(QStringLiteral("SELECT A, B FROM UPG_T"));
    ASSERT_EQ(rows.values.size(), 1u);
    // 70 is 7 * 10: the row of the first upgrade was there when the second ran its UPDATE.
    EXPECT_EQ(rows.values[0][1].toInt(), 70);
    // Once applied, they are not applied again.
    EXPECT_TRUE(upgradeSchema(c, upgrades).empty());
    EXPECT_EQ(db.count(QStringLiteral("UPG_T")), 1);
}

TEST_F(Upgrades, ADatabaseNewerThanTheProgramIsRefusedAndLeftAsItIs) {
    recordSchemaVersion(c, base + 40);
    try {
        upgradeSchema(c, {upgrade(base + 5, QStringLiteral("CREATE TABLE UPG_T (A INTEGER);"))});
        FAIL() << "a newer database was taken";
    } catch (const DatabaseTooNew& e) {
        EXPECT_EQ(e.databaseVersion(), base + 40);
        // The program's version in the error is the highest number in the list passed in, not
        // programSchemaVersion().
        EXPECT_EQ(e.programVersion(), base + 5);
    }
    EXPECT_FALSE(tableExists(c, QStringLiteral("UPG_T")));
    EXPECT_EQ(recordedSchemaVersion(c), base + 40);
}

TEST_F(Upgrades, AFailingSchemaStatementLeavesTheSchemaOfEveryPendingUpgradeAsItWas) {
    const std::vector<SchemaUpgrade> upgrades = {
        upgrade(base + 1, QStringLiteral("CREATE TABLE UPG_T (A INTEGER);")),
        upgrade(base + 2, QStringLiteral("CREATE INDEX UPG_IX ON NO_SUCH_TABLE (A);")),
    };
    try {
        upgradeSchema(c, upgrades);
        FAIL() << "the upgrade went through";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains(upgrades[1].name)) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("UPG_IX"))) << e.text().toStdString();
    }
    // The first upgrade's script was valid, yet its table is not there either: one bad schema
    // statement undoes the pending schema changes together.
    EXPECT_FALSE(tableExists(c, QStringLiteral("UPG_T")));
    EXPECT_EQ(recordedSchemaVersion(c), base);
}

TEST_F(Upgrades, AFailingDataStepRecordsNoVersionAndTheNextStartRunsItAgain) {
    // The table outlives a failed data step, so the script has to bear a second run and creates
    // UPG_T only if it is absent. EXECUTE STATEMENT is needed because a PSQL block cannot hold
    // CREATE TABLE directly.
    const QString schema = QStringLiteral(
        "SET TERM ^ ;\nEXECUTE BLOCK AS BEGIN IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE "
        "RDB$RELATION_NAME = 'UPG_T')) THEN EXECUTE STATEMENT 'CREATE TABLE UPG_T (A INTEGER NOT NULL)'; "
        "END^\n"
        "SET TERM ; ^\nCOMMIT;\nINSERT INTO UPG_T (A) VALUES (1);\n");
    std::vector<SchemaUpgrade> upgrades = {
        upgrade(base + 1, schema + QStringLiteral("INSERT INTO UPG_T (A) VALUES (NULL);\n"))};
    EXPECT_THROW(upgradeSchema(c, upgrades), fb::Error);
    EXPECT_EQ(recordedSchemaVersion(c), base);
    EXPECT_EQ(db.count(QStringLiteral("UPG_T")), 0); // the first row went with the failed step

    // A program step failing has the same effect.
    upgrades[0].script = schema;
    // The script alone would now succeed; the count of 0 below shows that a throwing step leaves
    // no row of the script behind.
    upgrades[0].programStep = [](fb::Connection&) { throw fb::Error(QStringLiteral("no memory")); };
    EXPECT_THROW(upgradeSchema(c, upgrades), fb::Error);
    EXPECT_EQ(db.count(QStringLiteral("UPG_T")), 0);

    upgrades[0].programStep = {};
    ASSERT_EQ(upgradeSchema(c, upgrades).size(), 1u);
    EXPECT_EQ(recordedSchemaVersion(c), base + 1);
    EXPECT_EQ(db.count(QStringLiteral("UPG_T")), 1);
}

} // namespace
