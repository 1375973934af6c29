/*
 * Stores options as key and value rows of OPTION_KORVAL through writeString and reads them back
 * with ReadString. A missing key, a NULL and an empty value all read as an empty string.
 */
#include "data/options.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, MissingKeyReadsEmptyAndCreatesNoRow) {
    TestDatabase db;
    EXPECT_EQ(ReadString(db.dm(), "interface"), "");
    EXPECT_EQ(db.count("OPTION_KORVAL"), 0);
}

TEST(Options, WriteInsertsThenReplacesOneRow) {
    TestDatabase db;
    writeString(db.dm(), "interface", "Francais");
    EXPECT_EQ(ReadString(db.dm(), "interface"), "Francais");
    writeString(db.dm(), "interface", "Arabic");
    EXPECT_EQ(ReadString(db.dm(), "interface"), "Arabic");
    EXPECT_EQ(db.count("OPTION_KORVAL", "OPTI = 'interface'"), 1);
    // Committed at once: another connection sees it.
    fb::Connection other;
    // Closed before the file is opened directly, so the new connection sees only what was
    // committed to it.
    db.dm().connection().close();
    other.open({db.databaseFile()});
    EXPECT_EQ(other.query("SELECT PARAM FROM OPTION_KORVAL WHERE OPTI = 'interface'").values[0][0].toString(),
              "Arabic");
}

TEST(Options, KeysAreComparedExactlyAndEmptyOrNullValuesReadEmpty) {
    TestDatabase db;
    writeString(db.dm(), "interface", "Francais");
    // Neither case nor a trailing space is overlooked, though an SQL comparison would by itself
    // ignore the space.
    EXPECT_EQ(ReadString(db.dm(), "Interface"), "");
    EXPECT_EQ(ReadString(db.dm(), "interface "), "");
    writeString(db.dm(), "interface_ecreture", "");
    EXPECT_EQ(ReadString(db.dm(), "interface_ecreture"), "");
    db.connection().execute("INSERT INTO OPTION_KORVAL (OPTI, PARAM) VALUES ('nul', NULL)");
    // The row was inserted by plain SQL, behind the table already open, so the table is read again
    // before the lookup.
    db.dm().OPTION_KORVAL().refresh();
    EXPECT_EQ(ReadString(db.dm(), "nul"), "");
}

TEST(Options, ReadableRightAfterStartUp) {
    TestDatabase db;
    writeString(db.dm(), "interface", "Francais");
    DataModule1 restarted;
    // Closed before the second module opens the same database, as when the program is started
    // again.
    db.dm().connection().close();
    restarted.DataModuleCreate(db.workingFolder());
    EXPECT_TRUE(restarted.OPTION_KORVAL().isOpen());
    EXPECT_EQ(ReadString(restarted, "interface"), "Francais");
}

} // namespace
