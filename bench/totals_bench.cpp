// The totals of "Caisse" shown while the pointer rests on it: as the shown main window reads and
// paints them, beside the plain aggregate over every entry; the kept running totals alone
// (CREDIT_TOTALS, reports/kept_totals.h); and the first hover after another workstation saved 1,000
// entries (its own connection), each run.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"
#include "reports/kept_totals.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTime>
#include <benchmark/benchmark.h>

namespace {

void windowPath(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    for (auto _ : state) {
        window.cxButton9MouseEnter();
        bench::paintPending();
    }
    window.cxButton9MouseLeave();
    bench::paintPending();
}

// Another workstation: a connection of its own saving new credits, each committed on its own.
void savedElsewhere(int entries) {
    static fb::Connection other;
    // On the newest tiers, which no other case looks at: the books the cases after this one read stay
    // as generated but for these rows.
    static int tiers = 0;
    static QString type;
    if (!other.isOpen()) {
        other.open(bench::connectionSettings());
        const fb::Rows newest = other.query(QStringLiteral(
            "SELECT FIRST 1 NUM_CLIENT_AUTO, TYPE_TIERS FROM TIERS ORDER BY NUM_CLIENT_AUTO DESC"));
        tiers = newest.values.at(0).at(0).toInt();
        type = newest.values.at(0).at(1).toString();
    }
    for (int i = 0; i < entries; ++i)
        other.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_INS(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {QVariant(), tiers, 10.0 + i % 7, QDate::currentDate(), QString(), QVariant(),
                       QStringLiteral("ADMIN"), QTime::currentTime(), 0.0, QStringLiteral("CREDIT"), type,
                       QVariant(), 0, QVariant(), QStringLiteral("A TERME"), QString(),
                       QStringLiteral("Autre poste")});
}

void afterSavesPath(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    for (auto _ : state) {
        savedElsewhere(1000);
        // The saves take seconds, during which this workstation's event loop runs.
        bench::runEventLoopFor(200);
        bench::waitUntilListsRead(window);
        bench::paintPending();
        QElapsedTimer clock;
        clock.start();
        window.cxButton9MouseEnter();
        bench::paintPending();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        window.cxButton9MouseLeave();
        bench::paintPending();
    }
}

void aggregateSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    for (auto _ : state)
        benchmark::DoNotOptimize(connection.query(QStringLiteral(
            "SELECT C.TYPE_TIERS, SUM(C.SOMME_CREDIT - C.SOMME_VSERMENT) AS SUM_T FROM CREDIT C "
            "WHERE C.TYPE_TIERS IN ('CLIENT', 'FOURNISSEUR') GROUP BY C.TYPE_TIERS")));
}

void keptPath(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    double difference = 0;
    for (auto _ : state) {
        const KeptTotals clients = readKeptTotals(connection, QStringLiteral("CLIENT"));
        const KeptTotals suppliers = readKeptTotals(connection, QStringLiteral("FOURNISSEUR"));
        difference = clients.sumT.value_or(0) + suppliers.sumT.value_or(0);
    }
    state.counters["difference"] = difference;
}

void keptSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    for (auto _ : state)
        for (const char* type : {"CLIENT", "FOURNISSEUR"})
            benchmark::DoNotOptimize(connection.execute(
                QStringLiteral("EXECUTE PROCEDURE CREDIT_TOTALS_READ(?)"), {QString::fromLatin1(type)}));
}

const int registered = [] {
    bench::setGoal(QStringLiteral("CaisseTotals"), QStringLiteral("path <= 16 ms at L, every hover"));
    bench::setGoal(QStringLiteral("CaisseTotalsKept"), QStringLiteral("path <= 50 ms at L, ratio <= 1.5"));
    bench::setGoal(QStringLiteral("CaisseAfterSavesElsewhere"),
                   QStringLiteral("<= 16 ms, the first hover after 1,000 saves elsewhere"));
    bench::registerCase("CaisseTotals/path", 2, 5, windowPath);
    bench::registerTimedCase("CaisseAfterSavesElsewhere", 1, 5, afterSavesPath);
    bench::registerCase("CaisseTotals/sql", 2, 5, aggregateSql);
    bench::registerCase("CaisseTotalsKept/path", 20, 5, keptPath);
    bench::registerCase("CaisseTotalsKept/sql", 20, 5, keptSql);
    return 0;
}();

} // namespace
