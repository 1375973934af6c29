/*
 * Opens the program's database through DataModule1 and checks which database is reached, what is
 * said when none can be, and how the passwords around it are stored. A client-library file in the
 * working folder switches DataModule1 from the local data/KORVAL.ORL to the database named on the
 * first line of Ch.txt, so the tests prepare a folder with writeFile and links before they call
 * DataModuleCreate. Further tests cover reading rows, the settings file and the hashing of user
 * passwords. The test against a server is skipped when the test command started none.
 */
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/options.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "db/upgrade_steps.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file is closed when f goes, so the content is on disk for the next step. A failed ASSERT
// leaves only this function and not the test that called it.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The library's place on 64-bit Intel Debian-like systems. Tests that link to it need it installed
// there.
QString systemClientLibrary() {
    return QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
}

// The folder gets no client-library file, so the Ch.txt written here, which names a database that
// does not exist, must have no effect.
TEST(Connection, LocalFileModeOpensDataKorvalWhateverChTxtSays) {
    TestDatabase db;
    writeFile(db.workingFolder() + "Ch.txt", "elsewhere:/nothing.fdb\n");
    DataModule1 dm;
    dm.DataModuleCreate(db.workingFolder());
    EXPECT_TRUE(dm.isConnected());
    EXPECT_EQ(dm.connection().settings().database, db.workingFolder() + "data/KORVAL.ORL");
    EXPECT_TRUE(dm.OPTION_KORVAL().isOpen());
    // Paths are built by plain concatenation, as with "Ch.txt" above, so a working folder without
    // its final separator would give wrong names.
    EXPECT_TRUE(db.workingFolder().endsWith(QDir::separator()));
    EXPECT_TRUE(currentWorkingFolder().endsWith(QDir::separator()));
}

// A value equal to the one of the row before is shared with it; every other value is read anew.
TEST(Connection, ValuesRepeatedFromRowToRowAreReadAsTheyStand) {
    TestDatabase db;
    // Each column walks through the cases where sharing could go wrong. T goes AB, AB, BA, NULL,
    // '', '', ABC: a repeat, a change of the same length, a NULL after a value, an empty text
    // after a NULL, and a longer text. D and X repeat a value, go to NULL and come back. N differs
    // in every row and fixes the order, which UNION ALL alone does not promise.
    const fb::Rows rows = db.connection().query(
        QStringLiteral("SELECT N, T, D, X FROM ("
                       "SELECT 1 AS N, CAST('AB' AS VARCHAR(5)) AS T, DATE '2026-01-01' AS D, "
                       "CAST(1.5 AS DOUBLE PRECISION) AS X FROM RDB$DATABASE "
                       "UNION ALL SELECT 2, 'AB', DATE '2026-01-01', 1.5 FROM RDB$DATABASE "
                       "UNION ALL SELECT 3, 'BA', DATE '2026-01-01', NULL FROM RDB$DATABASE "
                       "UNION ALL SELECT 4, NULL, DATE '2026-01-02', NULL FROM RDB$DATABASE "
                       "UNION ALL SELECT 5, '', NULL, 2.5 FROM RDB$DATABASE "
                       "UNION ALL SELECT 6, '', NULL, 2.5 FROM RDB$DATABASE "
                       "UNION ALL SELECT 7, 'ABC', DATE '2026-01-02', 0 FROM RDB$DATABASE) ORDER BY N"));
    const QVariant null;
    // QString("") is empty but not null, so the empty text of row 5 must be told apart from the
    // NULL of row 4. The last number is written 0.0 because the column is a double.
    const std::vector<std::vector<QVariant>> expected{{1, QStringLiteral("AB"), QDate(2026, 1, 1), 1.5},
                                                      {2, QStringLiteral("AB"), QDate(2026, 1, 1), 1.5},
                                                      {3, QStringLiteral("BA"), QDate(2026, 1, 1), null},
                                                      {4, null, QDate(2026, 1, 2), null},
                                                      {5, QString(""), null, 2.5},
                                                      {6, QString(""), null, 2.5},
                                                      {7, QStringLiteral("ABC"), QDate(2026, 1, 2), 0.0}};
    // Fatal, since the loops below index rows.values by the expected size.
    ASSERT_EQ(rows.values.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < expected[r].size(); ++c) {
            const QVariant& got = rows.values[r][int(c)];
            // Whether a value is null is compared on its own first, as an empty text and a NULL
            // could otherwise pass for the same. The values are compared only when one is
            // expected.
            EXPECT_EQ(got.isNull(), expected[r][c].isNull()) << "row " << r + 1 << " column " << c;
            if (!expected[r][c].isNull()) {
                EXPECT_EQ(got, expected[r][c]) << "row " << r + 1 << " column " << c;
            }
        }
}

struct FailureCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores only.
    const char* name;
    bool clientLibrary;    // put the client-library file in the working folder
    bool libraryIsGarbage; // ... as a file that is no library
    const char* chTxt;     // nullptr: no Ch.txt
    bool removeDatabase;
    const char* expected; // part of the error text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own and exists only to carry the parameter.
class ConnectionFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConnectionFailure, ReportsItsOwnTextAndStaysClosed) {
    const FailureCase& c = GetParam();
    TestDatabase db;
    const QString folder = db.workingFolder();
    // The fixture's own connection is closed first, so the module under test is the only one to
    // open the database.
    db.dm().connection().close();
    if (c.clientLibrary) {
        if (c.libraryIsGarbage) {
            // The file's presence alone selects client-library mode, and its content makes the
            // loading fail afterwards.
            writeFile(folder + clientLibraryFileName(), "not a library");
        } else {
            ASSERT_TRUE(QFile::link(systemClientLibrary(), folder + clientLibraryFileName()));
        }
    }
    // Tests the pointer, not the text: nullptr writes no file, while "" writes an empty one.
    // MissingChTxt and EmptyChTxt differ only in this.
    if (c.chTxt)
        writeFile(folder + "Ch.txt", c.chTxt);
    if (c.removeDatabase) {
        ASSERT_TRUE(QFile::remove(db.databaseFile()));
    }
    DataModule1 dm;
    try {
        dm.DataModuleCreate(folder);
        // Returns from the test at once. The checks after the catch are for a module whose opening
        // failed.
        FAIL() << "the connection opened";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
    }
    EXPECT_FALSE(dm.isConnected());
    EXPECT_FALSE(dm.OPTION_KORVAL().isOpen());
    // What needs the database fails in turn with its own text, without a crash.
    EXPECT_THROW(ReadString(dm, "interface"), fb::Error);
}

// MissingDatabaseFile is the one local case: no library, database removed. In WrongDatabaseName
// the library loads and Ch.txt can be read, so the error comes from opening the path.
// LibraryThatCannotLoad gets a filled Ch.txt, so that the library is the only thing wrong and its
// message cannot be confused with the one about Ch.txt.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionFailure,
    ::testing::Values(FailureCase{"MissingDatabaseFile", false, false, nullptr, true, "I/O error"},
                      FailureCase{"MissingChTxt", true, false, nullptr, false, "Ch.txt"},
                      FailureCase{"EmptyChTxt", true, false, "", false, "Ch.txt"},
                      FailureCase{"WrongDatabaseName", true, false, "/no/such/folder/base.fdb\n", false,
                                  "I/O error"},
                      FailureCase{"LibraryThatCannotLoad", true, true, "x.fdb\n", false, "Cannot load"}),
    [](const auto& info) { return std::string(info.param.name); });

// Client-library mode against the tests' own Firebird server that the test command starts.
TEST(Connection, ClientLibraryModeUsesTheFirstLineOfChTxtOnTheServer) {
    const std::optional<TestServer> started = testServer();
    if (!started)
        GTEST_SKIP() << "no Firebird server started by the test command";
    const QString password = started->password;
    const QString server = started->address;
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    const QString serverFolder = folder + "server";
    QDir().mkpath(serverFolder);
    const QString file = serverFolder + "/KORVAL.ORL";
    createLedgerDatabase(file, test_passwords::kAdmin);

    ASSERT_TRUE(QFile::link(systemClientLibrary(), folder + clientLibraryFileName()));
    // The second line must be ignored. If the whole file were taken as the name, the database
    // would not be found.
    writeFile(folder + "Ch.txt", (server + ":" + file + "\nsecond line that is not a database\n").toUtf8());
    InstallationSettings settings;
    settings.databasePassword = password;
    DataModule1 dm;
    // The settings must be given before DataModuleCreate, which opens the connection with the
    // password they hold.
    dm.setSettings(settings);
    dm.DataModuleCreate(folder);
    ASSERT_TRUE(dm.isConnected());
    EXPECT_EQ(dm.connection().settings().database, server + ":" + file);
    EXPECT_EQ(dm.connection().settings().clientLibrary, folder + clientLibraryFileName());
    writeString(dm, "interface", "Francais");
    EXPECT_EQ(ReadString(dm, "interface"), "Francais");
    // Firebird leaves this column NULL for an embedded attachment, so TCPv4 shows that the work
    // really goes through the server. CURRENT_CONNECTION picks out this connection's own row.
    const fb::Rows remote = dm.connection().query("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                                  "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    EXPECT_EQ(remote.values[0][0].toString(), "TCPv4");

    // A wrong password is refused with the server's own text.
    DataModule1 refused;
    settings.databasePassword = "wrong";
    refused.setSettings(settings);
    try {
        refused.DataModuleCreate(folder);
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("password")) << e.text().toStdString();
    }
    EXPECT_FALSE(refused.isConnected());
}

// Saves a settings file, looks at its mode and its raw bytes, then loads it again. A second save
// with a user and password follows the same way round.
TEST(InstallationSettings, FileIsOwnerOnlyAndKeepsTheDeletionPasswordAsAHash) {
    QTemporaryDir dir;
    const QString file = InstallationSettings::fileFor(withTrailingSeparator(dir.path()));
    InstallationSettings s;
    s.deletionPasswordHash = password_hash::hash("1234");
    s.remoteSupportCommand = "/opt/support/bin/helper";
    s.save(file);
    struct stat st {};
    ASSERT_EQ(stat(file.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file-type bits. 0600 lets the owner read and write and gives nobody else
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // The equals sign is part of the search, so this looks for a value that begins with the clear
    // password and not for the four digits anywhere in the file.
    EXPECT_FALSE(written.contains("=1234"));
    // No built-in database password: a password not given is written as none and read as none.
    EXPECT_FALSE(written.contains("database_password")) << written.toStdString();
    const InstallationSettings loaded = InstallationSettings::load(file);
    EXPECT_EQ(loaded.databasePassword, QString());
    EXPECT_EQ(loaded.remoteSupportCommand, "/opt/support/bin/helper");
    // Near misses: nothing at all, a space after or before, one digit short, one too many, and
    // another order. Input is therefore neither trimmed nor matched by its beginning.
    for (const char* wrong : {"", "1234 ", " 1234", "123", "12345", "4321"})
        EXPECT_FALSE(loaded.isDeletionPassword(wrong)) << wrong;
    EXPECT_TRUE(loaded.isDeletionPassword("1234"));

    // A workstation's password, written by its installer, is read as it stands.
    InstallationSettings workstation = loaded;
    workstation.databaseUser = "LEDGER";
    // Holds an equals sign of its own, so a reader that cut the line at the last one would lose
    // part of the password.
    workstation.databasePassword = "s3cret=x";
    workstation.save(file);
    EXPECT_EQ(InstallationSettings::load(file).databasePassword, "s3cret=x");
    EXPECT_EQ(InstallationSettings::load(file).databaseUser, "LEDGER");
}

TEST(Passwords, ClearPasswordsOfAnOlderDatabaseAreReplacedByTheirHash) {
    TestDatabase db;
    // Written by plain SQL so that the password lies in the table in clear, as hashClearPasswords
    // has to find it.
    db.connection().execute("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES ('KARIM', 'ABC')");
    hashClearPasswords(db.connection());
    const fb::Rows rows =
        db.connection().query("SELECT NOM_USER, MOT_PASS FROM UTILISATEUR ORDER BY CODE_USER_AUTO");
    // The user that comes with the test database and KARIM, in the order of their keys. The checks
    // below read them by position.
    ASSERT_EQ(rows.values.size(), 2u);
    EXPECT_TRUE(password_hash::verify(rows.values[0][1].toString(), test_passwords::kAdmin));
    EXPECT_TRUE(password_hash::verify(rows.values[1][1].toString(), "ABC"));
    // Upper and lower case count: ABC was stored, so abc must be refused.
    EXPECT_FALSE(password_hash::verify(rows.values[1][1].toString(), "abc"));
}

} // namespace
