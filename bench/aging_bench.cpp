// The age of every client's debt at today's date, as the statistics window reads it (the tiers from
// the list the main window holds), and the same split made by reading every client entry.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"
#include "reports/debt_aging.h"

#include <benchmark/benchmark.h>

namespace {

void agingPath(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    const fb::Rows* held = bench::mainWindow().everyTiers();
    double rows = 0;
    for (auto _ : state)
        rows = double(debt_aging::read(connection, QDate::currentDate(), held).rows.values.size());
    state.counters["rows"] = rows;
}

// Every client entry read, in date order per client: what a split made entry by entry has to read.
void agingEveryEntry(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    double rows = 0;
    for (auto _ : state)
        rows = double(
            connection
                .query(QStringLiteral("SELECT NUM_CLIENT_AUTO, DATE_CREDIT, SOMME_CREDIT, SOMME_VSERMENT "
                                      "FROM CREDIT WHERE TYPE_TIERS = 'CLIENT' AND DATE_CREDIT <= ? "
                                      "ORDER BY NUM_CLIENT_AUTO, DATE_CREDIT"),
                       {QDate::currentDate()})
                .values.size());
    state.counters["rows"] = rows;
}

const int registered = [] {
    bench::setGoal(QStringLiteral("DebtAging"), QStringLiteral("path <= 1 s at L"));
    bench::registerCase("DebtAging/path", 1, 5, agingPath);
    bench::registerCase("DebtAging/sql", 1, 3, agingEveryEntry);
    return 0;
}();

} // namespace
