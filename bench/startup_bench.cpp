// Start-up to the login window shown, splash excluded: the main window, the working folder, the
// settings, the connection with the options, the password upgrade check, the login window with its
// languages and its user list. In this process (StartupToLogin), and as a new process
// (StartupProcess: the program loaded, Qt and the client library started, the login window painted).
// Local-file mode on the embedded database, or client-library mode on the server the bench uses.
#include "app/login_window.h"
#include "app/startup.h"
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/login.h"
#include "data/working_folder.h"
#include "ledger/TMenu_principale.h"
#include "platform/dialogs.h"
#include "platform/firebird/fb_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// A working folder for the database: in local-file mode, data/KORVAL.ORL is the given file; in
// client-library mode, the client library, Ch.txt naming the server's database, and the settings
// with SYSDBA's password.
void makeWorkingFolder(const QString& root, const QString& localDatabase) {
    QDir().mkpath(root + QStringLiteral("data"));
    if (!bench::throughServer()) {
        QFile::link(localDatabase, root + QStringLiteral("data/KORVAL.ORL"));
        return;
    }
    QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"), root + clientLibraryFileName());
    QFile names(root + QStringLiteral("Ch.txt"));
    if (names.open(QIODevice::WriteOnly | QIODevice::Text))
        QTextStream(&names) << bench::databaseCopy() << '\n';
    InstallationSettings settings;
    settings.databasePassword = bench::connectionSettings().password;
    settings.save(InstallationSettings::fileFor(root));
}

// The folder over the benchmark's database, for start-up in this process.
const QString& workingFolder() {
    static const QString path = [] {
        const QString root = withTrailingSeparator(bench::temporaryFolder(QStringLiteral("ledger-startup")));
        makeWorkingFolder(root, bench::databaseCopy());
        return root;
    }();
    return path;
}

// The folder for start-up as a new process. The embedded engine opens a file for one process only,
// and this one holds the benchmark's copy: the new process gets a copy of its own.
const QString& processWorkingFolder() {
    static const QString path = [] {
        const QString root =
            withTrailingSeparator(bench::temporaryFolder(QStringLiteral("ledger-startup-process")));
        QString database = bench::databaseCopy();
        if (!bench::throughServer()) {
            database = root + QStringLiteral("own.fdb");
            QFile::copy(bench::databaseCopy(), database);
            QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        makeWorkingFolder(root, database);
        return root;
    }();
    return path;
}

// Start-up must not wait for a click: any box it would show is printed and counted as a failure.
class FailOnBox : public Dialogs {
public:
    void information(QWidget*, const QString& t) override { fail(t); }
    void warning(QWidget*, const QString& t) override { fail(t); }
    bool question(QWidget*, const QString& t, Title) override { return fail(t), false; }
    void yesOnly(QWidget*, const QString& t) override { fail(t); }
    void error(QWidget*, const QString& t) override { fail(t); }
    QString password(QWidget*, const QString& t, const QString&) override { return fail(t), QString(); }
    int boxes = 0;

private:
    void fail(const QString& text) {
        ++boxes;
        std::fprintf(stderr, "start-up showed: %s\n", qPrintable(text));
    }
};

void StartupToLogin_path(benchmark::State& state) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(workingFolder());
    FailOnBox boxes;
    Dialogs::install(&boxes);
    for (auto _ : state) {
        auto run = std::make_unique<RunningApplication>(startApplication({.showSplash = false}));
        bench::paintPending();
        state.PauseTiming();
        if (!run->loginWindow || !run->loginWindow->isVisible() || run->loginWindow->userList().isEmpty())
            state.SkipWithError("the login window is not shown with its users");
        run.reset();
        state.ResumeTiming();
    }
    Dialogs::install(nullptr);
    QDir::setCurrent(previous);
    if (boxes.boxes > 0)
        state.SkipWithError("start-up showed a message");
}

// The same database work alone: attach, read the options and the user list, detach.
void StartupToLogin_sql(benchmark::State& state) {
    for (auto _ : state) {
        fb::Connection connection;
        connection.open(bench::connectionSettings());
        benchmark::DoNotOptimize(connection.query(QStringLiteral("SELECT * FROM OPTION_KORVAL")));
        benchmark::DoNotOptimize(connection.query(login::kUserListSql));
        state.PauseTiming();
        connection.close();
        state.ResumeTiming();
    }
}

// A new process in the working folder, from its start until it prints that the login window is
// painted (its own measure: the time the user waits, program loading included).
void StartupProcess(benchmark::State& state) {
    const QString folder = processWorkingFolder();
    for (auto _ : state) {
        QProcess probe;
        probe.setWorkingDirectory(folder);
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        probe.start(QStringLiteral(LEDGER_STARTUP_PROBE), {});
        QByteArray said;
        while (!said.contains('\n') && probe.waitForReadyRead(30000))
            said += probe.readAllStandardOutput();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        probe.waitForFinished(30000);
        if (!said.startsWith("shown")) {
            state.SkipWithError("the new process did not show the login window");
            return;
        }
    }
}

const bool goal = [] {
    bench::setGoal(QStringLiteral("StartupToLogin"),
                   QStringLiteral("login window shown within 300 ms, splash excluded"));
    bench::setGoal(QStringLiteral("StartupProcess"),
                   QStringLiteral("new process to the login window shown <= 300 ms, splash excluded"));
    return true;
}();

} // namespace

// Run as registered, one after another; the fastest and slowest run beside the median.
[[maybe_unused]] const bool startupRegistered = [] {
    bench::withRange(benchmark::RegisterBenchmark("StartupToLogin/path", StartupToLogin_path)
                         ->Unit(benchmark::kMillisecond)
                         ->Repetitions(15)
                         ->Iterations(1)
                         ->ReportAggregatesOnly(true));
    bench::withRange(benchmark::RegisterBenchmark("StartupProcess", StartupProcess)
                         ->Unit(benchmark::kMillisecond)
                         ->UseManualTime()
                         ->Repetitions(10)
                         ->Iterations(1)
                         ->ReportAggregatesOnly(true));
    bench::withRange(benchmark::RegisterBenchmark("StartupToLogin/sql", StartupToLogin_sql)
                         ->Unit(benchmark::kMillisecond)
                         ->Repetitions(15)
                         ->Iterations(1)
                         ->ReportAggregatesOnly(true));
    return true;
}();
