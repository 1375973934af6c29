// The six lists of the statistics window over the last month and the last year: as the window will
// read them (one Dataset per list, re-read with the period) and as the six statements alone.
#include "bench/bench_support.h"
#include "reports/statistics_queries.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace sq = statistics_queries;

namespace {

std::vector<sq::Statement> sixLists(const QDate& from, const QDate& to) {
    const QDate today = QDate::currentDate();
    return {sq::tousClient(from, to),        sq::clientCredit(from, to), sq::clientDelai(from, to, today),
            sq::fournisseurCredit(from, to), sq::listeCredit(from, to),  sq::listeVersement(from, to)};
}

const char* const kListNames[] = {"tous_client",        "client_credit", "client_delai",
                                  "fournisseur_credit", "liste_credit",  "liste_versement"};

void statisticsPath(benchmark::State& state, int days) {
    const QDate today = QDate::currentDate();
    const std::vector<sq::Statement> statements = sixLists(today.addDays(1 - days), today);
    std::vector<std::unique_ptr<Dataset>> lists;
    for (const char* name : kListNames)
        lists.push_back(std::make_unique<Dataset>(bench::dataModule().connection(), QString::fromLatin1(name),
                                                  QString()));
    double rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (size_t i = 0; i < lists.size(); ++i) {
            lists[i]->close();
            lists[i]->setSql(statements[i].sql, statements[i].params);
            lists[i]->open();
            rows += lists[i]->rowCount();
        }
    }
    state.counters["rows"] = rows;
}

void statisticsSql(benchmark::State& state, int days, int only) {
    const QDate today = QDate::currentDate();
    const std::vector<sq::Statement> statements = sixLists(today.addDays(1 - days), today);
    fb::Connection& connection = bench::dataModule().connection();
    double rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (int i = 0; i < int(statements.size()); ++i)
            if (only < 0 || only == i)
                rows += double(sq::run(connection, statements[size_t(i)]).values.size());
    }
    state.counters["rows"] = rows;
}

const int registered = [] {
    for (const auto& [name, days] : {std::pair{"Statistics/Month", 30}, std::pair{"Statistics/Year", 365}}) {
        bench::setGoal(QString::fromLatin1(name), days > 31 ? QStringLiteral("path <= 1 s at L, ratio <= 1.5")
                                                            : QStringLiteral("ratio <= 1.5"));
        benchmark::RegisterBenchmark((std::string(name) + "/path").c_str(), statisticsPath, days)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string(name) + "/sql").c_str(), statisticsSql, days, -1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    // Each statement alone over the year, to see where the time goes.
    for (int i = 0; i < 6; ++i)
        benchmark::RegisterBenchmark((std::string("StatisticsYearList/") + kListNames[i] + "/sql").c_str(),
                                     statisticsSql, 365, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    return 0;
}();

} // namespace
