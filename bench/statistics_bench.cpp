// The six lists of the statistics window over a month and over years cut in different ways: as the
// window reads them at "Filtrage" (tous_client in its dataset, the three balance lists from the kept
// sums, the two entry lists left for when their tab is shown) and as the statements alone; then the
// two entry lists when their tab is shown; then the six statements as they stood before, one by one.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "bench/statistics_periods.h"
#include "ledger/TMenu_principale.h"
#include "reports/statistics_balances.h"
#include "reports/statistics_queries.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace sb = statistics_balances;
namespace sq = statistics_queries;

namespace {

using bench::Period;

// Relative to today, as the data ends today. "Year" is the last 365 days; "YearToMid" ends 15 days
// ago (no whole calendar year inside); "JulyToJune" is twelve whole months without a whole year.
std::vector<Period> periods() {
    const QDate mid = QDate::currentDate().addDays(-15);
    return {bench::lastDays("Month", 30),
            bench::lastDays("Year", 365),
            {"YearToMid", mid.addDays(-364), mid},
            bench::julyToJune()};
}

std::vector<sq::Statement> sixLists(const QDate& from, const QDate& to) {
    const QDate today = QDate::currentDate();
    return {sq::tousClient(from, to),        sq::clientCredit(from, to), sq::clientDelai(from, to, today),
            sq::fournisseurCredit(from, to), sq::listeCredit(from, to),  sq::listeVersement(from, to)};
}

const char* const kListNames[] = {"tous_client",        "client_credit", "client_delai",
                                  "fournisseur_credit", "liste_credit",  "liste_versement"};

// "Filtrage": the six datasets closed, given the period and opened, in the window's order. The two
// entry lists are lazy: they are read when their tab is shown (StatisticsEntries below).
// The statements alone (/sql) read tous_client from TIERS.
void statisticsPath(benchmark::State& state, Period period) {
    const QDate today = QDate::currentDate();
    const std::vector<sq::Statement> statements = sixLists(period.from, period.to);
    fb::Connection& connection = bench::dataModule().connection();
    std::vector<std::unique_ptr<Dataset>> lists;
    for (const char* name : kListNames)
        lists.push_back(std::make_unique<Dataset>(connection, QString::fromLatin1(name), QString()));
    lists[4]->setLazy(true);
    lists[5]->setLazy(true);
    const fb::Rows* held = bench::mainWindow().everyTiers();
    if (!held) {
        state.SkipWithError("the main window holds no tiers list");
        return;
    }
    const fb::Rows& everyTiers = *held;
    double rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (auto& list : lists)
            list->close();
        // The first list comes from the tiers held in memory by the main window; its rows go to its
        // dataset and, shared, to the balance lists.
        const fb::Rows tous = sq::tousClientFrom(connection, everyTiers, period.from, period.to);
        lists[0]->setRows(tous);
        sb::BalanceLists balances = sb::read(connection, tous, period.from, period.to, today);
        for (auto [i, list] : {std::pair{1, &balances.clientCredit}, std::pair{2, &balances.clientDelai},
                               std::pair{3, &balances.fournisseurCredit}}) {
            lists[size_t(i)]->setRows(std::move(*list));
        }
        for (int i : {4, 5}) {
            lists[size_t(i)]->setSql(statements[size_t(i)].sql, statements[size_t(i)].params);
            lists[size_t(i)]->open();
        }
        for (int i = 0; i < 4; ++i)
            rows += lists[size_t(i)]->rowCount();
    }
    state.counters["rows"] = rows;
}

// The statements "Filtrage" runs, alone: tous_client, folding the kept sums, the period's sums.
void statisticsSql(benchmark::State& state, Period period) {
    fb::Connection& connection = bench::dataModule().connection();
    const bench::FiltrageStatements filtrage(period);
    double rows = 0;
    for (auto _ : state)
        rows = filtrage.run(connection);
    state.counters["rows"] = rows;
}

// The tab of the entry lists shown: both lists read, the tiers columns taken from tous_client.
void entriesPath(benchmark::State& state, Period period) {
    fb::Connection& connection = bench::dataModule().connection();
    const fb::Rows tous = sq::run(connection, sq::tousClient(period.from, period.to));
    double rows = 0;
    for (auto _ : state)
        rows = double(sb::readEntryList(connection, tous, period.from, period.to, QStringLiteral("CREDIT"))
                          .values.size() +
                      sb::readEntryList(connection, tous, period.from, period.to, QStringLiteral("VERSEMENT"))
                          .values.size());
    state.counters["rows"] = rows;
}

void entriesSql(benchmark::State& state, Period period) {
    fb::Connection& connection = bench::dataModule().connection();
    double rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QString& kind : {QStringLiteral("CREDIT"), QStringLiteral("VERSEMENT")})
            rows += double(
                connection.query(sb::periodEntriesSql(kind), {period.from, period.to, kind}).values.size());
    }
    state.counters["rows"] = rows;
}

// The six statements of the lists, as the window ran them before the kept sums.
void statementsBefore(benchmark::State& state, Period period, int only) {
    const std::vector<sq::Statement> statements = sixLists(period.from, period.to);
    fb::Connection& connection = bench::dataModule().connection();
    double rows = 0;
    for (auto _ : state)
        rows = double(sq::run(connection, statements[size_t(only)]).values.size());
    state.counters["rows"] = rows;
}

template <class F, class... A> void add(const std::string& name, int repetitions, F f, A... args) {
    bench::registerCase(name, 1, repetitions, f, args...);
}

const int registered = [] {
    for (const Period& p : periods()) {
        const std::string name = std::string("Statistics/") + p.name;
        bench::setGoal(QString::fromStdString(name), p.from.daysTo(p.to) > 31
                                                         ? QStringLiteral("path <= 1 s at L, ratio <= 1.5")
                                                         : QStringLiteral("ratio <= 1.5"));
        add(name + "/path", 5, statisticsPath, p);
        add(name + "/sql", 5, statisticsSql, p);
    }
    const Period year = periods()[1];
    bench::setGoal(QStringLiteral("StatisticsEntries/Year"), QStringLiteral("ratio <= 1.5"));
    add("StatisticsEntries/Year/path", 3, entriesPath, year);
    add("StatisticsEntries/Year/sql", 3, entriesSql, year);
    for (int i = 0; i < 6; ++i)
        add(std::string("StatisticsBefore/") + kListNames[i] + "/sql", 3, statementsBefore, year, i);
    return 0;
}();

} // namespace
