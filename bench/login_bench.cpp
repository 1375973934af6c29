// Login: from "Entrer" with the right password until the main window is shown and painted with its
// tiers list (the password check, the languages, the main window's datasets, its first tiers
// selected). Each run starts as the application does: a connection of its own, the main window
// made hidden, the login window shown with its users.
#include "app/login_window.h"
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/data_module.h"
#include "ledger/TMenu_principale.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void loginPath(benchmark::State& state) {
    int tiersListed = 0;
    for (auto _ : state) {
        auto [dm, main, login] = bench::loginReady();

        QElapsedTimer clock;
        clock.start();
        login->EntrerClick();
        bench::paintPending();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        if (!main->isVisible()) {
            state.SkipWithError("the main window is not shown (wrong password? LEDGER_ADMIN_PASSWORD)");
            return;
        }
        tiersListed = dm->TIERS_SEL().loadedRowCount();
        login.reset();
        main.reset();
        dm.reset();
    }
    state.counters["tiers_shown"] = tiersListed;
}

const int registered = [] {
    bench::setGoal(QStringLiteral("Login"), QStringLiteral("<= 300 ms at L to the main window shown"));
    bench::registerTimedCase("Login", 1, 5, loginPath);
    return 0;
}();

} // namespace
