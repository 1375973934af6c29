// A key typed in the amount box of a new credit for the busiest tiers, past its credit limit: the
// line under the amount follows, the window repainted. The tiers's balance and limit are read when
// the window opens, so a key costs no database work.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/tiers_cache.h"
#include "entry/credit_limit.h"
#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "platform/amount_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

void limitLinePath(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    if (!window.makeTiersCurrent(bench::facts().busiestTiers)) {
        state.SkipWithError("the busiest tiers is not listed");
        return;
    }
    // A limit far below the busiest tiers's balance, on the bench's copy of the books.
    bench::dataModule().connection().execute(
        QStringLiteral("UPDATE TIERS SET SOLDE_MAX = 1 WHERE NUM_CLIENT_AUTO = ?"),
        {bench::facts().busiestTiers});
    // The change posts TIERS_CHANGED: the names are read anew in idle steps, before the keys are timed.
    bench::runEventLoopFor(50);
    if (const auto* names = window.findChild<TiersCache*>())
        while (names->isReloading())
            QApplication::processEvents();
    auto credit = createEntryWindow(window, EntryKind::credit(), EntryWindow::Mode::New);
    credit->show();
    QApplication::processEvents();
    AmountBox* amount = credit->amountBox();
    amount->setFocus();
    int keys = 0;
    for (auto _ : state) {
        if (++keys % 6 == 0)
            amount->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(amount, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(amount, &release);
        credit->repaint();
        QApplication::processEvents();
    }
    state.counters["shown"] = credit->limitLine()->text().isEmpty() ? 0 : 1;
}

const int registered = [] {
    bench::setGoal(QStringLiteral("CreditLimitLine"), QStringLiteral("path <= 16 ms"));
    bench::registerCase("CreditLimitLine/path", 20, 5, limitLinePath);
    return 0;
}();

} // namespace
