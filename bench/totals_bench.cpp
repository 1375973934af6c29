// The totals of "Caisse": as the main window reads them now (one aggregate over every entry), and
// from the running totals kept by the database (CREDIT_TOTALS, reports/kept_totals.h).
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"
#include "reports/kept_totals.h"

#include <benchmark/benchmark.h>

namespace {

void windowPath(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    for (auto _ : state)
        window.cxButton9MouseEnter();
    window.cxButton9MouseLeave();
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
    bench::setGoal(QStringLiteral("CaisseTotals"), QStringLiteral("path <= 50 ms at L, ratio <= 1.5"));
    bench::setGoal(QStringLiteral("CaisseTotalsKept"), QStringLiteral("path <= 50 ms at L, ratio <= 1.5"));
    bench::registerCase("CaisseTotals/path", 2, 5, windowPath);
    bench::registerCase("CaisseTotals/sql", 2, 5, aggregateSql);
    bench::registerCase("CaisseTotalsKept/path", 20, 5, keptPath);
    bench::registerCase("CaisseTotalsKept/sql", 20, 5, keptSql);
    return 0;
}();

} // namespace
