// Start-up to the login window shown, splash excluded, on the embedded database: the main window,
// the working folder, the settings, the connection with the options, the password upgrade check,
// the login window with its languages and its user list.
#include "app/login_window.h"
#include "app/startup.h"
#include "bench/bench_support.h"
#include "data/data_module.h"
#include "data/login.h"
#include "data/working_folder.h"
#include "ledger/TMenu_principale.h"
#include "platform/dialogs.h"
#include "platform/firebird/fb_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// A working folder in local-file mode whose data/KORVAL.ORL is the benchmark's copy of the database.
const QString& workingFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ledger-startup-XXXXXX"));
    static const QString path = [] {
        const QString root = withTrailingSeparator(folder.path());
        QDir().mkpath(root + QStringLiteral("data"));
        QFile::link(bench::databaseCopy(), root + QStringLiteral("data/KORVAL.ORL"));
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
        QCoreApplication::processEvents();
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
        fb::ConnectionSettings settings;
        settings.database = workingFolder() + QStringLiteral("data/KORVAL.ORL");
        connection.open(settings);
        benchmark::DoNotOptimize(connection.query(QStringLiteral("SELECT * FROM OPTION_KORVAL")));
        benchmark::DoNotOptimize(connection.query(login::kUserListSql));
        state.PauseTiming();
        connection.close();
        state.ResumeTiming();
    }
}

const bool goal = [] {
    bench::setGoal(QStringLiteral("StartupToLogin"),
                   QStringLiteral("login window shown within 300 ms, splash excluded"));
    return true;
}();

} // namespace

BENCHMARK(StartupToLogin_path)
    ->Name("StartupToLogin/path")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->Iterations(1)
    ->ReportAggregatesOnly(true);
BENCHMARK(StartupToLogin_sql)
    ->Name("StartupToLogin/sql")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->Iterations(1)
    ->ReportAggregatesOnly(true);
