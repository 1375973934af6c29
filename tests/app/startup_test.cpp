/*
 * Starts the application in working folders that are broken in different ways and in one that is
 * sound. Each broken folder comes from a table entry that holds the function that breaks it and
 * the words to expect; a single parameterised test runs them all and looks at the one dialog, the
 * captured standard error and the absence of windows. The remaining tests cover the message's
 * language and a full start with an upgrade and a login. A test closes its own database before
 * breaking the folder, and starts the program only after that.
 */
#include "app/login_window.h"
#include "app/opening_failure.h"
#include "app/startup.h"
#include "data/data_module.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "ledger/TMenu_principale.h"
#include "platform/localizer.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Start-up runs in the process's current folder, as the application does.
class InFolder {
public:
    // The old folder is stored before the new one is set, and the destructor puts it back even
    // when an assertion ends the test early.
    explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// What the program's standard error receives meanwhile.
class CapturedStandardError {
public:
    // Works on the file descriptor and not on a Qt message handler, so what native libraries write
    // to standard error is caught as well.
    CapturedStandardError() {
        // Text already buffered belongs to the time before the capture and is sent to the old
        // target first.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int file = ::open(file_.toLocal8Bit().constData(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~CapturedStandardError() { restore(); }
    // Ends the capture as well as reading it: the descriptor is put back first, so the file is
    // complete, and later output goes to the real standard error.
    QString text() {
        restore();
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    // May be called twice, by text() and again by the destructor. The first call sets saved_ to -1
    // and the second then does nothing.
    void restore() {
        if (saved_ < 0)
            return;
        // Without this flush, buffered words of the capture would come out on the real standard
        // error and be missing from the file.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    // Must stay above file_, whose initialiser asks it for a path; members are initialised in the
    // order of their declaration.
    QTemporaryDir dir_;
    QString file_ = dir_.filePath(QStringLiteral("stderr.txt"));
    int saved_ = -1;
};

// Returns nothing because ASSERT needs a void function. A failure leaves only this helper, but the
// test is still marked as failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString systemClientLibrary() {
    return QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
}

// One way a working folder's database cannot open: how the folder is broken, what the message says
// (two parts of it: the problem and the next step) and what the engine said, in the program's output.
struct OpeningCase {
    // Becomes part of the test's name, so it must be unique and consist of letters and digits.
    const char* name;
    std::function<bool(const QString& folder)> breakFolder; // false: the case cannot be made here
    const char* problem;
    const char* nextStep;
    const char* engineWords; // nullptr: refused before connecting
};
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

QString databaseOf(const QString& folder) {
    return folder + QStringLiteral("data/KORVAL.ORL");
}

// The result is constant so that the call can serve as a case's breakFolder; a failed write is
// reported by the assertion in writeFile.
bool replaceDatabase(const QString& folder, const QByteArray& bytes) {
    QFile::remove(databaseOf(folder));
    writeFile(databaseOf(folder), bytes);
    return true;
}

// A sound database to start from. The cases that cut it short or blank some pages then differ from
// a good file in that one respect.
QByteArray templateBytes() {
    QFile f(testTemplateDatabase());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A workstation of a server: the client library, Ch.txt, and the settings' password when given.
bool workstation(const QString& folder, const QByteArray& chTxt, const QString& password,
                 bool library = true) {
    // Without the real library, a text file takes its name: the folder still looks like a
    // workstation's, but loading fails.
    if (library)
        QFile::link(systemClientLibrary(), folder + clientLibraryFileName());
    else
        writeFile(folder + clientLibraryFileName(), "not a library");
    // Null and empty mean different things here. QByteArray() writes no Ch.txt at all, while ""
    // writes an empty one, and the two cases expect different messages.
    if (!chTxt.isNull())
        writeFile(folder + "Ch.txt", chTxt);
    // Loaded and then changed, so the folder's other settings stay as they were. An empty password
    // gives the case where none is configured.
    InstallationSettings settings = InstallationSettings::load(InstallationSettings::fileFor(folder));
    settings.databaseUser = QStringLiteral("LEDGER");
    settings.databasePassword = password;
    settings.save(InstallationSettings::fileFor(folder));
    return true;
}

// A static inside the function is built on first use, so the table is ready when the suite below
// is registered before main, and the reference stays valid afterwards.
const std::vector<OpeningCase>& openingCases() {
    static const std::vector<OpeningCase> cases = {
        {"NoDataFolder", [](const QString& f) { return QDir(f + "data").removeRecursively(); },
         "n'a pas de base de données", "ledger_createdb --working-folder", nullptr},
        {"ZeroByteFile", [](const QString& f) { return replaceDatabase(f, {}); },
         "n'est pas une base de données du registre", "ledger_createdb --restore ARCHIVE",
         "File size is less"},
        {"TextFile", [](const QString& f) { return replaceDatabase(f, "KORVAL\nnot a database\n"); },
         "n'est pas une base de données du registre", "ledger_createdb --restore ARCHIVE",
         "File size is less"},
        {"ImageFile",
         [](const QString& f) {
             QByteArray png("\x89PNG\r\n\x1a\n", 8);
             // The filler brings the file to 16392 bytes, so the engine is expected to object to
             // its contents and not to its size as with the short text file.
             png += QByteArray(16384, '\x7f');
             return replaceDatabase(f, png);
         },
         "n'est pas une base de données du registre", "ledger_createdb --restore ARCHIVE",
         "not a valid database"},
        {"TruncatedFile", [](const QString& f) { return replaceDatabase(f, templateBytes().left(100000)); },
         "n'est pas une base de données du registre", "ledger_createdb --restore ARCHIVE",
         "File size is less"},
        {"CorruptPages",
         [](const QString& f) {
             QByteArray bytes = templateBytes();
             const int pageSize = 16384;
             // Pages 0 to 2 are kept, so the file still passes for a database. Zeros run from byte
             // 3 * 16384 = 49152 up to byte 655360, or to the end of a shorter file.
             for (int i = 3 * pageSize; i < std::min<int>(bytes.size(), 40 * pageSize); ++i)
                 bytes[i] = 0; // pages of no type where the engine expects its own
             return replaceDatabase(f, bytes);
         },
         "est endommagée", "ledger_createdb --restore ARCHIVE", "corrupt"},
        {"FolderInItsPlace",
         [](const QString& f) { return QFile::remove(databaseOf(f)) && QDir().mkpath(databaseOf(f)); },
         "est un dossier, pas une base de données", "Déplacez ce dossier", nullptr},
        {"ReadOnlyFile",
         [](const QString& f) {
             QFile::setPermissions(databaseOf(f), QFileDevice::ReadOwner);
             // Permissions do not stop root, so access() asks whether the file can still be
             // written. If chattr fails too, the case reports false and is skipped.
             if (::access(databaseOf(f).toLocal8Bit().constData(), W_OK) == 0)   // the administrator: made
                 return QProcess::execute("chattr", {"+i", databaseOf(f)}) == 0; // immutable instead
             return true;
         },
         "est en lecture seule", "le droit d'écrire", "read-write access"},
        {"UnreadableSettings",
         [](const QString& f) {
             const QString settings = InstallationSettings::fileFor(f);
             // A folder under the file's name cannot be read as a file by anyone, root included,
             // so this works whoever runs the tests.
             return QFile::remove(settings) && QDir().mkpath(settings); // a folder in its place
         },
         "Le fichier des réglages", "ne peut pas être lu", "Cannot read the settings file"},
        {"ChTxtMissing", [](const QString& f) { return workstation(f, QByteArray(), "secret"); },
         "le fichier", "sa première ligne nomme la base du serveur", nullptr},
        {"ChTxtEmpty", [](const QString& f) { return workstation(f, "", "secret"); },
         "sa première ligne est vide", "192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL", nullptr},
        {"ChTxtNamingNoServer",
         [](const QString& f) { return workstation(f, "data/KORVAL.ORL\n", "secret"); },
         "« data/KORVAL.ORL », qui n'est pas une base sur un serveur",
         "Écrivez sur sa première ligne le serveur", nullptr},
        {"BadClientLibrary",
         [](const QString& f) { return workstation(f, "127.0.0.1/3050:/srv/KORVAL.ORL\n", "secret", false); },
         "La bibliothèque cliente", "libfbclient2", "Cannot load the Firebird client library"},
        {"NoDatabasePassword",
         [](const QString& f) { return workstation(f, "127.0.0.1/3050:/srv/KORVAL.ORL\n", {}); },
         "ne donne pas le mot de passe de la base", "database_password=", nullptr},
        {"ServerNotAnswering",
         [](const QString& f) { return workstation(f, "127.0.0.1/1:/srv/KORVAL.ORL\n", "secret"); },
         "Le serveur de la base 127.0.0.1/1:/srv/KORVAL.ORL ne répond pas", "que Firebird y tourne",
         "network request"},
    };
    return cases;
}

class DatabaseThatCannotOpen : public ::testing::TestWithParam<OpeningCase> {};

// A file made immutable for the case is made removable again before its folder goes.
struct Unfrozen {
    QString file;
    ~Unfrozen() {
        // Does nothing when the file is missing, is a folder or is writable. A file that is merely
        // read-only passes through here too, and the outcome of chattr is ignored.
        if (QFileInfo(file).isFile() && !QFileInfo(file).isWritable())
            QProcess::execute("chattr", {"-i", file});
    }
};

// One message names the problem and the next step, the engine's words go to the program's output, and no
// login window opens on a connection that is not there.
TEST_P(DatabaseThatCannotOpen, SaysWhyOnceAndOpensNoLoginWindow) {
    const OpeningCase& c = GetParam();
    TestDatabase db;
    const QString folder = db.workingFolder();
    // Declared after db and so destroyed before it, which lifts the immutable flag before the
    // folder is cleared away.
    const Unfrozen unfrozen{databaseOf(folder)};
    // The test's own connection must let go of the file before it is replaced, cut or removed.
    db.dm().closeDatabase();
    if (!c.breakFolder(folder))
        GTEST_SKIP() << "this folder cannot be broken that way here";
    InFolder here(folder);
    DialogAnswerer answers;
    CapturedStandardError output;
    const RunningApplication run = startApplication({.showSplash = false});
    // Taken right after the start, so the captured text holds the words of start-up and nothing
    // from the checks below.
    const QString engineOutput = output.text();

    ASSERT_EQ(answers.shown.size(), 1u) << answers.texts().join("\n|").toStdString();
    EXPECT_EQ(answers.shown.front().kind, "error");
    const QString shown = answers.shown.front().text;
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.problem))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.nextStep))) << shown.toStdString();
    // A mark still visible would mean that a path or name was not filled in.
    EXPECT_FALSE(shown.contains("%1") || shown.contains("%2")) << shown.toStdString();
    // The engine's English stays out of the message, in the program's output.
    for (const char* english : {"I/O error", "not a valid database", "connection is not open", "Cannot"})
        EXPECT_FALSE(shown.contains(english)) << shown.toStdString();
    // Cases with a null pointer are refused before any connection is tried, so there are no engine
    // words to look for.
    if (c.engineWords)
        EXPECT_TRUE(engineOutput.contains(c.engineWords)) << engineOutput.toStdString();
    EXPECT_TRUE(run.failed);
    EXPECT_FALSE(run.dataModule->isConnected());
    EXPECT_FALSE(run.loginWindow);
    EXPECT_FALSE(run.mainWindow);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseThatCannotOpen, ::testing::ValuesIn(openingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// On an Arabic system the message is Arabic, read from the right.
TEST(Startup, TheMessageOfADatabaseThatCannotOpenFollowsTheSystemsLanguage) {
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back for the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Algeria));
    // A folder with nothing in it is enough: it has no database, the same problem as in the
    // NoDataFolder case.
    QTemporaryDir empty;
    {
        InFolder here(empty.path());
        DialogAnswerer answers;
        const RunningApplication run = startApplication({.showSplash = false});
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_TRUE(answers.shown.front().text.startsWith(QStringLiteral("المجلد ")))
            << answers.shown.front().text.toStdString();
        EXPECT_TRUE(answers.shown.front().text.contains("ledger_createdb --working-folder"));
        EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
        EXPECT_FALSE(run.loginWindow);
    }
    QLocale::setDefault(before);
    // Every message has its Arabic text.
    const Localizer arabic(Language::Arabic);
    // Counts through the values as numbers, which needs them to run without gaps from 0 and Other
    // to stay the last; a value added after it would not be checked.
    for (int p = 0; p <= int(opening_failure::Problem::Other); ++p) {
        const auto problem = opening_failure::Problem(p);
        if (problem != opening_failure::Problem::AlreadyOpen)
            EXPECT_TRUE(
                arabic.hasTranslation(opening_failure::kContext, opening_failure::frenchText(problem)))
                << p;
    }
}

TEST(Startup, OpensTheDatabaseOfTheWorkingFolderAndShowsTheLoginWindow) {
    TestDatabase db;
    // A user of an older database whose password was kept in clear; the database's upgrades run again.
    db.connection().execute(
        QStringLiteral("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES ('KARIM', 'XY')"));
    // Without recorded versions the upgrades run from the beginning, and that is what turns the
    // clear password just inserted into a hash.
    db.connection().execute(QStringLiteral("DELETE FROM LEDGER_SCHEMA_VERSION"));
    InFolder here(db.workingFolder());
    DialogAnswerer answers;
    const RunningApplication run = startApplication({.showSplash = false});

    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    EXPECT_EQ(run.workingFolder, db.workingFolder());
    // Other code appends file names directly to this path, so the separator at the end is part of
    // what is promised.
    EXPECT_TRUE(run.workingFolder.endsWith(QDir::separator()));
    EXPECT_EQ(run.mainWindow->workingFolder(), db.workingFolder());
    EXPECT_TRUE(run.dataModule->isConnected());
    EXPECT_EQ(run.dataModule->settings().deletionPasswordHash, db.dm().settings().deletionPasswordHash);
    // The main window exists from the start but stays hidden until someone has logged in.
    EXPECT_FALSE(run.mainWindow->isVisible());
    ASSERT_TRUE(run.loginWindow->isVisible());

    // Read over the test's own connection. Firebird shows another attachment committed rows only,
    // so the hash must have been committed during start-up.
    const QString stored =
        db.connection()
            .query(QStringLiteral("SELECT MOT_PASS FROM UTILISATEUR WHERE NOM_USER = 'KARIM'"))
            .values.front()[0]
            .toString();
    EXPECT_TRUE(password_hash::isHash(stored));

    auto* users = run.loginWindow->findChild<QComboBox*>(QStringLiteral("userBox"));
    ASSERT_EQ(users->count(), 2);
    // The inserted user is the second in the list. The password was stored in capitals and is
    // typed in small letters, so the login must accept either.
    users->setCurrentIndex(1);
    QTest::keyClicks(run.loginWindow->findChild<QLineEdit*>(QStringLiteral("passwordBox")),
                     QStringLiteral("xy"));
    QTest::mouseClick(run.loginWindow->findChild<QPushButton*>(QStringLiteral("enterButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(run.mainWindow->isVisible());
    EXPECT_EQ(run.mainWindow->currentUser(), QStringLiteral("KARIM"));
}

} // namespace
