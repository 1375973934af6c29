// Selecting a tiers on the shown main window: until it is painted with the tiers (the first rows of
// its credits and payments, read on their thread, the footers and the balance, the particulars), and
// until its two lists are wholly read (the rest comes in parts from the same thread). The tiers with
// the most entries, one of about a thousand, one of ordinary size.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/action_log.h"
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

bool selectTiers(benchmark::State& state, int tiers) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    if (!window.makeTiersCurrent(tiers)) {
        state.SkipWithError("the tiers is not listed");
        return false;
    }
    return true;
}

void selectPath(benchmark::State& state, int (*pick)()) {
    if (!selectTiers(state, pick()))
        return;
    TMenu_principale& window = bench::mainWindow();
    int shown = 0;
    int painted = 0;
    for (auto _ : state) {
        window.cxGridDBTableView2FocusedRecordChanged();
        painted = bench::paintWithSelectedLists(window);
        shown = window.creditList().loadedRowCount() + window.paymentList().loadedRowCount();
    }
    bench::waitUntilListsRead(window);
    state.counters["shown"] = shown;
    state.counters["painted"] = painted;
    state.counters["entries"] = window.creditList().rowCount() + window.paymentList().rowCount();
}

// The statements of a selection alone: for each list its cursor opened and its first rows read by
// their own statement in the cursor's snapshot (up to the first change of date after kFirstRows),
// and the kept totals when a list has more.
void selectSql(benchmark::State& state, int (*pick)()) {
    fb::Connection& connection = bench::dataModule().connection();
    const int tiers = pick();
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        bool more = false;
        for (const QString& kind : {entry_kind::kCredit, entry_kind::kPayment}) {
            fb::Cursor cursor(connection, account_view::entriesSql(kind), {tiers});
            const fb::Rows first =
                cursor.query(account_view::entriesSql(kind, 2 * account_view::kFirstRows), {tiers});
            const int date = first.columnIndex(QStringLiteral("DATE_CREDIT"));
            size_t read = first.values.size();
            if (read >= size_t(2 * account_view::kFirstRows)) {
                more = true;
                read = size_t(account_view::kFirstRows);
                while (read < first.values.size() && first.values[read][date] == first.values[read - 1][date])
                    ++read;
            }
            rows += read;
        }
        if (more)
            benchmark::DoNotOptimize(account_view::readKeptTotals(connection, tiers));
    }
    state.counters["shown"] = double(rows);
}

void selectWholePath(benchmark::State& state, int (*pick)()) {
    if (!selectTiers(state, pick()))
        return;
    TMenu_principale& window = bench::mainWindow();
    for (auto _ : state) {
        window.cxGridDBTableView2FocusedRecordChanged();
        bench::waitUntilListsRead(window);
        bench::paintPending();
    }
    state.counters["entries"] = window.creditList().rowCount() + window.paymentList().rowCount();
}

// Both lists read whole by the statement alone, and the kept totals a selection reads first when a
// list is longer than its first step.
void selectWholeSql(benchmark::State& state, int (*pick)()) {
    fb::Connection& connection = bench::dataModule().connection();
    const QString credits = account_view::entriesSql(entry_kind::kCredit);
    const QString payments = account_view::entriesSql(entry_kind::kPayment);
    const int tiers = pick();
    size_t rows = 0;
    for (auto _ : state) {
        const size_t c = connection.query(credits, {tiers}).values.size();
        const size_t p = connection.query(payments, {tiers}).values.size();
        if (std::max(c, p) > size_t(account_view::kFirstRows))
            benchmark::DoNotOptimize(account_view::readKeptTotals(connection, tiers));
        rows = c + p;
    }
    state.counters["entries"] = double(rows);
}

const int registered = [] {
    for (const auto& [name, pick] :
         {std::pair{"SelectBusiestTiers", &busiestTiers}, std::pair{"SelectThousandTiers", &thousandTiers},
          std::pair{"SelectTypicalTiers", &typicalTiers}}) {
        bench::setGoal(QString::fromLatin1(name), QStringLiteral("path <= 16 ms at L, ratio <= 1.5"));
        bench::registerCase(std::string(name) + "/path", 10, 5, selectPath, pick);
        bench::registerCase(std::string(name) + "/sql", 10, 5, selectSql, pick);
        const std::string whole = std::string(name) + "Whole";
        bench::setGoal(QString::fromStdString(whole),
                       QStringLiteral("ratio <= 1.5 (read while idle, after the tiers is shown)"));
        bench::registerCase(whole + "/path", 10, 5, selectWholePath, pick);
        bench::registerCase(whole + "/sql", 10, 5, selectWholeSql, pick);
    }
    return 0;
}();

} // namespace
