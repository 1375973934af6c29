#include "data/archive.h"
#include "ledger/archiving.h"
#include "tests/ledger/ledger_fixture.h"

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
        auto* archiving = window->findChild<Archiving*>();
        ASSERT_NE(archiving, nullptr);
        QSignalSpy ended(archiving, &Archiving::ended);
        for (int i = 0; i < clicks; ++i)
            child<QPushButton>("Archivage")->click();
        EXPECT_TRUE(archiving->isRunning());
        EXPECT_TRUE(child<QProgressBar>("archiveProgress")->isVisible());
        ASSERT_TRUE(ended.wait(30000));
        QTest::qWait(50); // a second run, had one started, would end here too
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
    const QDateTime first = QFileInfo(todaysArchive()).lastModified();
    archive();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, "information");
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("L'archive du jour existe déjà"))
        << dialogs.shown[1].text.toStdString();
    EXPECT_TRUE(dialogs.shown[1].text.contains(QFileInfo(todaysArchive()).fileName()));
    EXPECT_EQ(QFileInfo(todaysArchive()).lastModified(), first);
}

TEST_F(ArchiveButton, AFailureSaysWhyInTheInterfaceLanguageAndNeverThatArchivingIsDone) {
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

    window->setInterfaceLanguage(Language::French);
    QFile::remove(db.databaseFile());
    QFile::remove(archive::folderOf(db.workingFolder()));
    archive();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(
        dialogs.shown[1].text.startsWith("Archivage impossible : la base de données est introuvable."))
        << dialogs.shown[1].text.toStdString();
}

} // namespace
