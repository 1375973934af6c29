/*
 * Starts the whole application on databases that older_ledger::create has made and checks what the
 * upgrade leaves: the schema version, the kept sums, the users and their hashes, and the raw bytes
 * of the file. Two fixtures prepare a working folder, one with a local file and one whose database
 * is reached through a Firebird server. A test makes that folder current and creates a
 * DialogAnswerer before it calls startApplication, then reads through the running program's own
 * connection, while the byte checks read the file from disk. Most blocks in braces fix when
 * attachments close, since a database that others have open is upgraded but not made anew. The
 * last test starts nothing and only compares texts.
 */
#include "app/database_opening.h"
#include "app/login_window.h"
#include "app/startup.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/schema_upgrade.h"
#include "ledger/TMenu_principale.h"
#include "ledger/account_view.h"
#include "ledger/totals.h"
#include "platform/localizer.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/older_ledger.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes a folder current for as long as the object lives, because startApplication is given no
// path. The tests declare it before the application, so it is destroyed after it: the program
// still has its own folder as current folder while it shuts down.
class InFolder {
public:
    // The member is initialised before the body runs, so previous_ holds the folder being left and
    // not the new one.
    explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    // Runs on an early return from a failed ASSERT as well, and before the fixture's temporary
    // folder is deleted, so the next test does not begin in a folder that no longer exists.
    ~InFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// An empty result stands both for a file that cannot be opened and for one without bytes. A search
// for absent text would succeed on either.
QByteArray fileBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first column of the first row as a number. The query must give at least one row, since
// front() has no empty case; the callers keep to that by asking for COUNT, SUM or MAX without
// GROUP BY, which give exactly one row even on an empty table.
double one(fb::Connection& c, const QString& sql, const QVariantList& params = {}) {
    return c.query(sql, params).values.front()[0].toDouble();
}

// The kept sums of every tiers, type and period against the entries themselves.
void expectKeptSumsMatchTheEntries(fb::Connection& c) {
    // First the grand total of each type: credits less payments over all entries must equal what
    // CREDIT_TOTALS keeps. COALESCE turns the null SUM of a type without rows into 0, so such a
    // type compares 0 with 0.
    for (const char* type : {"CLIENT", "FOURNISSEUR"}) {
        const double entries =
            one(c,
                QStringLiteral("SELECT COALESCE(SUM(SOMME_CREDIT - SOMME_VSERMENT), 0) FROM "
                               "CREDIT WHERE TYPE_TIERS = ?"),
                {QString::fromLatin1(type)});
        const double kept =
            one(c, QStringLiteral("SELECT COALESCE(SUM(SUM_T), 0) FROM CREDIT_TOTALS WHERE TYPE_TIERS = ?"),
                {QString::fromLatin1(type)});
        // The sums are compared as doubles and may have been added in another order, so a
        // difference below a millionth counts as equal.
        EXPECT_NEAR(kept, entries, 1e-6) << type;
    }
    // The loop goes over TIERS and not over CREDIT, so a tiers without any entry is checked too:
    // its kept count and sums must be 0.
    const fb::Rows tiers = c.query(QStringLiteral("SELECT NUM_CLIENT_AUTO FROM TIERS"));
    for (const auto& row : tiers.values) {
        const int key = row[0].toInt();
        const account_view::KeptTotals kept = account_view::readKeptTotals(c, key);
        // Counts are whole numbers and are compared exactly, without the tolerance the sums get.
        EXPECT_EQ(kept.credits,
                  qint64(one(c,
                             QStringLiteral("SELECT COUNT(*) FROM CREDIT WHERE NUM_CLIENT_AUTO = ? "
                                            "AND TYPE_VERSEMENT = 'CREDIT'"),
                             {key})));
        EXPECT_NEAR(kept.creditSum,
                    one(c,
                        QStringLiteral("SELECT COALESCE(SUM(SOMME_CREDIT), 0) FROM CREDIT WHERE "
                                       "NUM_CLIENT_AUTO = ? AND TYPE_VERSEMENT = 'CREDIT'"),
                        {key}),
                    1e-6);
        EXPECT_NEAR(kept.paymentSum,
                    one(c,
                        QStringLiteral("SELECT COALESCE(SUM(SOMME_VSERMENT), 0) FROM CREDIT WHERE "
                                       "NUM_CLIENT_AUTO = ? AND TYPE_VERSEMENT = 'VERSEMENT'"),
                        {key}),
                    1e-6);
        // Months and years of the statistics.
        for (int span : {1, 12}) {
            // GROUP BY adds up the rows that share a period start, so the comparison is right
            // whether a period's sum is kept in one row or in several.
            const fb::Rows periods =
                c.query(QStringLiteral("SELECT PERIOD_START, SUM(SUM_C), SUM(SUM_V) FROM CREDIT_SUMS WHERE "
                                       "NUM_CLIENT_AUTO = ? AND SPAN_MONTHS = ? GROUP BY PERIOD_START"),
                        {key, span});
            // An entry without a date belongs to no month or year, so only dated entries call for
            // a period row.
            const fb::Rows dated =
                c.query(QStringLiteral("SELECT COUNT(*) FROM CREDIT WHERE NUM_CLIENT_AUTO = ? "
                                       "AND DATE_CREDIT IS NOT NULL"),
                        {key});
            // Both sides must agree: dated entries need period rows, and without dated entries
            // there may be none. Without this check, missing rows would go unnoticed, because the
            // loop below would simply have nothing to compare.
            EXPECT_EQ(periods.values.empty(), dated.values.front()[0].toInt() == 0);
            for (const auto& p : periods.values) {
                const QDate start = p[0].toDate();
                // The period is half open, start included and end excluded. A month starting 1
                // April ends at 1 May, so an entry of 1 May counts in May alone; with span 12, a
                // year starting 1 January ends at 1 January of the next.
                const QDate end = start.addMonths(span);
                // Shared by both sums below. Its three marks take the key, the start and the end,
                // in that order.
                const QString inPeriod = QStringLiteral(
                    "FROM CREDIT WHERE NUM_CLIENT_AUTO = ? AND DATE_CREDIT >= ? AND DATE_CREDIT < ?");
                EXPECT_NEAR(p[1].toDouble(),
                            one(c, QStringLiteral("SELECT COALESCE(SUM(SOMME_CREDIT), 0) ") + inPeriod,
                                {key, start, end}),
                            1e-6);
                EXPECT_NEAR(p[2].toDouble(),
                            one(c, QStringLiteral("SELECT COALESCE(SUM(SOMME_VSERMENT), 0) ") + inPeriod,
                                {key, start, end}),
                            1e-6);
            }
        }
    }
}

// A shop's database made by the earlier program, opened by this one in local-file mode.
class OlderDatabase : public ::testing::Test {
protected:
    // The data folder has to exist before the database file can be created in it. The path comes
    // from connectionModeOf, the program's own rule, so the test does not keep a second idea of
    // where the file belongs.
    void SetUp() override {
        // The paths below are made by plain concatenation, which needs the separator at the end.
        folder = withTrailingSeparator(dir.path());
        QDir().mkpath(folder + QStringLiteral("data"));
        file = connectionModeOf(folder).localDatabase;
        fb::ConnectionSettings settings;
        settings.database = file;
        older_ledger::create(settings);
        InstallationSettings().save(InstallationSettings::fileFor(folder));
    }

    // Deletes the folder with the fixture, which is after the locals of the test body, the
    // application among them, are gone.
    QTemporaryDir dir;
    QString folder;
    QString file;
};

// One start serves several checks, and their order counts: the old bytes are read first, then the
// upgraded data is examined as it stands, and only at the end is an entry added that changes the
// totals.
TEST_F(OlderDatabase, IsBroughtUpToDateAtStartUpWithItsBalancesAndTotalsRight) {
    // Shows that the old passwords really can be found in the file by this search. Otherwise their
    // absence after the upgrade would prove nothing.
    const QByteArray before = fileBytes(file);
    for (const QString& password : older_ledger::clearPasswords())
        ASSERT_TRUE(before.contains(password.toLatin1())) << password.toStdString();

    InFolder here(folder);
    DialogAnswerer answers;
    const RunningApplication run = startApplication({.showSplash = false});
    // A start that goes well asks and reports nothing. Should a dialog appear, its text becomes
    // the failure message.
    ASSERT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    ASSERT_TRUE(run.dataModule->isConnected());
    fb::Connection& c = run.dataModule->connection();
    EXPECT_EQ(recordedSchemaVersion(c), programSchemaVersion());
    expectKeptSumsMatchTheEntries(c);

    // The "Caisse" totals: 1250.75 + 300.10 - 500.25 - 49.99 + 80 - 12.5; 10000 - 2500.5 - 20.
    const CashTotals totals = readCashTotals(*run.dataModule);
    EXPECT_NEAR(totals.clients, 1068.11, 1e-9);
    EXPECT_NEAR(totals.suppliers, 7479.5, 1e-9);

    // One user per name; every password a hash of the one typed before.
    const fb::Rows users =
        c.query(QStringLiteral("SELECT NOM_USER, MOT_PASS FROM UTILISATEUR ORDER BY CODE_USER_AUTO"));
    // An ASSERT, because the lines below index up to the third row.
    ASSERT_EQ(users.values.size(), 3u);
    EXPECT_EQ(users.values[1][0].toString(), QStringLiteral("VENDEUR"));
    // Two users may not share a name after the upgrade. The later one is kept under a name with a
    // suffix, and its own password still verifies two lines further down.
    EXPECT_EQ(users.values[2][0].toString(), QStringLiteral("VENDEUR-3"));
    // The hash is checked against the password in capitals, while the login further down types it
    // in small letters and must still get in.
    EXPECT_TRUE(password_hash::verify(users.values[0][1].toString(), QStringLiteral("QZ7XK")));
    EXPECT_TRUE(password_hash::verify(users.values[2][1].toString(), QStringLiteral("MN4RT")));
    // The name is already taken, so the database itself has to refuse the row. The refused insert
    // leaves three users, the number the login window is expected to list.
    EXPECT_THROW(
        c.execute(QStringLiteral("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES ('VENDEUR', 'x')")),
        fb::Error);

    // Not one of the clear passwords is left anywhere in the file, freed pages included.
    const QByteArray after = fileBytes(file);
    // An unreadable file would give no bytes, and the searches below would then find nothing and
    // pass.
    ASSERT_GT(after.size(), 0);
    for (const QString& password : older_ledger::clearPasswords())
        EXPECT_FALSE(after.contains(password.toLatin1())) << password.toStdString();
    // The byte search covers the database file alone, so working files left beside it have to be
    // ruled out by name.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".upgrade.old")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".upgrade.fbk")));

    // The administrator logs in with the password typed before; the first tiers's balance is its entries'.
    auto* userBox = run.loginWindow->findChild<QComboBox*>(QStringLiteral("userBox"));
    ASSERT_EQ(userBox->count(), 3);
    userBox->setCurrentIndex(0);
    // Widgets are found by object name. Renaming one in the window makes findChild return null
    // here.
    QTest::keyClicks(run.loginWindow->findChild<QLineEdit*>(QStringLiteral("passwordBox")),
                     QStringLiteral("qz7xk"));
    QTest::mouseClick(run.loginWindow->findChild<QPushButton*>(QStringLiteral("enterButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(run.mainWindow->isVisible());
    // Asserted before the pointer is used in the next line.
    ASSERT_TRUE(run.mainWindow->selectedTiers());
    EXPECT_EQ(run.mainWindow->selectedTiers()->name, QStringLiteral("ALI BENALI"));
    // 1250.75 + 300.10 - 500.25 - 49.99 = 1000.61, the first four terms of the clients' total
    // above. The balance may appear only after some turns of the event loop, so it is polled for
    // up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(run.mainWindow->currentBalance(), 1000.61, 2000);

    // New entries get numbers after the old ones and are counted in the totals.
    const int last = int(one(c, QStringLiteral("SELECT MAX(NUM_CREDIT_AUTO) FROM CREDIT")));
    run.dataModule->callProcedure(QStringLiteral("CREDIT_INS"),
                                  {QVariant(), 1, 100.0, QDate(2026, 4, 1), QString(), QVariant(),
                                   QStringLiteral("ADMIN"), QTime(8, 0), 0.0, QStringLiteral("CREDIT"),
                                   QStringLiteral("CLIENT"), QVariant(), 0, QVariant(), QString(), QString(),
                                   QString()});
    EXPECT_EQ(int(one(c, QStringLiteral("SELECT MAX(NUM_CREDIT_AUTO) FROM CREDIT"))), last + 1);
    // 1068.11 + 100 = 1168.11.
    EXPECT_NEAR(readCashTotals(*run.dataModule).clients, 1168.11, 1e-9);
    // Run again because the new entry must also have reached the sums of its tiers and of its
    // month and year, not just the grand total.
    expectKeptSumsMatchTheEntries(c);
}

// The inner block ends the first application, and with it its connection, before the second one
// opens the same file.
TEST_F(OlderDatabase, UpgradedOnceAndOpenedAgainItIsLeftAsItIs) {
    InFolder here(folder);
    DialogAnswerer answers;
    {
        const RunningApplication first = startApplication({.showSplash = false});
        ASSERT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    }
    const RunningApplication second = startApplication({.showSplash = false});
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    fb::Connection& c = second.dataModule->connection();
    // One row per built-in upgrade. Upgrades that ran and were recorded a second time would make
    // the count larger.
    EXPECT_EQ(c.query(QStringLiteral("SELECT COUNT(*) FROM LEDGER_SCHEMA_VERSION")).values.front()[0].toInt(),
              int(builtInUpgrades().size()));
    // An upgrade that filled the kept sums twice would show here as sums above those of the
    // entries.
    expectKeptSumsMatchTheEntries(c);
}

// Another attachment to the file (a tool, another window of this process) keeps it from being made anew
// at the upgrade; it is made anew at the first start that has the file alone.
TEST_F(OlderDatabase, WhileTheFileIsSharedItsFreedSpaceIsClearedAtALaterStart) {
    InFolder here(folder);
    DialogAnswerer answers;
    {
        // Opened before the application and, being declared first, closed after it, so the file is
        // shared during the whole of the first run.
        fb::Connection other;
        fb::ConnectionSettings settings;
        settings.database = file;
        other.open(settings);
        const RunningApplication first = startApplication({.showSplash = false});
        ASSERT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
        // Sharing puts off only the clearing of the freed space; the schema is brought up to date
        // all the same.
        EXPECT_EQ(recordedSchemaVersion(first.dataModule->connection()), programSchemaVersion());
    }
    // Read when both attachments are closed. Finding a single old password is enough to show that
    // the file has not been made anew.
    const QByteArray shared = fileBytes(file);
    EXPECT_TRUE(shared.contains(older_ledger::clearPasswords().last().toLatin1()));

    // The schema is already current at this start, so the clearing cannot depend on there being an
    // upgrade to apply.
    const RunningApplication second = startApplication({.showSplash = false});
    ASSERT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    const QByteArray alone = fileBytes(file);
    for (const QString& password : older_ledger::clearPasswords())
        EXPECT_FALSE(alone.contains(password.toLatin1())) << password.toStdString();
    expectKeptSumsMatchTheEntries(second.dataModule->connection());
}

// The version recorded is one above the program's, the smallest that counts as newer. It is
// written over a separate connection, closed at the end of the block before the program starts.
TEST_F(OlderDatabase, NewerThanTheProgramItIsRefusedInTheInterfaceLanguage) {
    {
        fb::Connection c;
        fb::ConnectionSettings settings;
        settings.database = file;
        c.open(settings);
        // The version table is created by hand, because the older database does not have it yet.
        c.executeScript(QStringLiteral("CREATE TABLE LEDGER_SCHEMA_VERSION (VERSION_NUMBER INTEGER NOT NULL, "
                                       "APPLIED_AT TIMESTAMP);"));
        recordSchemaVersion(c, programSchemaVersion() + 1);
    }
    InFolder here(folder);
    DialogAnswerer answers;
    const RunningApplication run = startApplication({.showSplash = false});
    const QStringList errors = answers.texts(QStringLiteral("error"));
    // Stops the test here when nothing was shown, as front() below needs an element.
    ASSERT_FALSE(errors.isEmpty());
    // The options of this database ask for French.
    EXPECT_TRUE(
        errors.front().startsWith(QStringLiteral("Cette base de données a été mise à jour par une version "
                                                 "plus récente du programme.")))
        << errors.front().toStdString();
    // The refusal is said once, with no second error from a later step that found no connection.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(run.dataModule->isConnected());
    EXPECT_TRUE(run.failed);
    EXPECT_FALSE(run.loginWindow);
}

// Client-library mode against the tests' own Firebird server, as the server's administrator (SYSDBA):
// a workstation folder whose database is an older one on the server, in a folder of the server's
// machine (the tests' server runs here, so the file can be read as bytes).
class OlderDatabaseOnAServer : public ::testing::Test {
protected:
    // Skipping in SetUp also keeps the test body from running. Otherwise the folder is laid out
    // like a workstation's: the client library, Ch.txt naming the server's database, and the
    // settings with the password.
    void SetUp() override {
        started = testServer();
        if (!started)
            GTEST_SKIP() << "no Firebird server started by the test command";
        folder = withTrailingSeparator(dir.path());
        // Server and test share the machine, so one absolute path serves both: behind the address
        // for the connection, and alone for reading bytes.
        file = folder + QStringLiteral("KORVAL.ORL");
        settings.database = started->address + QStringLiteral(":") + file;
        settings.password = started->password;
        older_ledger::create(settings);
        // Asserted, so that a machine without the library at this path fails here and not later
        // with a confusing start-up message.
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"),
                                folder + clientLibraryFileName()));
        QFile ch(folder + QStringLiteral("Ch.txt"));
        ASSERT_TRUE(ch.open(QIODevice::WriteOnly));
        ch.write(settings.database.toUtf8() + "\n");
        // Closing writes out the buffered line before the program reads the file.
        ch.close();
        InstallationSettings installation;
        // Ch.txt names only the database, so the password has to come from the settings file.
        installation.databasePassword = started->password;
        installation.save(InstallationSettings::fileFor(folder));
    }

    // An ASSERT leaves only this function, and the calling test goes on, though it is marked as
    // failed. The size check comes first because no bytes at all would satisfy every search.
    void expectNoClearPasswordInTheFile() {
        const QByteArray bytes = fileBytes(file);
        ASSERT_GT(bytes.size(), 0);
        for (const QString& password : older_ledger::clearPasswords())
            EXPECT_FALSE(bytes.contains(password.toLatin1())) << password.toStdString();
    }

    // Schema, sums, row counts and passwords together. It holds only while nothing has been added
    // since older_ledger::create: nine entries, three tiers, three users, and the totals worked
    // out in the local-file test.
    void expectBooksWhole(DataModule1& dm) {
        fb::Connection& c = dm.connection();
        EXPECT_EQ(recordedSchemaVersion(c), programSchemaVersion());
        expectKeptSumsMatchTheEntries(c);
        const CashTotals totals = readCashTotals(dm);
        EXPECT_NEAR(totals.clients, 1068.11, 1e-9);
        EXPECT_NEAR(totals.suppliers, 7479.5, 1e-9);
        EXPECT_EQ(int(one(c, QStringLiteral("SELECT COUNT(*) FROM CREDIT"))), 9);
        EXPECT_EQ(int(one(c, QStringLiteral("SELECT COUNT(*) FROM TIERS"))), 3);
        const fb::Rows users =
            c.query(QStringLiteral("SELECT NOM_USER, MOT_PASS FROM UTILISATEUR ORDER BY CODE_USER_AUTO"));
        ASSERT_EQ(users.values.size(), 3u);
        EXPECT_TRUE(password_hash::verify(users.values[0][1].toString(), QStringLiteral("QZ7XK")));
        EXPECT_TRUE(password_hash::verify(users.values[2][1].toString(), QStringLiteral("MN4RT")));
    }

    // The tests compare this number before and after and do not expect zero, since the temporary
    // folder is shared and may hold such files from elsewhere.
    static int freedPagesBackupsInTemp() {
        return int(
            QDir(QDir::tempPath()).entryList({QStringLiteral("ledger-freed-pages-*")}, QDir::Files).size());
    }

    std::optional<TestServer> started;
    QTemporaryDir dir;
    QString folder;
    QString file;
    // Kept in the fixture so that a test can open a further attachment to the same database.
    fb::ConnectionSettings settings;
};

// Alone on the database, the upgrade makes it anew through the server: its freed pages no longer hold
// the old passwords, and every row is kept (a restore fires no trigger: no log row is added).
TEST_F(OlderDatabaseOnAServer, AloneItIsBroughtUpToDateAndMadeAnewWithoutTheClearPasswords) {
    const QByteArray before = fileBytes(file);
    for (const QString& password : older_ledger::clearPasswords())
        ASSERT_TRUE(before.contains(password.toLatin1())) << password.toStdString();
    const int backupsBefore = freedPagesBackupsInTemp();

    InFolder here(folder);
    DialogAnswerer answers;
    const RunningApplication run = startApplication({.showSplash = false});
    ASSERT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    fb::Connection& c = run.dataModule->connection();
    // Shows that the program went through the client library and that the test did not pass on a
    // local connection by accident.
    EXPECT_FALSE(c.settings().clientLibrary.isEmpty());
    expectBooksWhole(*run.dataModule);
    // The older database's one log row; neither the upgrade nor the restore adds any.
    EXPECT_EQ(int(one(c, QStringLiteral("SELECT COUNT(*) FROM ACTION_UTILISATEUR"))), 1);
    expectNoClearPasswordInTheFile();
    // The backup made on the way holds the whole of the books, so it must not stay in the
    // temporary folder.
    EXPECT_EQ(freedPagesBackupsInTemp(), backupsBefore);
    ASSERT_TRUE(run.loginWindow);
}

// Another attachment keeps the database from being made anew: it is upgraded, left as it is, and the
// administrator is told the commands; those commands, run as given, leave the file clean, and the next
// start says nothing more.
TEST_F(OlderDatabaseOnAServer, WithAnotherAttachmentTheAdministratorIsToldWhatToRun) {
    InFolder here(folder);
    DialogAnswerer answers;
    // Declared outside the block because the commands are run after it, when both attachments are
    // closed.
    QStringList commands;
    {
        fb::Connection other;
        other.open(settings);
        const RunningApplication run = startApplication({.showSplash = false});
        // Exactly one dialog is wanted, and front() below relies on there being one.
        ASSERT_EQ(answers.shown.size(), 1u) << answers.texts().join('|').toStdString();
        EXPECT_EQ(answers.shown.front().kind, QStringLiteral("warning"));
        const QString backup = file + QStringLiteral(".freed-pages.fbk");
        // The order matters: back up, replace the database from the backup, delete the backup. The
        // message carries a placeholder instead of the real password, which the test puts in just
        // before running each command.
        commands = {QStringLiteral("gbak -b -user SYSDBA -password SYSDBA-PASSWORD %1 %2")
                        .arg(settings.database, backup),
                    QStringLiteral("gbak -rep -user SYSDBA -password SYSDBA-PASSWORD %1 %2")
                        .arg(backup, settings.database),
                    QStringLiteral("rm %1").arg(backup)};
        EXPECT_EQ(
            answers.shown.front().text,
            QStringLiteral("Les anciens mots de passe en clair restent lisibles dans l'espace libéré du "
                           "fichier de la base de données du serveur : d'autres postes y étaient "
                           "connectés. Relancez le programme en SYSDBA quand aucun poste n'est "
                           "connecté, ou exécutez sur le serveur, aucun poste connecté :\n") +
                commands.join('\n'));
        ASSERT_TRUE(run.dataModule->isConnected());
        ASSERT_TRUE(run.loginWindow);
        // The warning is about leftover bytes only. The program runs on with the upgraded books
        // complete.
        expectBooksWhole(*run.dataModule);
        EXPECT_TRUE(fileBytes(file).contains(older_ledger::clearPasswords().last().toLatin1()));
    }

    // The administrator's commands, as the message gives them, with SYSDBA's password.
    for (QString command : commands) {
        command.replace(QStringLiteral("SYSDBA-PASSWORD"), started->password);
        // No shell is involved: the line is cut at its spaces and the first word is the program,
        // which works as long as no path contains a space.
        QStringList words = command.split(' ');
        const QString program = words.takeFirst();
        QProcess process;
        process.start(program, words);
        // Each command needs the one before it, as a restore without a finished backup could
        // destroy the database. The test therefore stops at the first that fails or takes more
        // than a minute.
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0)
            << command.toStdString() << ": " << process.readAllStandardError().toStdString();
    }
    expectNoClearPasswordInTheFile();

    // Made anew by the administrator: nothing more to say, even with another attachment open.
    answers.shown.clear();
    fb::Connection other;
    other.open(settings);
    const RunningApplication again = startApplication({.showSplash = false});
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    expectBooksWhole(*again.dataModule);
}

// Left by another attachment at the upgrade, the database is made anew at the administrator's next
// start that has it alone.
TEST_F(OlderDatabaseOnAServer, LeftByAnotherAttachmentItIsMadeAnewAtALaterStartAlone) {
    InFolder here(folder);
    DialogAnswerer answers;
    {
        fb::Connection other;
        other.open(settings);
        const RunningApplication first = startApplication({.showSplash = false});
        ASSERT_EQ(answers.texts(QStringLiteral("warning")).size(), 1);
    }
    // The answerer keeps what it has shown, so the first start's warning must be dropped before
    // the second start is judged.
    answers.shown.clear();
    const RunningApplication second = startApplication({.showSplash = false});
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    expectBooksWhole(*second.dataModule);
    expectNoClearPasswordInTheFile();
}

// What the upgrade says about the server's freed pages, in Arabic too (the commands stay as typed).
TEST(UpgradeTexts, TheFreedPagesTextsHaveTheirArabic) {
    const LocalizerPair localizers;
    for (const QString& french :
         {database_opening::freedSpaceLeftText(), database_opening::serverRestoreFailedText()}) {
        const QString arabic = localizers.AR.text("TUpgrade", french);
        // Getting the French back would mean that no translation was found.
        EXPECT_NE(arabic, french) << french.toStdString();
        // U+0645 is the Arabic letter meem. Finding it shows that the text is in Arabic script and
        // not merely different from the French.
        EXPECT_TRUE(arabic.contains(QChar(0x0645))) << arabic.toStdString();
        // The mark must stand in both languages or in neither; a translation without it would have
        // no place for the inserted text.
        EXPECT_EQ(arabic.contains(QLatin1String("%1")), french.contains(QLatin1String("%1")));
    }
    // The function takes the database first and the backup second, while the command names them
    // the other way round, source before target.
    EXPECT_EQ(database_opening::restoreCommand(QStringLiteral("10.0.0.2/3050:/srv/KORVAL.ORL"),
                                               QStringLiteral("/tmp/ledger-freed-pages-a.fbk")),
              QStringLiteral("gbak -rep -user SYSDBA -password SYSDBA-PASSWORD /tmp/ledger-freed-pages-a.fbk "
                             "10.0.0.2/3050:/srv/KORVAL.ORL"));
}

} // namespace
