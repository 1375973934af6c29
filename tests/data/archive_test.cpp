/*
 * Makes archives of real Firebird databases with archive::make and checks the dated file left in
 * the ARCHIVE_KORVAL subfolder of a working folder. A test takes its database from TestDatabase,
 * turns it into a request with requestFor, then either opens the archive as a database of its own
 * to count rows, or gives the request to expectFailure, which wants one kind of failure and no
 * file under the final name. Full and read-only disks are played by tmpfs mounts, so the checks
 * that need one are passed over without root. The client-library test builds its own request and
 * needs a server started by the test command.
 */
#include "data/archive.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "platform/firebird/fb_backup.h"
#include "platform/firebird/fb_error.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Month and day both have two digits here, while the other day used below, 5 January 2025, has one
// digit in each, so both forms of the stamp reach the disk.
const QDate kDay(2024, 12, 31);

// Leaves the fourth value of the request, the schema script, at its default. The client-library
// test fills in all four values itself.
archive::Request requestFor(TestDatabase& db, const QDate& day = kDay) {
    return {db.connection().settings(), db.workingFolder(), day};
}

// Drops the progress reports. A failure still comes out as an exception, which expectFailure
// relies on.
archive::Result makeArchive(const archive::Request& request) {
    return archive::make(request, [](int) {});
}

// Opens the file with nothing but its path in the settings, so an archive that could not stand
// alone as a database would already fail here. The table name is pasted into the SQL text, hence
// callers pass literals. Taking the front row needs no check, since COUNT(*) gives one row even
// for an empty table.
int countIn(const QString& file, const QString& table) {
    fb::Connection c;
    fb::ConnectionSettings s;
    s.database = file;
    c.open(s);
    return c.query("SELECT COUNT(*) FROM " + table).values.front()[0].toInt();
}

// Passes only if make throws archive::Error with this failure and a detail that contains
// detailPart. Another exception type is not caught here and fails the test by itself.
void expectFailure(const archive::Request& request, archive::Failure failure, const char* detailPart) {
    try {
        makeArchive(request);
        // A failure that does not return, so the check below for a leftover file still runs.
        ADD_FAILURE() << "the archive was made";
    } catch (const archive::Error& e) {
        // Compared as int so that a mismatch prints the two values along with the engine's detail.
        EXPECT_EQ(int(e.failure()), int(failure)) << e.detail().toStdString();
        EXPECT_TRUE(e.detail().contains(detailPart)) << e.detail().toStdString();
    }
    // Reached whether or not make threw. The day of the request must therefore have no archive
    // yet, or an older good one would be taken for a leftover.
    EXPECT_FALSE(QFileInfo::exists(archive::fileOf(request.workingFolder, request.day)));
}

// No file of the archive (nor a half-made one) in the folder.
QStringList filesIn(const QString& folder) {
    // The names come sorted by name, so callers can compare them with a list written in that
    // order. A folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

// A small file system mounted for one test (root only); unmounted when it goes.
class Mount {
public:
    // The folder is created first because a mount point must exist. Without root the && stops
    // before the mount command is run, and mounted() stays false.
    Mount(const QString& folder, const QString& options) : folder_(folder) {
        QDir().mkpath(folder);
        mounted_ = geteuid() == 0 &&
                   QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder}) == 0;
    }
    // Undoes only a mount that succeeded. Declare a Mount after the temporary folder it lies in:
    // objects go in reverse order, so the file system is detached before the folder is removed.
    ~Mount() {
        // With -l the mount is detached at once even if something still has a file open on it.
        if (mounted_)
            QProcess::execute("umount", {"-l", folder_});
    }
    // Must be asked before relying on the size or the read-only state: when false, the folder is
    // an ordinary one on the normal disk.
    bool mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};

// A day and the file name expected for it, without the folder.
struct StampCase {
    QDate day;
    const char* name;
};

// 5 January 2025 must give 2025.1.5, not 2025.01.05. The price is the order: in a text comparison
// the "1" of month 10 comes before the "2" of February, so KORVAL2025.10.1 sorts ahead of
// KORVAL2025.2.1.
TEST(ArchiveName, DateStampHasNoLeadingZeros) {
    for (const StampCase& c :
         {StampCase{QDate(2024, 12, 31), "KORVAL2024.12.31"}, StampCase{QDate(2025, 1, 5), "KORVAL2025.1.5"},
          StampCase{QDate(2024, 8, 5), "KORVAL2024.8.5"}})
        EXPECT_EQ(archive::fileOf("/shop/", c.day), QString("/shop/ARCHIVE_KORVAL/") + c.name);
    // They sort as text, not by date.
    EXPECT_LT(archive::fileOf("/shop/", QDate(2025, 10, 1)), archive::fileOf("/shop/", QDate(2025, 2, 1)));
}

TEST(Archive, IsADatabaseOfItsOwnWithEveryTiersEntryAndLogRow) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    // i % 3 is 0 for 10 of the 30 entries, which become VERSEMENT, and the other 20 are CREDIT.
    // Both types land in the CREDIT table, hence the count of 30 below. i % 28 keeps the day
    // between 1 and 28: i = 27 gives 28 May and i = 28 starts again at 1 May.
    for (int i = 0; i < 30; ++i)
        db.addEntry(ali, i % 3 ? "CREDIT" : "VERSEMENT", 100 + i, QDate(2024, 5, 1 + i % 28));
    db.connection().execute("INSERT INTO ACTION_UTILISATEUR (NOM_PRENOM_UTILISATEUR, ACTION_UTILISATEUR) "
                            "VALUES ('ADMIN', 'Nouveau Crédit')");
    // The folder is not there beforehand, so make has to create it.
    EXPECT_FALSE(QFileInfo::exists(archive::folderOf(db.workingFolder())));
    std::vector<int> percents;
    const archive::Result result = archive::make(requestFor(db), [&](int p) { percents.push_back(p); });

    EXPECT_FALSE(result.alreadyThere);
    EXPECT_EQ(result.file, db.workingFolder() + "ARCHIVE_KORVAL/KORVAL2024.12.31");
    EXPECT_EQ(result.entries, 30);
    // Exactly one name: a working copy left beside the archive would show up here.
    EXPECT_EQ(filesIn(archive::folderOf(db.workingFolder())), QStringList{"KORVAL2024.12.31"});
    EXPECT_EQ(countIn(result.file, "TIERS"), db.count("TIERS"));
    EXPECT_EQ(countIn(result.file, "CREDIT"), 30);
    EXPECT_EQ(countIn(result.file, "ACTION_UTILISATEUR"), db.count("ACTION_UTILISATEUR"));
    // Fatal, because back() on an empty vector below would be undefined.
    ASSERT_FALSE(percents.empty());
    // Equal neighbours count as sorted, so a percentage may be reported twice but may not go back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);

    // The database in use is out of the backup lock and goes on taking entries.
    EXPECT_EQ(db.connection().query("SELECT MON$BACKUP_STATE FROM MON$DATABASE").values[0][0].toInt(), 0);
    // While a database is in the backup lock, Firebird sends its page changes to a .delta file.
    // State 0 above together with no such file means that the changes were merged back.
    EXPECT_FALSE(QFileInfo::exists(db.databaseFile() + ".delta"));
    db.addEntry(ali, "CREDIT", 5, QDate(2024, 6, 1));
    EXPECT_EQ(db.count("CREDIT"), 31);
}

TEST(Archive, SecondOfTheDayKeepsTheFirstAndAnotherDayUsesTheSameFolder) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    db.addEntry(ali, "CREDIT", 10, kDay);
    const archive::Result first = makeArchive(requestFor(db));
    // Kept to show that the second call leaves the file itself untouched, not merely a file of the
    // same name.
    const QDateTime madeAt = QFileInfo(first.file).lastModified();

    db.addEntry(ali, "CREDIT", 20, kDay);
    const archive::Result second = makeArchive(requestFor(db));
    EXPECT_TRUE(second.alreadyThere);
    EXPECT_EQ(second.file, first.file);
    EXPECT_EQ(QFileInfo(first.file).lastModified(), madeAt);
    // The entry of 20 was saved after the first archive, so that file must still hold only the
    // entry of 10.
    EXPECT_EQ(countIn(first.file, "CREDIT"), 1);

    const archive::Result nextDay = makeArchive(requestFor(db, QDate(2025, 1, 5)));
    EXPECT_FALSE(nextDay.alreadyThere);
    // Both entries are dated kDay, yet the archive of 5 January holds them: the day names the file
    // and does not filter the rows.
    EXPECT_EQ(countIn(nextDay.file, "CREDIT"), 2);
    EXPECT_EQ(filesIn(archive::folderOf(db.workingFolder())),
              (QStringList{"KORVAL2024.12.31", "KORVAL2025.1.5"}));
}

// Another workstation saves entries one after the other, each committed, while the archive is made.
TEST(Archive, MadeWhileEntriesAreSavedHoldsEveryEntryCommittedBeforeItBeganAndValidates) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    for (int i = 0; i < 200; ++i)
        db.addEntry(ali, "CREDIT", i, kDay);
    // Guards committed, which both threads use. The flag and the error count are atomics and need
    // no lock.
    std::mutex mutex;
    std::vector<qint64> committed;
    std::atomic<bool> stop = false;
    std::atomic<int> errors = 0;
    // The thread opens a connection of its own, as a second workstation would. It takes the locals
    // by reference, so it must be joined before they go out of scope.
    std::thread other([&] {
        fb::Connection c;
        c.open(db.connection().settings());
        while (!stop) {
            try {
                const qint64 key =
                    c.execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, "
                              "TYPE_VERSEMENT, TYPE_TIERS) VALUES (?, 1, 0, 'CREDIT', 'CLIENT') "
                              "RETURNING NUM_CREDIT_AUTO",
                              {ali})
                        .value(0)
                        .toLongLong();
                // The key is noted only after execute has returned. The list can lag behind the
                // database but never names an entry whose insert failed.
                std::lock_guard lock(mutex);
                committed.push_back(key);
            } catch (const fb::Error&) {
                ++errors;
            }
        }
    });
    // Waits until 50 entries are noted, so the writer is surely at work when the archive starts.
    // The lock is released at the end of each turn, which lets the writer add to the list.
    while (true) {
        std::lock_guard lock(mutex);
        if (committed.size() >= 50)
            break;
    }
    // A snapshot taken just before the archive begins. Entries noted later may or may not be in
    // the archive, so only these are looked for.
    std::vector<qint64> before;
    {
        std::lock_guard lock(mutex);
        before = committed;
    }
    archive::Result result;
    // The exception must not leave this scope: destroying a std::thread that is still joinable
    // ends the whole program. It is turned into a test failure, and the thread is then stopped and
    // joined before the first ASSERT that could return.
    EXPECT_NO_THROW(result = makeArchive(requestFor(db)));
    stop = true;
    other.join();
    EXPECT_EQ(errors, 0);
    ASSERT_TRUE(QFileInfo::exists(result.file));

    fb::Connection archived;
    fb::ConnectionSettings s;
    s.database = result.file;
    archived.open(s);
    const fb::Rows rows = archived.query("SELECT NUM_CREDIT_AUTO FROM CREDIT");
    std::set<qint64> keys;
    for (const auto& row : rows.values)
        keys.insert(row[0].toLongLong());
    for (qint64 key : before)
        EXPECT_TRUE(keys.count(key)) << "entry " << key << " committed before the archive is missing";
    // At least the 200 entries saved at the start plus the snapshot. More is allowed, since the
    // writer goes on while the file is copied.
    EXPECT_GE(keys.size(), 200 + before.size());
    // Closed first, so this test has no connection on the file while it is validated.
    archived.close();
    const QStringList report = fb::validateDatabaseFile(result.file);
    // Both checks are needed: an empty report holds no ERROR either, and only the closing line
    // shows that the validation ran to its end.
    EXPECT_FALSE(report.join('\n').contains("ERROR", Qt::CaseInsensitive)) << report.join('\n').toStdString();
    EXPECT_TRUE(report.join('\n').contains("Validation finished")) << report.join('\n').toStdString();
}

TEST(ArchiveFailure, AFileWhereTheFolderShouldBeIsReported) {
    TestDatabase db;
    QFile blocker(archive::folderOf(db.workingFolder()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    expectFailure(requestFor(db), archive::Failure::NotWritable, "ARCHIVE_KORVAL");
}

TEST(ArchiveFailure, AFolderThatCannotBeWrittenIsReported) {
    TestDatabase db;
    const QString folder = archive::folderOf(db.workingFolder());
    // Taking away write permission would not stop root, who may write anyway. A read-only mount
    // refuses root too.
    Mount readOnly(folder, "ro,size=1m");
    if (!readOnly.mounted())
        GTEST_SKIP() << "a read-only folder needs a mount (root)";
    expectFailure(requestFor(db), archive::Failure::NotWritable, "ARCHIVE_KORVAL");
}

TEST(ArchiveFailure, AFullDiskIsReportedAndLeavesNothingHalfMade) {
    TestDatabase db;
    const QString folder = archive::folderOf(db.workingFolder());
    Mount small(folder, "size=256k");
    if (!small.mounted())
        GTEST_SKIP() << "a small file system needs a mount (root)";
    // The database must be larger than the 262144 bytes of the mount, otherwise the copy would fit
    // and nothing would fail.
    ASSERT_GT(QFileInfo(db.databaseFile()).size(), 256 * 1024);
    expectFailure(requestFor(db), archive::Failure::NoSpace, "No space");
    EXPECT_TRUE(filesIn(folder).isEmpty()) << filesIn(folder).join(' ').toStdString();
    // The database in use is not left in the backup lock.
    EXPECT_EQ(db.connection().query("SELECT MON$BACKUP_STATE FROM MON$DATABASE").values[0][0].toInt(), 0);
}

TEST(ArchiveFailure, ADatabaseGoneIsReported) {
    TestDatabase db;
    // Linux lets an open file be removed: only its name goes. The archive must notice that the
    // path is gone and name the file in its detail.
    ASSERT_TRUE(QFile::remove(db.databaseFile()));
    expectFailure(requestFor(db), archive::Failure::DatabaseGone, "KORVAL.ORL");
}

// The second argument of check is the number of entries the file must hold at least, and the
// result is the number found. With one entry saved, asking for 1 returns 1 and asking for 2
// throws.
TEST(ArchiveCheck, AFileThatIsNoDatabaseOrLacksEntriesIsRefused) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    db.addEntry(ali, "CREDIT", 10, kDay);
    QTemporaryDir dir;
    const QString notDatabase = dir.filePath("x");
    QFile f(notDatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'x'));
    f.close();
    EXPECT_THROW(archive::check(notDatabase, 0), archive::Error);
    // Only a copy made under the backup lock has its mark cleared; another file is left alone.
    const QString copy = dir.filePath("copy.fdb");
    ASSERT_TRUE(QFile::copy(testTemplateDatabase(), copy));
    EXPECT_THROW(fb::clearBackupMark(copy), fb::Error);
    EXPECT_THROW(fb::clearBackupMark(notDatabase), fb::Error);
    EXPECT_EQ(archive::check(copy, 0), 0);
    EXPECT_EQ(archive::check(db.databaseFile(), 1), 1);
    EXPECT_THROW(archive::check(db.databaseFile(), 2), archive::Error);
}

// Client-library mode: the server's books read here and written into the archive folder.
TEST(Archive, ClientLibraryModeBringsTheServersDatabaseToTheArchiveFolder) {
    const std::optional<TestServer> started = testServer();
    if (!started)
        GTEST_SKIP() << "no Firebird server started by the test command";
    const QString password = started->password;
    const QString server = started->address;
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    QDir().mkpath(folder + "server");
    const QString file = folder + "server/KORVAL.ORL";
    // Created through the plain path, then reached by the server as address:path in the settings
    // below.
    createLedgerDatabase(file, test_passwords::kAdmin);

    fb::ConnectionSettings settings;
    settings.database = server + ":" + file;
    settings.password = password;
    settings.clientLibrary = "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";
    {
        // Closed at the end of this block, before the archive is made.
        fb::Connection c;
        c.open(settings);
        // The Arabic name is read back from the archive at the end, which shows that text survives
        // the way from the server.
        const int tiers = c.execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CHOIX_DATE_LIMITE) "
                                    "VALUES ('علي', 'CLIENT', '0') RETURNING NUM_CLIENT_AUTO")
                              .value(0)
                              .toInt();
        for (int i = 0; i < 40; ++i)
            c.execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, TYPE_VERSEMENT, "
                      "TYPE_TIERS) VALUES (?, 5, 0, 'CREDIT', 'CLIENT')",
                      {tiers});
    }
    // Apart from the server's folder, so the archive has to arrive on the workstation's side.
    const QString workstation = folder + "workstation/";
    QDir().mkpath(workstation);
    const archive::Result result = makeArchive({settings, workstation, kDay, ledgerSchemaScript()});
    EXPECT_EQ(result.file, workstation + "ARCHIVE_KORVAL/KORVAL2024.12.31");
    EXPECT_EQ(result.entries, 40);
    EXPECT_EQ(countIn(result.file, "CREDIT"), 40);
    EXPECT_EQ(filesIn(workstation + "ARCHIVE_KORVAL"), QStringList{"KORVAL2024.12.31"});
    fb::Connection archived;
    fb::ConnectionSettings local;
    local.database = result.file;
    archived.open(local);
    EXPECT_EQ(archived.query("SELECT NOM_PRENOM FROM TIERS").values[0][0].toString(), "علي");

    // No room in the archive folder for the restored database: said so, nothing left there.
    {
        const QString small = folder + "small/";
        Mount tiny(small + "ARCHIVE_KORVAL", "size=512k");
        // No skip here, unlike the tests above: the wrong-password check that follows needs no
        // root and must still run.
        if (tiny.mounted()) {
            expectFailure({settings, small, kDay, ledgerSchemaScript()}, archive::Failure::NoSpace,
                          "No space");
            // Looked at while the mount is in place. Once it is detached, the path shows the
            // folder underneath instead.
            EXPECT_TRUE(filesIn(small + "ARCHIVE_KORVAL").isEmpty());
        }
    }

    // A server that refuses says so in the message, and nothing is left in the folder.
    settings.password = "wrong";
    // Another day is needed: the archive of kDay already exists in this folder, and expectFailure
    // wants no file for the day it asks about.
    expectFailure({settings, workstation, QDate(2025, 1, 5), ledgerSchemaScript()}, archive::Failure::Engine,
                  "password");
    EXPECT_EQ(filesIn(workstation + "ARCHIVE_KORVAL"), QStringList{"KORVAL2024.12.31"});
}

} // namespace
