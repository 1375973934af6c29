// The installer's commands (ledger_createdb) on real folders, run as an installer runs them.
#include "data/action_log.h"
#include "data/archive.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "db/password_reset.h"
#include "platform/firebird/fb_connection.h"
#include "tests/support/running_ledger.h"
#include "tests/support/test_database.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Hidden and system entries and subfolders count too, so a leftover of whatever kind shows up. The
// list is sorted because QDirIterator promises no order, and the tests compare two listings as a
// whole. A folder that does not exist gives an empty list.
QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// SHA-256 of the whole content. A file that cannot be opened gives an empty array, which differs
// from the digest of an empty file (32 bytes).
QByteArray digestOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The stored hash of a user's password, read from the folder's database.
QString passwordHashOf(const QString& database, const QString& user) {
    // The connection is local to the call, so that the database is free again for the next
    // command: the commands tested here refuse a database that is open.
    fb::Connection c;
    fb::ConnectionSettings settings;
    settings.database = database;
    c.open(settings);
    const fb::Rows rows =
        c.query(QStringLiteral("SELECT MOT_PASS FROM UTILISATEUR WHERE NOM_USER = ?"), {user});
    // A user without a row gives a null string instead of an access to a first row that is not
    // there.
    return rows.values.empty() ? QString() : rows.values.front()[0].toString();
}

struct LogLine {
    // For a password reset, user is who made the change and object (the column NOM_CLIENT) is the
    // user whose password was changed.
    QString action, date, user, object;
};
// Rows come in the order of CODE_ACTION_AUTO, so a test can index them. The date is turned into
// ISO text, to be compared as a string with today's.
std::vector<LogLine> logOf(const QString& database) {
    fb::Connection c;
    fb::ConnectionSettings settings;
    settings.database = database;
    c.open(settings);
    std::vector<LogLine> out;
    for (const auto& row :
         c.query(QStringLiteral("SELECT ACTION_UTILISATEUR, DATE_ACTION, "
                                "NOM_PRENOM_UTILISATEUR, NOM_CLIENT FROM ACTION_UTILISATEUR "
                                "ORDER BY CODE_ACTION_AUTO"))
             .values)
        out.push_back(
            {row[0].toString(), row[1].toDate().toString(Qt::ISODate), row[2].toString(), row[3].toString()});
    return out;
}

// Each test gets a fixture of its own and so an empty temporary folder. The members build on one
// another in the order they are declared: dir, then folder, then the two paths under it; moving
// folder above dir would read a path not yet made.
class Installer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only the path is made here, not the folder: a test can thus see whether a command created
    // it, and a test that puts files there first calls mkpath itself.
    QString folder = withTrailingSeparator(dir.path()) + QStringLiteral("shop/");
    QString database = folder + QStringLiteral("data/KORVAL.ORL");
    QString settingsFile = folder + QStringLiteral("data/settings.ini");

    CommandResult install(const QString& admin, const QString& deletion) {
        QStringList env{QStringLiteral("LEDGER_ADMIN_PASSWORD=") + admin};
        // Null and empty are two different cases: a null string leaves the variable out of the
        // environment, an empty one passes it with no value. Testing isEmpty() here would merge
        // them.
        if (!deletion.isNull())
            env << QStringLiteral("LEDGER_DELETION_PASSWORD=") + deletion;
        return runCreatedb({QStringLiteral("--working-folder"), folder}, env);
    }
};

struct RefusedCreation {
    const char* name;
    const char* admin;
    const char* deletion; // nullptr: not given
    // A piece of the error text that must appear, which ties the refusal to the password at fault
    // and not to some other failure.
    const char* said;
};
// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct. It has to stay in the namespace of
// RefusedCreation.
void PrintTo(const RefusedCreation& c, std::ostream* os) {
    *os << c.name;
}
// Installer is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedInstallation : public Installer, public ::testing::WithParamInterface<RefusedCreation> {};

// Whatever is refused leaves nothing; the next creation has exactly the passwords it was given.
TEST_P(RefusedInstallation, LeavesNothingAndTheNextCreationHasTheNewPasswords) {
    const RefusedCreation& c = GetParam();
    const CommandResult refused =
        install(QString::fromUtf8(c.admin), c.deletion ? QString::fromUtf8(c.deletion) : QString());
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.said))) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database));
    // The listing starts from the temporary folder, one level above the shop's, so even an empty
    // shop/ left behind fails here.
    EXPECT_EQ(filesUnder(dir.path()), QStringList()) << filesUnder(dir.path()).join(' ').toStdString();

    // The same folder is used again, with passwords that differ from those of every refused case:
    // anything kept from the first attempt would show in the checks below.
    const CommandResult made = install(QStringLiteral("NEWPW"), QStringLiteral("2468"));
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(password_hash::verify(passwordHashOf(database, "ADMIN"), "NEWPW"));
    EXPECT_FALSE(password_hash::verify(passwordHashOf(database, "ADMIN"), "FIRST"));
    const InstallationSettings settings = InstallationSettings::load(settingsFile);
    EXPECT_TRUE(settings.isDeletionPassword("2468"));
    // A case without a deletion password tries the empty one, which must not be accepted either.
    EXPECT_FALSE(settings.isDeletionPassword(c.deletion ? c.deletion : ""));
    EXPECT_TRUE(QFileInfo::exists(folder + "etat/bon_credit_A5.html"));
    // No built-in database password: a new folder holds none.
    QFile file(settingsFile);
    // The text of the file is searched as well, because an empty databasePassword alone does not
    // tell a missing key from a key with an empty value.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("database_password"));
    EXPECT_TRUE(settings.databasePassword.isEmpty());
}

// Each case spoils one password and keeps the other valid, so the refusal has one cause. " 1234"
// would pass if it were trimmed, the Arabic digits would pass a check by Unicode digit class, and
// "FIRST1" is one character over the limit of 5. The names become part of the test names, so they
// must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInstallation,
    ::testing::Values(
        RefusedCreation{"NoDeletionPassword", "FIRST", nullptr, "A deletion password is needed"},
        RefusedCreation{"EmptyDeletionPassword", "FIRST", "", "A deletion password is needed"},
        RefusedCreation{"ThreeDigits", "FIRST", "123", "must be 4 digits"},
        RefusedCreation{"FiveDigits", "FIRST", "12345", "must be 4 digits"},
        RefusedCreation{"Letters", "FIRST", "12a4", "must be 4 digits"},
        RefusedCreation{"Spaces", "FIRST", " 1234", "must be 4 digits"},
        RefusedCreation{"ArabicDigits", "FIRST", "١٢٣٤", "must be 4 digits"},
        RefusedCreation{"NoAdminPassword", "", "1234", "ADMIN password must have 1 to 5"},
        RefusedCreation{"LongAdminPassword", "FIRST1", "1234", "ADMIN password must have 1 to 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Installer, ASecondInstallationOnAnInstalledFolderIsRefusedAndChangesNothing) {
    ASSERT_EQ(install("FIRST", "1234").exitCode, 0);
    const QByteArray databaseBefore = digestOf(database);
    const QByteArray settingsBefore = digestOf(settingsFile);
    const QStringList filesBefore = filesUnder(folder);

    // Both passwords are valid and differ from the first ones: only the folder's state can cause
    // the refusal, and a change that slipped through would be seen.
    const CommandResult again = install("OTHER", "9876");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("is already installed")) << again.err.toStdString();
    // What to run instead: the ledger, a restore, the password command.
    EXPECT_TRUE(again.err.contains("start the ledger there")) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("--restore ARCHIVE --working-folder " + QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(again.err.contains("--reset-password ADMIN --working-folder"));
    // The digests are compared before passwordHashOf opens the database again, since a Firebird
    // connection can itself write to the file. They also catch a file rewritten under its old
    // name, which the listing cannot.
    EXPECT_EQ(digestOf(database), databaseBefore);
    EXPECT_EQ(digestOf(settingsFile), settingsBefore);
    EXPECT_EQ(filesUnder(folder), filesBefore);
    EXPECT_TRUE(password_hash::verify(passwordHashOf(database, "ADMIN"), "FIRST"));
}

TEST_F(Installer, AWorkstationFolderOfAServerIsRefusedWithHowTheServersDatabaseIsMade) {
    QDir().mkpath(folder);
    // The client library in the folder and a Ch.txt of the form server:path make it a workstation.
    // The refusal must repeat the path after the colon in the command to run on the server.
    QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"),
                folder + clientLibraryFileName());
    QFile ch(folder + "Ch.txt");
    ASSERT_TRUE(ch.open(QIODevice::WriteOnly));
    ch.write("192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL\n");
    ch.close();
    const QStringList before = filesUnder(folder);

    // A real archive, so that the restore below is refused because of the folder and not because
    // of the file it is given.
    TestDatabase archiveSource;
    const archive::Result made = archive::make(
        {archiveSource.connection().settings(), archiveSource.workingFolder(), QDate(2025, 1, 5)},
        [](int) {});
    for (const QStringList& arguments : {QStringList{"--working-folder", folder},
                                         QStringList{"--restore", made.file, "--working-folder", folder}}) {
        // Valid passwords are given to both commands, which leaves the workstation folder as the
        // only reason to refuse.
        const CommandResult refused =
            runCreatedb(arguments, {"LEDGER_ADMIN_PASSWORD=FIRST", "LEDGER_DELETION_PASSWORD=1234"});
        EXPECT_EQ(refused.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains("is a workstation of a server")) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("ledger_createdb /var/lib/firebird/data/KORVAL.ORL"));
        EXPECT_TRUE(refused.err.contains("SYSDBA"));
        EXPECT_FALSE(refused.err.contains("mkpath")) << refused.err.toStdString();
        EXPECT_EQ(filesUnder(folder), before);
    }
}

// The restore moves the database aside only while nobody has it open: a real ledger in its login
// window keeps it from moving, and the restore says so.
TEST_F(Installer, ARestoreUnderARunningLedgerIsRefusedAndMovesNothing) {
    ASSERT_EQ(install("FIRST", "1234").exitCode, 0);
    TestDatabase archiveSource;
    archiveSource.addTiers("ARCHIVED TIERS");
    const archive::Result made = archive::make(
        {archiveSource.connection().settings(), archiveSource.workingFolder(), QDate(2025, 1, 5)},
        [](int) {});
    // The inode number tells whether the path still leads to the same file. A database moved away
    // and replaced under the same name would look unchanged in a list of names.
    struct stat before {};
    ASSERT_EQ(::stat(database.toLocal8Bit().constData(), &before), 0);
    const QStringList filesBefore = filesUnder(folder);
    {
        // The ledger lives as long as this block; its end closes the program, which the second
        // restore depends on.
        RunningLedger ledger(folder);
        ASSERT_TRUE(ledger.started()) << "the ledger did not open its database";
        // No password is passed: the folder already has its settings.ini, and the same command
        // succeeds below once the database is free.
        const CommandResult refused = runCreatedb({"--restore", made.file, "--working-folder", folder});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains("is open in another program")) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("Nothing was changed"));
        struct stat after {};
        ASSERT_EQ(::stat(database.toLocal8Bit().constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(filesUnder(folder), filesBefore);
        // The ledger must still have the file open after the refusal, which also shows that it had
        // not ended before the restore was tried.
        EXPECT_TRUE(ledger.holdsOpen(database));
    }
    // Once the ledger is closed, the same restore is done.
    const CommandResult restored = runCreatedb({"--restore", made.file, "--working-folder", folder});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains(".old")) << restored.out.toStdString();
    fb::Connection c;
    fb::ConnectionSettings settings;
    settings.database = database;
    c.open(settings);
    // The fresh installation had no such tiers, so finding it proves that the archive's content is
    // in place.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM TIERS WHERE NOM_PRENOM = 'ARCHIVED TIERS'").values[0][0].toInt(),
              1);
}

// A ledger of this very process counts as well.
TEST(Restore, ADatabaseThisProcessHasOpenIsNotMovedAside) {
    // POSIX record locks do not conflict within one process, so a check resting on them alone
    // would miss the connection that db holds here.
    TestDatabase db;
    TestDatabase archiveSource;
    const archive::Result made = archive::make(
        {archiveSource.connection().settings(), archiveSource.workingFolder(), QDate(2025, 1, 5)},
        [](int) {});
    try {
        restoreWorkingFolder(made.file, db.workingFolder(), {});
        FAIL() << "restored under an open database";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("is open in another program")) << e.text().toStdString();
    }
    // Exactly these two names: neither a database set aside nor a half-made copy remains.
    EXPECT_EQ(filesUnder(db.workingFolder() + "data"), (QStringList{"KORVAL.ORL", "settings.ini"}));
    EXPECT_EQ(db.count("TIERS"), 0); // the open database is still the one the ledger works on
}

TEST_F(Installer, ALostAdminPasswordIsGivenANewOneThatTheLogRecords) {
    ASSERT_EQ(install("FIRST", "1234").exitCode, 0);
    // User and password are given in small letters and taken in capitals: "nw12" is stored as the
    // hash of "NW12", which is what is verified below.
    const CommandResult reset =
        runCreatedb({"--reset-password", "admin", "--working-folder", folder}, {"LEDGER_NEW_PASSWORD=nw12"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    EXPECT_FALSE(reset.out.contains("NW12")); // given, so not shown
    EXPECT_TRUE(password_hash::verify(passwordHashOf(database, "ADMIN"), "NW12"));
    EXPECT_FALSE(password_hash::verify(passwordHashOf(database, "ADMIN"), "FIRST"));

    // Without a terminal and without a password given, one is made up and shown once.
    const CommandResult madeUp = runCreatedb({"--reset-password", "ADMIN", "--working-folder", folder});
    ASSERT_EQ(madeUp.exitCode, 0) << madeUp.err.toStdString();
    const QString shownLine = madeUp.out.section('\n', 0, 0);
    ASSERT_TRUE(shownLine.startsWith("New password of ADMIN (shown only now): ")) << madeUp.out.toStdString();
    // The first ": " of the line is the one that ends the fixed text, so everything after it is
    // the password.
    const QString newPassword = shownLine.section(": ", 1);
    // Five characters is the longest password accepted for ADMIN.
    EXPECT_EQ(newPassword.size(), 5);
    EXPECT_TRUE(password_hash::verify(passwordHashOf(database, "ADMIN"), newPassword));

    const std::vector<LogLine> log = logOf(database);
    // One row for each of the two resets; the installation itself logs nothing.
    ASSERT_EQ(log.size(), 2u);
    for (const LogLine& line : log) {
        EXPECT_EQ(line.action, action_text::kNewPassword);
        EXPECT_EQ(line.object, "ADMIN");
        EXPECT_EQ(line.date, QDate::currentDate().toString(Qt::ISODate));
        EXPECT_TRUE(line.user.startsWith("ledger_createdb (")) << line.user.toStdString();
    }

    // Refused, nothing changed: a user the database does not have, a password the login would not take.
    EXPECT_EQ(runCreatedb({"--reset-password", "NOBODY", "--working-folder", folder}).exitCode, 1);
    EXPECT_EQ(runCreatedb({"--reset-password", "ADMIN", "--working-folder", folder},
                          {"LEDGER_NEW_PASSWORD=TOOLONG"})
                  .exitCode,
              1);
    EXPECT_TRUE(password_hash::verify(passwordHashOf(database, "ADMIN"), newPassword));
    // The refused resets add no row.
    EXPECT_EQ(logOf(database).size(), 2u);
}

TEST_F(Installer, ALostDeletionPasswordIsGivenANewOneOfFourDigits) {
    ASSERT_EQ(install("FIRST", "1234").exitCode, 0);
    const CommandResult refused =
        runCreatedb({"--reset-deletion-password", "--working-folder", folder}, {"LEDGER_NEW_PASSWORD=12345"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("must be 4 digits"));
    EXPECT_TRUE(InstallationSettings::load(settingsFile).isDeletionPassword("1234"));

    const CommandResult reset =
        runCreatedb({"--reset-deletion-password", "--working-folder", folder}, {"LEDGER_NEW_PASSWORD=5678"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    // This password is kept in settings.ini and not in the database, so the file is loaded again
    // for each check; only the log row goes to the database.
    EXPECT_TRUE(InstallationSettings::load(settingsFile).isDeletionPassword("5678"));
    EXPECT_FALSE(InstallationSettings::load(settingsFile).isDeletionPassword("1234"));

    const CommandResult madeUp = runCreatedb({"--reset-deletion-password", "--working-folder", folder});
    ASSERT_EQ(madeUp.exitCode, 0) << madeUp.err.toStdString();
    const QString digits = madeUp.out.section('\n', 0, 0).section(": ", 1);
    EXPECT_TRUE(QRegularExpression("^[0-9]{4}$").match(digits).hasMatch()) << madeUp.out.toStdString();
    EXPECT_TRUE(InstallationSettings::load(settingsFile).isDeletionPassword(digits));
    const std::vector<LogLine> log = logOf(database);
    // The two resets that succeeded are logged, the refused one is not.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].action, password_reset::kDeletionPasswordLogText);
}

// A reset on a database a ledger has open is refused with a sentence: the running ledger would keep
// the old deletion password, and its engine holds the file.
TEST_F(Installer, APasswordResetUnderARunningLedgerIsRefused) {
    ASSERT_EQ(install("FIRST", "1234").exitCode, 0);
    RunningLedger ledger(folder);
    ASSERT_TRUE(ledger.started());
    for (const QStringList& arguments :
         {QStringList{"--reset-password", "ADMIN", "--working-folder", folder},
          QStringList{"--reset-deletion-password", "--working-folder", folder}}) {
        // "4444" is valid both as a user's password (at most 5 characters) and as a deletion
        // password (4 digits), so only the open database can cause the refusal.
        const CommandResult refused = runCreatedb(arguments, {"LEDGER_NEW_PASSWORD=4444"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains("is open in another program")) << refused.err.toStdString();
    }
    EXPECT_TRUE(InstallationSettings::load(settingsFile).isDeletionPassword("1234"));
}

TEST_F(Installer, AUsersPasswordOnAWorkstationIsResetOnTheServersDatabase) {
    QDir().mkpath(folder);
    // The client library alone, without a Ch.txt, is enough here for the command to point to the
    // server's database.
    QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"),
                folder + clientLibraryFileName());
    const CommandResult refused =
        runCreatedb({"--reset-password", "ADMIN", "--working-folder", folder}, {"LEDGER_NEW_PASSWORD=AAAA"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--reset-password USER --database")) << refused.err.toStdString();

    // The skip comes after the checks that need no server, so these run everywhere.
    const std::optional<TestServer> server = testServer();
    if (!server)
        GTEST_SKIP() << "no Firebird server started by the test command";
    // On the server, as SYSDBA through the engine.
    const QString serverDatabase = withTrailingSeparator(dir.path()) + "server/KORVAL.ORL";
    createLedgerDatabase(serverDatabase, "FIRST");
    // The database is named as address:path, and ISC_USER and ISC_PASSWORD are the variables from
    // which Firebird's client takes the login.
    const CommandResult reset =
        runCreatedb({"--reset-password", "ADMIN", "--database", server->address + ":" + serverDatabase},
                    {"LEDGER_NEW_PASSWORD=SRV12", "ISC_USER=SYSDBA", "ISC_PASSWORD=" + server->password});
    ASSERT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    EXPECT_TRUE(password_hash::verify(passwordHashOf(serverDatabase, "ADMIN"), "SRV12"));
    ASSERT_EQ(logOf(serverDatabase).size(), 1u);
    EXPECT_EQ(logOf(serverDatabase)[0].action, action_text::kNewPassword);
}

} // namespace
