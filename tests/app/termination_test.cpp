#include "data/working_folder.h"
#include "db/database_creator.h"
#include "platform/firebird/fb_connection.h"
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

// Whether the process holds the file open (the program has attached its database).
bool holdsOpen(qint64 pid, const QString& file) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            return true;
    return false;
}

struct SignalCase {
    const char* name;
    int signalNumber;
};

class Termination : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Termination, EndsTheRunningProgramAndLeavesItsDatabaseSound) {
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    createWorkingFolder(folder, test_passwords::kAdmin, test_passwords::kDeletion);
    const QString file = connectionModeOf(folder).localDatabase;

    QProcess program;
    program.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LEDGER_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QDeadlineTimer attached(20000);
    while (!holdsOpen(program.processId(), file) && !attached.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(holdsOpen(program.processId(), file)) << "the program did not open its database";
    QThread::msleep(500); // the login window comes up

    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(program.waitForFinished(5000)) << "still running after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The engine's full validation of the file finds nothing, and the database opens again.
    QProcess validation;
    validation.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                              QStringLiteral("SYSDBA"), file});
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

INSTANTIATE_TEST_SUITE_P(Signals, Termination,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
