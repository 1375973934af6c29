// A keystroke in the search box of the shown main window, the whole list listed before it: the tiers
// list filtered (from the names held in memory), the grid reset and painted, and the first tiers
// found selected (the first rows of its two lists); beside it the search statement alone, and the
// filtering in memory alone. Keys typed one after another are in typing_bench.cpp.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/tiers_cache.h"
#include "ledger/TMenu_principale.h"
#include "ledger/tiers_search.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void keystrokePath(benchmark::State& state, const QString& text) {
    TMenu_principale& window = bench::mainWindow();
    double listsMs = 0;
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.cxTextEdit1PropertiesChange(QString());
        bench::waitUntilListsRead(window);
        bench::paintPending();
        QElapsedTimer clock;
        state.ResumeTiming();
        clock.start();
        window.cxTextEdit1PropertiesChange(text);
        bench::paintPending();
        state.PauseTiming();
        // Not the key's figure: the first tiers found's lists come after it, painted then.
        bench::paintWithSelectedLists(window);
        listsMs += double(clock.nsecsElapsed()) / 1e6;
        ++keys;
        state.ResumeTiming();
    }
    state.counters["lists_ms"] = keys ? listsMs / keys : 0;
    state.counters["rows"] = bench::dataModule().TIERS_SEL().rowCount();
    window.cxTextEdit1PropertiesChange(QString());
    bench::waitUntilListsRead(window);
}

void keystrokeSql(benchmark::State& state, const QString& text) {
    const tiers_search::Statement statement = tiers_search::byName(text);
    fb::Connection& connection = bench::dataModule().connection();
    size_t rows = 0;
    for (auto _ : state)
        rows = connection.query(statement.sql, statement.params).values.size();
    state.counters["rows"] = double(rows);
}

// The search alone in memory.
void keystrokeCacheOnly(benchmark::State& state, const QString& text) {
    static TiersCache cache(bench::dataModule().connection());
    if (!cache.isLoaded())
        cache.start();
    size_t rows = 0;
    for (auto _ : state)
        rows = cache.search(text).values.size();
    state.counters["rows"] = double(rows);
}

const int registered = [] {
    const std::pair<const char*, QString> cases[] = {
        {"Keystroke/OneLetter", QStringLiteral("A")},
        {"Keystroke/ThreeLetters", QStringLiteral("BEN")},
        {"Keystroke/ArabicWord", QStringLiteral("محمد")},
        {"Keystroke/NoMatch", QStringLiteral("QXZ")},
    };
    for (const auto& [name, text] : cases) {
        bench::setGoal(QString::fromLatin1(name), QStringLiteral("path <= 16 ms at L, ratio <= 1.5"));
        bench::registerCase(std::string(name) + "/path", 5, 5, keystrokePath, text);
        bench::registerCase(std::string(name) + "/sql", 5, 5, keystrokeSql, text);
        bench::registerCase(std::string(name) + "CacheOnly/path", 5, 5, keystrokeCacheOnly, text);
    }
    return 0;
}();

} // namespace
