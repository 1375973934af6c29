// The program under a real X server (Xvfb) whose display goes away.
#include "data/working_folder.h"
#include "platform/firebird/fb_connection.h"
#include "tests/support/running_ledger.h"
#include "tests/support/test_database.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// An X server of the test's own, on a display number no other one uses.
class VirtualDisplay {
public:
    // ready_ stays false when Xvfb is not installed or no attempt succeeds, so the test asks
    // ready() before it uses the display.
    VirtualDisplay() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        for (int attempt = 0; attempt < 20 && !ready_; ++attempt) {
            // Gives a number from 200 to 899 that differs between processes running at once and
            // moves on by 13 at each retry: process 1000 starts at 200 + 7000 % 700 = 200, then
            // tries 213.
            number_ = 200 + int((::getpid() * 7 + attempt * 13) % 700);
            // An X server keeps this lock file for the number it serves, so an existing one means
            // the number is taken.
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number_)))
                continue;
            server_.start(QStringLiteral("Xvfb"),
                          {QStringLiteral(":%1").arg(number_), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
            if (!server_.waitForStarted(5000))
                continue;
            // A started process does not yet accept clients. The socket file shows that it
            // listens, and the wait for it ends after 5 s.
            QDeadlineTimer up(5000);
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number_);
            while (!QFileInfo::exists(socket) && server_.state() == QProcess::Running && !up.hasExpired())
                QThread::msleep(50);
            ready_ = server_.state() == QProcess::Running && QFileInfo::exists(socket);
            if (!ready_) {
                server_.kill();
                server_.waitForFinished(2000);
            }
        }
    }
    ~VirtualDisplay() { goAway(); }
    bool ready() const { return ready_; }
    QString name() const { return QStringLiteral(":%1").arg(number_); }
    void goAway() {
        // Runs twice when a test has already called it: the second call, from the destructor,
        // finds the server not running and does nothing.
        if (server_.state() != QProcess::NotRunning) {
            // kill() sends SIGKILL, so the server cannot close down in order and its clients
            // simply lose their connection.
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

private:
    QProcess server_;
    int number_ = 0;
    bool ready_ = false;
};

struct LossCase {
    const char* name;
    bool withDatabase;    // false: the start-up message of a folder without a database is shown
    bool endingMeanwhile; // SIGTERM at the same moment: the display goes while the program ends
};
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayGoingAway : public ::testing::TestWithParam<LossCase> {};

TEST_P(DisplayGoingAway, TheProgramEndsWithinSecondsAndTheDatabaseOpensElsewhere) {
    const LossCase& c = GetParam();
    VirtualDisplay display;
    if (!display.ready())
        GTEST_SKIP() << "no Xvfb to run the program under a display (the test setup installs it)";
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    const QString database = connectionModeOf(folder).localDatabase;
    if (c.withDatabase) {
        makeTestTemplateDatabase();
        QDir().mkpath(QFileInfo(database).absolutePath());
        ASSERT_TRUE(QFile::copy(testTemplateDatabase(), database));
        // QFile::copy takes the permissions along with the content. The program must be able to
        // write to the copy, whatever the template allows.
        QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Ties the program to the test's own X server, even when the tests are run from a desktop
    // session with another platform or display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(LEDGER_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    if (c.withDatabase) {
        // The open file is the sign that the start-up has reached the database. Without this wait
        // the display could go before there is a connection to lose.
        QDeadlineTimer attached(20000);
        while (!processHoldsOpen(program.processId(), database) && !attached.hasExpired())
            QThread::msleep(50);
        ASSERT_TRUE(processHoldsOpen(program.processId(), database))
            << "the program did not open its database";
    }
    QThread::msleep(3000); // the splash gone, the login window or the message up

    // A program that had already stopped by itself would pass the checks below without having lost
    // a display.
    ASSERT_EQ(program.state(), QProcess::Running);
    if (c.endingMeanwhile)
        ::kill(pid_t(program.processId()), SIGTERM);
    QElapsedTimer ending;
    ending.start();
    display.goAway();
    // Waits longer than the 5 s allowed, so that a slow end is told from a hang: an end after 6200
    // ms fails with that time, one after 8 s as still running.
    const bool ended = program.waitForFinished(8000);
    const qint64 took = ending.elapsed();
    if (!ended) {
        ::kill(pid_t(program.processId()), SIGKILL);
        program.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "still running 8 s after its display went away";
    EXPECT_LT(took, 5000) << took << " ms";
    if (c.withDatabase) {
        // A second connection must open the file and read from it, which shows that the ended
        // program left the database usable.
        fb::Connection other;
        fb::ConnectionSettings settings;
        settings.database = database;
        other.open(settings);
        EXPECT_EQ(
            other.query(QStringLiteral("SELECT NOM_USER FROM UTILISATEUR")).values.front()[0].toString(),
            QStringLiteral("ADMIN"));
    }
}

INSTANTIATE_TEST_SUITE_P(States, DisplayGoingAway,
                         ::testing::Values(LossCase{"AtTheLoginWindow", true, false},
                                           LossCase{"WhileEnding", true, true},
                                           LossCase{"ShowingTheStartUpMessage", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
