// Several workstations saving at once through a Firebird server: 1, 3, 12 and 24 connections (a thread
// each), each saving credits as the new-credit window does (saveNewEntry, then the main window's fold
// of the tiers's kept sums), all on the same tiers or each on a tiers of its own. Saves a second over
// all workstations, and the 99th percentile of one save. The server is one of the bench's own, started
// with the tests' script on a copy of the bench's database made for these cases (local-file mode only).
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/data_module.h"
#include "entry/entry_kind.h"
#include "entry/entry_operations.h"
#include "ledger/account_view.h"
#include "platform/firebird/fb_error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace {

constexpr int kSavesPerWorkstation = 200;

// The saves of these cases go to a copy of their own: the cases run after them read the books as
// generated (tens of thousands of entries more on one tiers would slow every one of them).
QString savesCopy() {
    static QTemporaryDir folder;
    static const QString file = [] {
        const QString path = folder.path() + QStringLiteral("/saves.fdb");
        bench::dataModule().closeDatabase(); // the file copied as the engine last wrote it
        const bool copied = QFile::copy(bench::databaseCopy(), path);
        bench::dataModule().openDatabase(bench::connectionSettings());
        if (!copied)
            return QString();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }();
    return file;
}

class BenchServer {
public:
    BenchServer() : root_(dir_.path() + QStringLiteral("/server")) { ok_ = start(); }
    ~BenchServer() { stop(); }
    bool ok() const { return ok_; }
    fb::ConnectionSettings settings() const {
        fb::ConnectionSettings s;
        s.database = QStringLiteral("127.0.0.1/") + read("port") + ':' + savesCopy();
        s.password = read("password");
        return s;
    }

private:
    bool start() {
        return QProcess::execute(QStringLiteral(LEDGER_SOURCE_DIR "/scripts/test_server.sh"),
                                 {QStringLiteral("start"), root_}) == 0;
    }
    // What the script's "stop" does (the server's process told to end, killed after 5 s), done here: no
    // process is started while the engine's and the client library's threads of this one still run.
    void stop() {
        bool isNumber = false;
        const pid_t pid = pid_t(read("pid").toInt(&isNumber));
        if (!isNumber || pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(pid, SIGKILL);
        QFile::remove(root_ + QStringLiteral("/pid"));
    }
    QString read(const char* name) const {
        QFile f(root_ + '/' + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir dir_;
    QString root_;
    bool ok_ = false;
};

void concurrentSaves(benchmark::State& state) {
    const int workstations = int(state.range(0));
    const bool sameTiers = state.range(1) != 0;
    if (bench::throughServer()) {
        state.SkipWithError("run in local-file mode: these cases start a server of their own on a copy");
        return;
    }
    if (savesCopy().isEmpty()) {
        state.SkipWithError("the database could not be copied for the saves");
        return;
    }
    {
        BenchServer server;
        if (!server.ok()) {
            state.SkipWithError("the bench's Firebird server did not start");
            return;
        }
        const fb::ConnectionSettings settings = server.settings();
        std::vector<SelectedTiers> tiers;
        try {
            fb::Connection c;
            c.open(settings);
            const fb::Rows rows = c.query(QStringLiteral("SELECT FIRST 24 NUM_CLIENT_AUTO, NOM_PRENOM, "
                                                         "TYPE_TIERS FROM TIERS ORDER BY NUM_CLIENT_AUTO"));
            for (const auto& r : rows.values)
                tiers.push_back({r[0].toInt(), r[1].toString(), r[2].toString()});
        } catch (const fb::Error& e) {
            state.SkipWithError(e.what()); // the loop below then runs no iteration
        }
        std::vector<double> latencies;
        double savesPerSecond = 0;
        for (auto _ : state) {
            std::vector<std::vector<double>> each(static_cast<size_t>(workstations));
            std::atomic<int> ready = 0;
            std::atomic<bool> go = false;
            std::atomic<int> failures = 0;
            std::vector<std::thread> threads;
            for (int w = 0; w < workstations; ++w)
                threads.emplace_back([&, w] {
                    try {
                        DataModule1 dm;
                        dm.openDatabase(settings);
                        const SelectedTiers& on = tiers[sameTiers ? 0 : size_t(w) % tiers.size()];
                        EntryValues v;
                        v.date = QDate::currentDate();
                        v.paymentMode = QStringLiteral("A TERME");
                        ++ready;
                        while (!go)
                            std::this_thread::yield();
                        for (int i = 0; i < kSavesPerWorkstation; ++i) {
                            v.amount = 10.0 + i;
                            const auto start = std::chrono::steady_clock::now();
                            saveNewEntry(dm, QStringLiteral("POSTE%1").arg(w), on, EntryKind::credit(), v);
                            account_view::foldKeptTotalsIfMany(dm.connection(), on.number);
                            each[size_t(w)].push_back(std::chrono::duration<double, std::milli>(
                                                          std::chrono::steady_clock::now() - start)
                                                          .count());
                        }
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "workstation %d: %s\n", w, e.what());
                        ++failures;
                    }
                });
            while (ready + failures < workstations)
                std::this_thread::yield();
            const auto start = std::chrono::steady_clock::now();
            go = true;
            for (auto& t : threads)
                t.join();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            if (failures > 0) {
                state.SkipWithError("a workstation failed");
                break;
            }
            savesPerSecond = workstations * kSavesPerWorkstation / seconds;
            for (auto& e : each)
                latencies.insert(latencies.end(), e.begin(), e.end());
        }
        std::sort(latencies.begin(), latencies.end());
        const auto percentile = [&](double p) {
            return latencies.empty()
                       ? 0.0
                       : latencies[std::min(latencies.size() - 1, size_t(p * latencies.size()))];
        };
        state.counters["saves_per_s"] = savesPerSecond;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
    }
}

const int registered = [] {
    for (int sameTiers : {1, 0})
        for (int workstations : {1, 3, 12, 24})
            bench::withRange(benchmark::RegisterBenchmark((std::string("ConcurrentSaves/") +
                                                           (sameTiers ? "sameTiers/" : "tiersEach/") +
                                                           std::to_string(workstations))
                                                              .c_str(),
                                                          concurrentSaves)
                                 ->Args({workstations, sameTiers})
                                 ->Unit(benchmark::kMillisecond)
                                 ->UseManualTime()
                                 ->Iterations(1)
                                 ->Repetitions(3)
                                 ->ReportAggregatesOnly(true));
    return 0;
}();

} // namespace
