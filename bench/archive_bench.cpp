// "Archivage" at shop scale: the day's archive as the main window makes it (clicked, shown, until the
// closing box), with the longest time the window's event loop waited meanwhile; a plain `cp` of the
// same file (and `cp` then `sync` of it) to compare; and, when a server is named, the client-library
// mode as the ledger's user (one snapshot read here), beside the server's backup streamed and restored.
//   LEDGER_BENCH_SERVER=127.0.0.1/PORT LEDGER_BENCH_SERVER_PASSWORD=... LEDGER_BENCH_SERVER_DB=/path
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/archive.h"
#include "data/archive_job.h"
#include "db/database_creator.h"
#include "ledger/TMenu_principale.h"
#include "ledger/archiving.h"
#include "platform/dialogs.h"
#include "platform/file_copy.h"
#include "platform/firebird/fb_backup.h"
#include "platform/firebird/fb_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

// Counts the closing boxes instead of waiting for a click.
class CountingBoxes : public Dialogs {
public:
    void information(QWidget*, const QString& t) override { note(t); }
    void informationOnTop(QWidget*, const QString&, const QString& t) override { note(t); }
    void warning(QWidget*, const QString& t) override { note(t); }
    bool question(QWidget*, const QString& t, Title) override { return note(t), false; }
    void yesOnly(QWidget*, const QString& t) override { note(t); }
    void error(QWidget*, const QString& t) override { note(t); }
    QString password(QWidget*, const QString& t, const QString&) override { return note(t), QString(); }
    QString last;

private:
    void note(const QString& text) { last = text; }
};

// A working folder beside the bench's copy of the database, removed with it at the end of the run.
QString folderPath() {
    static const QString folder = [] {
        const QString path = QFileInfo(bench::databaseCopy()).absolutePath() + QStringLiteral("/archiving/");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

void removeArchives() {
    QDir(archive::folderOf(folderPath())).removeRecursively();
}

// The local-file way copies the database's file: through a server the bench does not own the file
// (the client-library way is ArchiveServer/path).
bool localFileOnly(benchmark::State& state) {
    if (!bench::throughServer())
        return true;
    state.SkipWithError("local-file mode only; through a server see ArchiveServer/path");
    return false;
}

void Archive_path(benchmark::State& state) {
    if (!localFileOnly(state))
        return;
    TMenu_principale& window = bench::mainWindow();
    window.setWorkingFolder(folderPath());
    window.show();
    // Painted once before the first click: the first painting of the lists is not the archive's.
    QElapsedTimer painting;
    painting.start();
    while (painting.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    CountingBoxes boxes;
    Dialogs::install(&boxes);
    auto* archiving = window.findChild<Archiving*>();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Archivage"));
    qint64 worstWait = 0;
    for (auto _ : state) {
        qint64 longestWait = 0;
        state.PauseTiming();
        removeArchives();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // A timer every 10 ms: the longest gap between two of its calls is the longest the window
        // could not answer.
        QElapsedTimer sinceLast;
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout,
                         [&] { longestWait = std::max(longestWait, sinceLast.restart()); });
        bool ended = false;
        const QMetaObject::Connection end =
            QObject::connect(archiving, &Archiving::ended, [&ended] { ended = true; });
        sinceLast.start();
        ticks.start();
        button->click();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ticks.stop();
        QObject::disconnect(end);
        std::fprintf(stderr, "archive made; the window waited at most %lld ms\n", longestWait);
        worstWait = std::max(worstWait, longestWait);
    }
    Dialogs::install(nullptr);
    state.counters["longest_wait_ms"] = double(worstWait);
    if (boxes.last != Archiving::kDone)
        state.SkipWithError(qPrintable(QStringLiteral("the archive ended with: ") + boxes.last));
    removeArchives();
}

void plainCopy(benchmark::State& state, bool sync) {
    if (!localFileOnly(state))
        return;
    const QString target = folderPath() + QStringLiteral("copy.fdb");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        QProcess::execute(QStringLiteral("cp"), {bench::databaseCopy(), target});
        if (sync)
            QProcess::execute(QStringLiteral("sync"), {target});
    }
    QFile::remove(target);
}

void Archive_cp(benchmark::State& state) {
    plainCopy(state, false);
}
void Archive_cpSync(benchmark::State& state) {
    plainCopy(state, true);
}

// The ledger's own user with its role, as a shop's workstation connects (made here by SYSDBA, as the
// README says, once per run; a user left by an earlier run is used again).
fb::ConnectionSettings serverDatabase() {
    fb::ConnectionSettings database;
    database.database =
        qEnvironmentVariable("LEDGER_BENCH_SERVER") + ':' + qEnvironmentVariable("LEDGER_BENCH_SERVER_DB");
    database.password = qEnvironmentVariable("LEDGER_BENCH_SERVER_PASSWORD");
    database.clientLibrary = QStringLiteral("libfbclient.so.2");
    return database;
}

fb::ConnectionSettings ledgerUser() {
    static const fb::ConnectionSettings user = [] {
        fb::ConnectionSettings admin = serverDatabase();
        fb::Connection c;
        c.open(admin);
        try {
            c.executeScript(QStringLiteral("CREATE USER LEDGER_BENCH PASSWORD 'Bench1';"));
        } catch (const fb::Error&) {
            // there from an earlier run
        }
        c.executeScript(QStringLiteral("GRANT LEDGER_WORKSTATION TO LEDGER_BENCH;"));
        fb::ConnectionSettings s = admin;
        s.user = QStringLiteral("LEDGER_BENCH");
        s.password = QStringLiteral("Bench1");
        s.role = QStringLiteral("LEDGER_WORKSTATION");
        return s;
    }();
    return user;
}

// Through a server: the archive as a workstation makes it, the ledger's user reading one snapshot, on
// the archive's own thread as the window starts it, with the longest the event loop waited meanwhile.
void ArchiveServer_path(benchmark::State& state) {
    archive::Request request;
    request.database = ledgerUser();
    request.workingFolder = folderPath();
    request.day = QDate::currentDate();
    request.schema = ledgerSchemaScript();
    qint64 worstWait = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeArchives();
        state.ResumeTiming();
        ArchiveJob job;
        std::optional<ArchiveJob::Outcome> outcome;
        QObject::connect(&job, &ArchiveJob::finished, [&](const ArchiveJob::Outcome& o) { outcome = o; });
        qint64 longestWait = 0;
        QElapsedTimer sinceLast;
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout,
                         [&] { longestWait = std::max(longestWait, sinceLast.restart()); });
        QElapsedTimer t;
        t.start();
        sinceLast.start();
        ticks.start();
        job.start(request);
        while (!outcome)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ticks.stop();
        if (!outcome->result) {
            state.SkipWithError(qPrintable(outcome->detail));
            break;
        }
        std::fprintf(stderr, "server archive made in %lld ms; the event loop waited at most %lld ms\n",
                     t.elapsed(), longestWait);
        worstWait = std::max(worstWait, longestWait);
    }
    state.counters["longest_wait_ms"] = double(worstWait);
    removeArchives();
}

// The earlier client-library way, for comparison: the server's own backup (which needs SYSDBA or the
// database's owner) streamed here, restored by the embedded engine, counted and written to the disk.
void ArchiveServer_backupRestore(benchmark::State& state) {
    const QString backup = folderPath() + QStringLiteral("server.fbk");
    const QString restored = folderPath() + QStringLiteral("server.fdb");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(backup);
        QFile::remove(restored);
        state.ResumeTiming();
        try {
            QElapsedTimer t;
            t.start();
            {
                QFile stream(backup);
                stream.open(QIODevice::WriteOnly);
                fb::backupToStream(serverDatabase(),
                                   [&](const char* data, qint64 n) { stream.write(data, n); });
            }
            fb::restoreBackupFile(backup, restored, [] {});
            QFile::remove(backup);
            // Checked and written to the disk, as the archive was then.
            archive::check(restored, 0);
            syncFile(restored);
            std::fprintf(stderr, "server backup and restore made in %lld ms\n", t.elapsed());
        } catch (const fb::Error& e) {
            state.SkipWithError(qPrintable(e.text()));
            break;
        } catch (const archive::Error& e) {
            state.SkipWithError(qPrintable(e.detail()));
            break;
        }
    }
    QFile::remove(backup);
    QFile::remove(restored);
}

const int registered = [] {
    bench::setGoal(QStringLiteral("Archive"),
                   QStringLiteral("path <= 1.5 x cp at L, window waits <= 100 ms"));
    bench::registerCase("Archive/path", 1, 3, Archive_path);
    bench::registerCase("Archive/cp", 1, 3, Archive_cp);
    bench::registerCase("Archive/cpSync", 1, 3, Archive_cpSync);
    if (qEnvironmentVariableIsSet("LEDGER_BENCH_SERVER")) {
        bench::registerCase("ArchiveServer/path", 1, 3, ArchiveServer_path);
        bench::registerCase("ArchiveServer/backupRestore", 1, 3, ArchiveServer_backupRestore);
    }
    return 0;
}();

} // namespace
