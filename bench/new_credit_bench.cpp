// A new credit for the busiest tiers saved with its log row, then its credit list re-read and its
// kept sums folded when many, as the new-credit window does on "Valider". Runs on the copy of the database.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/action_log.h"
#include "entry/entry_operations.h"
#include "ledger/TMenu_principale.h"
#include "ledger/account_view.h"

#include <QDate>
#include <QTime>
#include <benchmark/benchmark.h>

namespace {

void newCreditPath(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    if (!window.makeTiersCurrent(bench::facts().busiestTiers)) {
        state.SkipWithError("the busiest tiers is not listed");
        return;
    }
    const SelectedTiers tiers = *window.selectedTiers();
    EntryValues values;
    values.amount = 1250.0;
    values.date = QDate::currentDate();
    values.paymentMode = QStringLiteral("A TERME");
    values.remark = QStringLiteral("Banc d'essai");
    for (auto _ : state) {
        const int number =
            saveNewEntry(bench::dataModule(), QStringLiteral("ADMIN"), tiers, EntryKind::credit(), values);
        window.rereadEntries(entry_kind::kCredit, number);
    }
    state.counters["credits"] = window.creditList().rowCount();
}

void newCreditSql(benchmark::State& state) {
    DataModule1& dm = bench::dataModule();
    fb::Connection& connection = dm.connection();
    const bench::Facts& f = bench::facts();
    const QString list = account_view::entriesSql(entry_kind::kCredit);
    for (auto _ : state) {
        {
            fb::Transaction transaction(connection);
            connection.execute(
                QStringLiteral("EXECUTE PROCEDURE CREDIT_INS(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {QVariant(), f.busiestTiers, 1250.0, QDate::currentDate(), QString(), QVariant(),
                 QStringLiteral("ADMIN"), QTime::currentTime(), 0.0, entry_kind::kCredit, f.busiestType,
                 QVariant(), 0, QVariant(), QStringLiteral("A TERME"), QString(),
                 QStringLiteral("Banc d'essai")});
            // Its log row is written by the database's trigger.
            transaction.commit();
        }
        benchmark::DoNotOptimize(connection.query(list, {f.busiestTiers}));
        account_view::foldKeptTotalsIfMany(connection, f.busiestTiers);
    }
}

const int registered = [] {
    bench::setGoal(QStringLiteral("NewCredit"), QStringLiteral("ratio <= 1.5"));
    bench::registerCase("NewCredit/path", 10, 5, newCreditPath);
    bench::registerCase("NewCredit/sql", 10, 5, newCreditSql);
    return 0;
}();

} // namespace
