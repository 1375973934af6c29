// Selecting a tiers on the main window (its credits and payments read, the balance computed, the
// particulars shown): the tiers with the most entries, one of about a thousand, one of ordinary size.
#include "app/action_log.h"
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"
#include "ledger/account_view.h"

#include <benchmark/benchmark.h>

namespace {

// A tiers with as many entries as most tiers have (about the average of the generated books).
int typicalTiers() {
    static const int tiers =
        bench::dataModule()
            .connection()
            .query(QStringLiteral("SELECT FIRST 1 T.NUM_CLIENT_AUTO FROM TIERS T WHERE "
                                  "(SELECT COUNT(*) FROM CREDIT C WHERE C.NUM_CLIENT_AUTO = "
                                  "T.NUM_CLIENT_AUTO) BETWEEN 15 AND 25"))
            .values.at(0)[0]
            .toInt();
    return tiers;
}

int busiestTiers() {
    return bench::facts().busiestTiers;
}

// A tiers of about a thousand entries: at L, seventeen tiers in 100,000 have more.
int thousandTiers() {
    return bench::facts().thousandTiers;
}

void selectPath(benchmark::State& state, int (*pick)()) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    if (!window.makeTiersCurrent(pick())) {
        state.SkipWithError("the busiest tiers is not listed");
        return;
    }
    for (auto _ : state)
        window.cxGridDBTableView2FocusedRecordChanged();
    state.counters["entries"] = window.creditList().rowCount() + window.paymentList().rowCount();
}

void selectSql(benchmark::State& state, int (*pick)()) {
    fb::Connection& connection = bench::dataModule().connection();
    const QString credits = account_view::entriesSql(entry_kind::kCredit);
    const QString payments = account_view::entriesSql(entry_kind::kPayment);
    const int tiers = pick();
    size_t rows = 0;
    for (auto _ : state)
        rows = connection.query(credits, {tiers}).values.size() +
               connection.query(payments, {tiers}).values.size();
    state.counters["entries"] = double(rows);
}

const int registered = [] {
    for (const auto& [name, pick] :
         {std::pair{"SelectBusiestTiers", &busiestTiers}, std::pair{"SelectThousandTiers", &thousandTiers},
          std::pair{"SelectTypicalTiers", &typicalTiers}}) {
        bench::setGoal(QString::fromLatin1(name), QStringLiteral("path <= 16 ms at L, ratio <= 1.5"));
        bench::registerCase(std::string(name) + "/path", 10, 5, selectPath, pick);
        bench::registerCase(std::string(name) + "/sql", 10, 5, selectSql, pick);
    }
    return 0;
}();

} // namespace
