/*
 * Puts the database back to a state without the deletion objects and the history index, runs
 * upgrade scripts 010 and 011 over it twice, then uses what they created. The system tables show
 * that the objects exist. Deleting a user and reading one day of history show that they work.
 */
#include "platform/dataset.h"
#include "tests/support/test_database.h"
#include "users/history.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The path starts from this source file, so the working directory of the test run does not matter.
// A file that cannot be opened fails the test but does not stop it: the caller then gets an empty
// text.
QString upgradeScript(const char* name) {
    const QString file = QFileInfo(QStringLiteral(__FILE__))
                             .dir()
                             .filePath(QStringLiteral("../../db/upgrades/%1").arg(QString::fromLatin1(name)));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return QString::fromUtf8(f.readAll());
}

bool exists(TestDatabase& db, const QString& sql, const QString& name) {
    return !db.connection().query(sql, {name}).values.empty();
}

// A database in use before user deletion and the latest-day-first index: the scripts bring both, and
// running them again changes nothing.
TEST(UpgradeScripts, UserDeletionAndTheHistoryIndexComeToAnOlderDatabaseAndCanRunTwice) {
    TestDatabase db;
    fb::Connection& c = db.connection();
    c.executeScript(
        "DROP TRIGGER UTILISATEUR_GUARD_BUD;\nDROP PROCEDURE UTILISATEUR_DEL;\nDROP EXCEPTION USER_PROTECTED;\nDROP INDEX IX_ACTION_DATE_DESC;");
    const QString procedure = "SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?";
    const QString index = "SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?";
    ASSERT_FALSE(exists(db, procedure, "UTILISATEUR_DEL"));
    ASSERT_FALSE(exists(db, index, "IX_ACTION_DATE_DESC"));

    // The second pass meets the objects the first one made, so a script that cannot cope with them
    // throws here.
    for (int run = 0; run < 2; ++run) {
        c.executeScript(upgradeScript("010_user_deletion.sql"));
        c.executeScript(upgradeScript("011_action_log_latest_day_first.sql"));
    }
    EXPECT_TRUE(exists(db, procedure, "UTILISATEUR_DEL"));
    EXPECT_TRUE(exists(db, index, "IX_ACTION_DATE_DESC"));

    c.execute("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES ('CAISSIER', 'x')");
    const int cashier =
        c.query("SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = 'CAISSIER'").values.at(0)[0].toInt();
    const int admin =
        c.query("SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = 'ADMIN'").values.at(0)[0].toInt();
    // Two users exist at this point: the cashier goes, ADMIN's deletion throws, and one row is
    // left.
    db.dm().callProcedure("UTILISATEUR_DEL", {cashier});
    EXPECT_THROW(db.dm().callProcedure("UTILISATEUR_DEL", {admin}), fb::Error);
    EXPECT_EQ(db.count("UTILISATEUR"), 1);
    EXPECT_EQ(db.count("UTILISATEUR", "NOM_USER = 'ADMIN'"), 1);

    // The history reads through the index the script made.
    auto list = history::makeList(db.dm());
    EXPECT_NO_THROW(history::showPeriod(*list, QDate::currentDate(), QDate::currentDate()));
}

} // namespace
