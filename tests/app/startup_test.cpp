#include "app/login_window.h"
#include "app/startup.h"
#include "data/data_module.h"
#include "data/password_hash.h"
#include "ledger/TMenu_principale.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Start-up runs in the process's current folder, as the application does.
class InFolder {
public:
    explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

TEST(Startup, WithAMissingDatabaseTheErrorShowsAndTheLoginWindowStillComesUp) {
    QTemporaryDir empty;
    InFolder here(empty.path());
    DialogAnswerer answers;
    const RunningApplication run = startApplication({.showSplash = false});

    const QStringList errors = answers.texts(QStringLiteral("error"));
    ASSERT_FALSE(errors.isEmpty());
    // The engine's own text, naming the database it could not open.
    EXPECT_TRUE(errors.front().contains(QStringLiteral("KORVAL.ORL"))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("I/O error"))) << errors.front().toStdString();
    EXPECT_FALSE(run.dataModule->isConnected());
    ASSERT_TRUE(run.loginWindow);
    EXPECT_TRUE(run.loginWindow->isVisible());
    EXPECT_EQ(run.loginWindow->findChild<QComboBox*>(QStringLiteral("userBox"))->count(), 0);
    ASSERT_TRUE(run.mainWindow);
    EXPECT_FALSE(run.mainWindow->isVisible());
    EXPECT_TRUE(answers.texts(QStringLiteral("yesOnly")).isEmpty());
}

TEST(Startup, OpensTheDatabaseOfTheWorkingFolderAndShowsTheLoginWindow) {
    TestDatabase db;
    // A user of an older database whose password was kept in clear; the database's upgrades run again.
    db.connection().execute(
        QStringLiteral("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES ('KARIM', 'XY')"));
    db.connection().execute(QStringLiteral("DELETE FROM LEDGER_SCHEMA_VERSION"));
    InFolder here(db.workingFolder());
    DialogAnswerer answers;
    const RunningApplication run = startApplication({.showSplash = false});

    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    EXPECT_EQ(run.workingFolder, db.workingFolder());
    EXPECT_TRUE(run.workingFolder.endsWith(QDir::separator()));
    EXPECT_EQ(run.mainWindow->workingFolder(), db.workingFolder());
    EXPECT_TRUE(run.dataModule->isConnected());
    EXPECT_EQ(run.dataModule->settings().deletionPasswordHash, db.dm().settings().deletionPasswordHash);
    EXPECT_FALSE(run.mainWindow->isVisible());
    ASSERT_TRUE(run.loginWindow->isVisible());

    const QString stored =
        db.connection()
            .query(QStringLiteral("SELECT MOT_PASS FROM UTILISATEUR WHERE NOM_USER = 'KARIM'"))
            .values.front()[0]
            .toString();
    EXPECT_TRUE(password_hash::isHash(stored));

    auto* users = run.loginWindow->findChild<QComboBox*>(QStringLiteral("userBox"));
    ASSERT_EQ(users->count(), 2);
    users->setCurrentIndex(1);
    QTest::keyClicks(run.loginWindow->findChild<QLineEdit*>(QStringLiteral("passwordBox")),
                     QStringLiteral("xy"));
    QTest::mouseClick(run.loginWindow->findChild<QPushButton*>(QStringLiteral("enterButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(run.mainWindow->isVisible());
    EXPECT_EQ(run.mainWindow->currentUser(), QStringLiteral("KARIM"));
}

} // namespace
