#include "app/database_opening.h"
#include "app/login_window.h"
#include "app/startup.h"
#include "data/data_module.h"
#include "data/working_folder.h"
#include "platform/firebird/fb_connection.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/running_ledger.h"
#include "tests/support/test_database.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

struct SignalCase {
    const char* name;
    int signalNumber;
};

// The program itself, started in a new working folder of its own, up to its login window.
class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = withTrailingSeparator(dir.path());
        // A copy of the template: this process's own engine never opens the program's database, so
        // nothing of it waits on this process when the program closes the file.
        makeTestTemplateDatabase();
        file = connectionModeOf(folder).localDatabase;
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(QFile::copy(testTemplateDatabase(), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        program.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(LEDGER_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        QDeadlineTimer attached(20000);
        while (!processHoldsOpen(program.processId(), file) && !attached.hasExpired())
            QThread::msleep(50);
        ASSERT_TRUE(processHoldsOpen(program.processId(), file)) << "the program did not open its database";
        QThread::msleep(500); // the login window comes up
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            ::kill(pid_t(program.processId()), SIGKILL);
            program.waitForFinished(5000);
        }
    }

    QTemporaryDir dir;
    QString folder;
    QString file;
    QProcess program;
};

class Termination : public RunningProgram, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Termination, EndsTheRunningProgramAndLeavesItsDatabaseSound) {

    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(program.waitForFinished(5000)) << "still running after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The engine's full validation of the file finds nothing, and the database opens again.
    QProcess validation;
    validation.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"),
                                              QStringLiteral("-user"), QStringLiteral("SYSDBA"), file});
    ASSERT_TRUE(validation.waitForFinished(30000));
    EXPECT_EQ(validation.exitCode(), 0);
    EXPECT_EQ(validation.readAll().trimmed(), QByteArray());
    fb::Connection c;
    fb::ConnectionSettings settings;
    settings.database = file;
    c.open(settings);
    EXPECT_EQ(c.query(QStringLiteral("SELECT NOM_USER FROM UTILISATEUR")).values.front()[0].toString(),
              QStringLiteral("ADMIN"));
}

TEST_F(RunningProgram, ASecondCopyOnTheSameDatabaseSaysTheLedgerIsAlreadyOpenOnThisComputer) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    DialogAnswerer answers;
    {
        const RunningApplication second = startApplication({.showSplash = false});
        EXPECT_FALSE(second.dataModule->isConnected());
        EXPECT_TRUE(second.failed);
        EXPECT_FALSE(second.loginWindow); // nothing to log in to
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(answers.texts(), QStringList{database_opening::alreadyOpenText()});
}

// A copy that has not reached its windows yet (the splash), and a second copy whose start-up shows its
// message box, end on SIGTERM too.
TEST_F(RunningProgram, ACopyStillStartingOrShowingAMessageEndsOnSigterm) {
    for (int wait : {300, 4000}) {
        QProcess second;
        second.setWorkingDirectory(folder);
        second.setProcessEnvironment(program.processEnvironment());
        second.start(QStringLiteral(LEDGER_PROGRAM), {});
        ASSERT_TRUE(second.waitForStarted(5000));
        QThread::msleep(wait);
        ASSERT_TRUE(second.state() == QProcess::Running) << wait;
        ::kill(pid_t(second.processId()), SIGTERM);
        EXPECT_TRUE(second.waitForFinished(5000)) << "still running " << wait << " ms after its start";
        EXPECT_EQ(second.exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
