/*
 * Presses the main window's archive button and follows the run to its end: the click starts
 * Archiving, its ended signal closes the wait, then the recorded dialogs and the archive file on
 * disk are checked. The fixture's tests work on a database of their own, while the last test acts
 * as a workstation of a Firebird server and is skipped when none was started. In both settings the
 * window is opened and given its working folder before the click, because the expected archive
 * path is computed from that same folder. The recorded dialogs accumulate over a test, so a second
 * run is read at index 1.
 */
#include "data/archive.h"
#include "data/installation_settings.h"
#include "ledger/archiving.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/server_ledger.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class ArchiveButton : public LedgerFixture {
protected:
    void openArchivingWindow(Language language = Language::French) {
        openWindow(language);
        window->setWorkingFolder(db.workingFolder());
    }
    // Clicks "Archivage" (twice when asked) and waits for the closing message.
    void archive(int clicks = 1) {
        // An ASSERT that fails in this helper returns from the helper alone; the calling test goes
        // on to its own checks.
        auto* archiving = window->findChild<Archiving*>();
        ASSERT_NE(archiving, nullptr);
        // The spy is connected before the click so that no emission can be missed.
        QSignalSpy ended(archiving, &Archiving::ended);
        for (int i = 0; i < clicks; ++i)
            child<QPushButton>("Archivage")->click();
        // Checked before the event loop turns again: click() has returned while the work is still
        // under way, so the archive does not hold up the window.
        EXPECT_TRUE(archiving->isRunning());
        EXPECT_TRUE(child<QProgressBar>("archiveProgress")->isVisible());
        // wait() runs the event loop, which lets the run report its end, and gives up after 30
        // seconds.
        ASSERT_TRUE(ended.wait(30000));
        QTest::qWait(50); // a second run, had one started, would end here too
        // With clicks = 2 the count must still be 1: the click made during a run starts nothing
        // and queues nothing.
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(archiving->isRunning());
        EXPECT_FALSE(child<QProgressBar>("archiveProgress")->isVisible());
    }
    QString todaysArchive() const { return archive::fileOf(db.workingFolder(), QDate::currentDate()); }
};

TEST_F(ArchiveButton, MakesTheDaysArchiveOnceEvenClickedTwiceAndClosesWithTheMessageBox) {
    db.addEntry(db.addTiers("ALI"), "CREDIT", 10, day(1));
    openArchivingWindow();
    EXPECT_FALSE(child<QProgressBar>("archiveProgress")->isVisible());
    archive(2);
    // Two clicks, one run, hence a single closing message.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "informationOnTop");
    EXPECT_EQ(dialogs.shown[0].title, "Message ");
    EXPECT_EQ(dialogs.shown[0].text, "Archivage Terminer ........");
    EXPECT_TRUE(QFileInfo::exists(todaysArchive()));
    // The window's own connection went on working meanwhile and still does.
    EXPECT_EQ(db.count("CREDIT"), 1);
}

TEST_F(ArchiveButton, SecondArchiveOfTheDaySaysTheFirstIsKept) {
    openArchivingWindow();
    archive();
    // Taken between the two runs and compared at the end: an equal modification time shows that
    // the second run left the first file untouched.
    const QDateTime first = QFileInfo(todaysArchive()).lastModified();
    archive();
    // The refusal also goes through ended, otherwise archive() would have timed out; its message
    // is the second one recorded.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, "information");
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("L'archive du jour existe déjà"))
        << dialogs.shown[1].text.toStdString();
    EXPECT_TRUE(dialogs.shown[1].text.contains(QFileInfo(todaysArchive()).fileName()));
    EXPECT_EQ(QFileInfo(todaysArchive()).lastModified(), first);
}

TEST_F(ArchiveButton, AFailureSaysWhyInTheInterfaceLanguageAndNeverThatArchivingIsDone) {
    // An ordinary file now occupies the path of the archive folder, so the folder cannot be
    // created there and nothing can be written in it.
    QFile blocker(archive::folderOf(db.workingFolder()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openArchivingWindow(Language::Arabic);
    archive();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "warning");
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("تعذرت الأرشفة : لا يمكن الكتابة في مجلد الأرشيف."))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains("ARCHIVE_KORVAL"));
    EXPECT_TRUE(window->untranslatedTexts().isEmpty())
        << window->untranslatedTexts().join(", ").toStdString();

    // The same window changes language between two failures, so the next message has to follow the
    // current language and not the one the window opened with.
    window->setInterfaceLanguage(Language::French);
    QFile::remove(db.databaseFile());
    // Removes the blocking file as well, which leaves the absent database as the one cause the
    // second message can name.
    QFile::remove(archive::folderOf(db.workingFolder()));
    archive();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(
        dialogs.shown[1].text.startsWith("Archivage impossible : la base de données est introuvable."))
        << dialogs.shown[1].text.toStdString();
}

} // namespace

namespace {

// A workstation of a server, connected as the ledger's own user with its role as the README says.
TEST(ArchiveButtonOnServer, MakesTheArchiveAsTheLedgersUserAndSaysWhereToMakeItWithoutAnEngine) {
    const std::unique_ptr<ServerLedger> server = ServerLedger::start();
    if (!server)
        GTEST_SKIP() << "no Firebird server started by the test command";
    server->admin().execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CHOIX_DATE_LIMITE) "
                            "VALUES ('ALI', 'CLIENT', '0')");
    const QString folder = server->workstationFolder("workstation");
    DataModule1 dm;
    // The settings come from the workstation's own file and are given before DataModuleCreate; the
    // assertion below confirms that the connection uses the ledger's user and not the
    // administrator who inserted the row.
    dm.setSettings(InstallationSettings::load(InstallationSettings::fileFor(folder)));
    dm.DataModuleCreate(folder);
    ASSERT_EQ(dm.connection().settings().user, server->user());
    DialogAnswerer dialogs;
    TMenu_principale window(dm);
    window.setInterfaceLanguage(Language::French);
    window.setCurrentUser(QStringLiteral("ADMIN"));
    window.show();
    window.setWorkingFolder(folder);
    auto* archiving = window.findChild<Archiving*>();
    ASSERT_NE(archiving, nullptr);
    // Each call makes a fresh spy, so an earlier run's signal cannot satisfy the wait.
    const auto click = [&] {
        QSignalSpy ended(archiving, &Archiving::ended);
        window.findChild<QPushButton*>("Archivage")->click();
        ASSERT_TRUE(ended.wait(60000));
    };
    click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Archivage Terminer ........");
    EXPECT_TRUE(QFileInfo::exists(archive::fileOf(folder, QDate::currentDate())));

    // No embedded engine on this workstation: said in the window's language, with where to go.
    archiving->setEmbeddedEngine(server->folder() + "missing/libEngine12.so");
    // Today's archive already exists from the first click. Moving the date one day on gives a path
    // with no file, so the run gets as far as the absent engine instead of answering that the
    // day's archive is there.
    archiving->setToday([] { return QDate::currentDate().addDays(1); });
    window.setInterfaceLanguage(Language::Arabic);
    click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, "warning");
    EXPECT_TRUE(
        dialogs.shown[1].text.startsWith("تعذرت الأرشفة على هذا الجهاز : محرك Firebird المدمج غير مثبت عليه"))
        << dialogs.shown[1].text.toStdString();
    EXPECT_TRUE(dialogs.shown[1].text.contains("missing/libEngine12.so"));
    EXPECT_TRUE(dialogs.shown[1].text.contains("gbak"));
    window.setInterfaceLanguage(Language::French);
    click();
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_TRUE(dialogs.shown[2].text.startsWith(
        "Archivage impossible sur ce poste : le moteur Firebird embarqué n'y est pas installé"))
        << dialogs.shown[2].text.toStdString();
    // After two failed runs nothing may remain at the next day's path, not even a partial file.
    EXPECT_FALSE(QFileInfo::exists(archive::fileOf(folder, QDate::currentDate().addDays(1))));
}

} // namespace
