// Selecting the tiers with the most entries on the main window: its credits and payments read, the
// balance computed, the particulars shown.
#include "app/action_log.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"
#include "ledger/account_view.h"

#include <benchmark/benchmark.h>

namespace {

void selectPath(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    if (!window.makeTiersCurrent(bench::facts().busiestTiers)) {
        state.SkipWithError("the busiest tiers is not listed");
        return;
    }
    for (auto _ : state)
        window.cxGridDBTableView2FocusedRecordChanged();
    state.counters["entries"] = window.creditList().rowCount() + window.paymentList().rowCount();
}

void selectSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    const QString credits = account_view::entriesSql(entry_kind::kCredit);
    const QString payments = account_view::entriesSql(entry_kind::kPayment);
    const int tiers = bench::facts().busiestTiers;
    size_t rows = 0;
    for (auto _ : state)
        rows = connection.query(credits, {tiers}).values.size() +
               connection.query(payments, {tiers}).values.size();
    state.counters["entries"] = double(rows);
}

// The same two lists with the library labels taken by a join on the library's key instead of two
// sub-selects per row: the same rows, as the key names at most one library row.
QString joinedEntriesSql(const QString& kind) {
    QString sql = account_view::entriesSql(kind);
    const bool credit = kind == entry_kind::kCredit;
    const QString library =
        credit ? QStringLiteral("BIB_OBSERVATION_CREDIT") : QStringLiteral("BIB_OBSERVATION_VERSEMENT");
    const QString key =
        credit ? QStringLiteral("CLE_OBSERVATION_CREDIT") : QStringLiteral("CLE_OBSERVATION_VERSEMENT");
    const QString suffix = credit ? QStringLiteral("CREDIT") : QStringLiteral("VERSEMENT");
    sql.replace(
        QStringLiteral("(SELECT B.OBSERVATION1_%1 FROM %2 B WHERE B.%3 = C.%3)").arg(suffix, library, key),
        QStringLiteral("B.OBSERVATION1_%1").arg(suffix));
    sql.replace(
        QStringLiteral("(SELECT B.OBSERVATION2_%1 FROM %2 B WHERE B.%3 = C.%3)").arg(suffix, library, key),
        QStringLiteral("B.OBSERVATION2_%1").arg(suffix));
    sql.replace(QStringLiteral("FROM CREDIT C WHERE"),
                QStringLiteral("FROM CREDIT C LEFT JOIN %1 B ON B.%2 = C.%2 WHERE").arg(library, key));
    return sql;
}

void selectJoinedSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    const QString credits = joinedEntriesSql(entry_kind::kCredit);
    const QString payments = joinedEntriesSql(entry_kind::kPayment);
    const int tiers = bench::facts().busiestTiers;
    // Same rows as the lists' own statements.
    if (connection.query(credits, {tiers}).values !=
        connection.query(account_view::entriesSql(entry_kind::kCredit), {tiers}).values) {
        state.SkipWithError("the joined statement gives other rows");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        rows = connection.query(credits, {tiers}).values.size() +
               connection.query(payments, {tiers}).values.size();
    state.counters["entries"] = double(rows);
}

const int registered = [] {
    bench::setGoal(QStringLiteral("SelectBusiestTiers"), QStringLiteral("path <= 16 ms at L, ratio <= 1.5"));
    benchmark::RegisterBenchmark("SelectBusiestTiers/path", selectPath)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("SelectBusiestTiers/sql", selectSql)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("SelectBusiestTiersJoined/sql", selectJoinedSql)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    return 0;
}();

} // namespace
