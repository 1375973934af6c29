// A tiers renamed on another workstation while the main window shows the whole list (as after a
// login, every list read): from the other connection's commit until the list shown and the names
// searched hold the new name, painted. The figure is the longest the interface thread was held by
// one event meanwhile (what a key typed then would wait for at most); `followed_ms` is the time
// from the commit to the list followed, `over16` the events over 16 ms.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "bench/event_timing.h"
#include "ledger/TMenu_principale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Renamed {
    int number = 0;
    QString name;
};

// Another workstation's connection, and the newest tiers, which no other case looks at by name.
fb::Connection& otherWorkstation(Renamed& newest) {
    static fb::Connection other;
    static Renamed first;
    if (!other.isOpen()) {
        other.open(bench::connectionSettings());
        const fb::Rows rows = other.query(QStringLiteral(
            "SELECT FIRST 1 NUM_CLIENT_AUTO, NOM_PRENOM FROM TIERS ORDER BY NUM_CLIENT_AUTO DESC"));
        first.number = rows.values.at(0).at(0).toInt();
        first.name = rows.values.at(0).at(1).toString();
    }
    newest = first;
    return other;
}

bool listShows(const TMenu_principale& window, const Renamed& tiers) {
    const fb::Rows* every = window.everyTiers();
    if (!every)
        return false;
    const int key = every->columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int name = every->columnIndex(QStringLiteral("NOM_PRENOM"));
    for (auto row = every->values.rbegin(); row != every->values.rend(); ++row)
        if (row->at(key).toInt() == tiers.number)
            return row->at(name).toString() == tiers.name;
    return false;
}

void renamedElsewhere(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    bench::waitUntilListsRead(window);
    Renamed original;
    fb::Connection& other = otherWorkstation(original);
    int round = 0;
    double followedMs = 0, over16 = 0;
    for (auto _ : state) {
        Renamed renamed = original;
        if (++round % 2 == 1)
            renamed.name = original.name.left(50) + QStringLiteral(" RENOMME");
        double longest = 0;
        {
            bench::EventWatch watch;
            QElapsedTimer clock;
            clock.start();
            other.execute(QStringLiteral("UPDATE TIERS SET NOM_PRENOM = ? WHERE NUM_CLIENT_AUTO = ?"),
                          {renamed.name, renamed.number});
            while (!listShows(window, renamed) && clock.elapsed() < 60'000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            bench::paintPending();
            followedMs = double(clock.nsecsElapsed()) / 1e6;
            const std::vector<bench::EventTime> slowest = watch.slowest(3);
            if (!slowest.empty())
                longest = slowest.front().ms;
            over16 = watch.over(16);
            for (const bench::EventTime& e : slowest)
                std::fprintf(stderr, "TiersChangedElsewhere: %.1f ms %s (%d over 4 ms)\n", e.ms,
                             qPrintable(e.what), e.over4ms);
        }
        state.SetIterationTime(longest / 1000);
        bench::runEventLoopFor(50);
    }
    state.counters["followed_ms"] = followedMs;
    state.counters["over16"] = over16;
    if (round % 2 == 1) {
        other.execute(QStringLiteral("UPDATE TIERS SET NOM_PRENOM = ? WHERE NUM_CLIENT_AUTO = ?"),
                      {original.name, original.number});
        QElapsedTimer clock;
        clock.start();
        while (!listShows(window, original) && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

const int registered = [] {
    bench::setGoal(
        QStringLiteral("TiersChangedElsewhere"),
        QStringLiteral("the interface thread held <= 16 ms at a time after a tiers renamed elsewhere"));
    bench::registerTimedCase("TiersChangedElsewhere/path", 1, 5, renamedElsewhere);
    return 0;
}();

} // namespace
