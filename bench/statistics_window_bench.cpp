// The statistics window as the user waits for it: "Filtrage" clicked until every tab has been shown
// and painted (each tab made current and painted in turn), over the last month and the last year;
// and each of the four prints of a year's list until its preview shows the first page painted.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "bench/statistics_periods.h"
#include "data/report_templates.h"
#include "ledger/TMenu_principale.h"
#include "platform/date_box.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/Tform_solde.h"
#include "reports/debt_aging.h"
#include "reports/debt_aging_view.h"
#include "reports/statistics_lists.h"
#include "reports/statistics_queries.h"
#include "reports/statistics_tabs.h"

#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace sq = statistics_queries;

namespace {

using bench::lastDays;
using bench::Period;

// One window for the run, shown at the size it opens with, its prints read from the templates the
// application ships, installed in a folder of the run.
Tform_solde& statisticsWindow() {
    static QTemporaryDir folder;
    static Tform_solde* window = [] {
        auto* w = new Tform_solde(bench::mainWindow());
        report_templates::install(folder.path());
        w->setTemplateFolder(QDir(folder.path()).filePath(QStringLiteral("etat")));
        w->show();
        return w;
    }();
    return *window;
}

// The tabs of the six lists; the age of debts is measured on its own (agingTabPath).
int showEveryTab(Tform_solde& window) {
    int shown = 0;
    for (int tab = 0; tab < window.tabs()->count(); ++tab) {
        if (tab == window.agingTab())
            continue;
        window.tabs()->setCurrentIndex(tab);
        window.tabs()->currentWidget()->repaint();
    }
    for (Dataset* list : window.lists().all())
        shown += list->loadedRowCount();
    return shown;
}

void filterPath(benchmark::State& state, Period period) {
    Tform_solde& window = statisticsWindow();
    window.startBox()->setDate(period.from);
    window.endBox()->setDate(period.to);
    int shown = 0;
    for (auto _ : state) {
        window.FiltrageClick();
        shown = showEveryTab(window);
    }
    state.counters["shown"] = shown;
}

// The statements alone: the tiers list from TIERS, the folding and the period's sums, and the first
// step of the two entry lists.
void filterSql(benchmark::State& state, Period period) {
    fb::Connection& connection = bench::dataModule().connection();
    const bench::FiltrageStatements filtrage(period);
    double rows = 0;
    for (auto _ : state) {
        rows = filtrage.run(connection);
        for (const sq::Statement& s :
             {sq::listeCredit(period.from, period.to, sq::EntryOrder::ByDate, sq::EntryColumns::Shown),
              sq::listeVersement(period.from, period.to, sq::EntryOrder::ByDate, sq::EntryColumns::Shown)}) {
            fb::Cursor cursor(connection, s.sql, s.params);
            QVector<QVariant> row;
            for (int i = 0; i < statistics_lists::kFirstRows && cursor.fetch(row); ++i)
                ++rows;
        }
    }
    state.counters["rows"] = rows;
}

// "Imprimer" on a tab after a year's filtering: the report made and its preview shown, first page painted.
void printPath(benchmark::State& state, int tab) {
    Tform_solde& window = statisticsWindow();
    const Period year = lastDays("Year", 365);
    window.startBox()->setDate(year.from);
    window.endBox()->setDate(year.to);
    window.FiltrageClick();
    int rows = 0;
    for (auto _ : state) {
        report::ReportPreview preview(window.makeReport(tab), bench::mainWindow().currentLocalizer());
        preview.show();
        preview.repaint();
        rows = preview.shownPageCount();
    }
    state.counters["rows"] = window.lists().all()[size_t(tab)]->rowCount();
    state.counters["pages"] = rows;
}

// After "Filtrage" over the last month, a click on the age of debts: every client's debt read at "Au"
// (today), its list and chart shown and painted. The filtering itself is not timed.
void agingTabPath(benchmark::State& state) {
    Tform_solde& window = statisticsWindow();
    const Period month = lastDays("Month", 30);
    window.startBox()->setDate(month.from);
    window.endBox()->setDate(month.to);
    for (auto _ : state) {
        state.PauseTiming();
        window.tabs()->setCurrentIndex(0);
        window.FiltrageClick();
        state.ResumeTiming();
        window.tabs()->setCurrentIndex(window.agingTab());
        window.tabs()->currentWidget()->repaint();
    }
    state.counters["rows"] = window.agingView()->list().rowCount();
}

// The statement of the age split alone.
void agingTabSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    const fb::Rows* held = bench::mainWindow().everyTiers();
    for (auto _ : state)
        benchmark::DoNotOptimize(debt_aging::read(connection, QDate::currentDate(), held));
}

const int registered = [] {
    bench::setGoal(QStringLiteral("StatisticsAgingTab"), QStringLiteral("rows and chart shown <= 1 s at L"));
    bench::registerCase("StatisticsAgingTab/path", 1, 5, agingTabPath);
    bench::registerCase("StatisticsAgingTab/sql", 1, 5, agingTabSql);
    // Besides the last 365 days (today 31 December: one calendar year), twelve whole months without a
    // whole year, the slowest year for the kept sums.
    for (const Period& p : {lastDays("Month", 30), lastDays("Year", 365), bench::julyToJune()}) {
        const std::string name = std::string("StatisticsWindow/") + p.name;
        bench::setGoal(QString::fromStdString(name),
                       QString::fromLatin1(p.name) == QLatin1String("Month")
                           ? QStringLiteral("every tab shown <= 300 ms at L")
                           : QStringLiteral("first rows of every tab <= 1 s at L"));
        bench::registerCase(name + "/path", 1, 5, filterPath, p);
        bench::registerCase(name + "/sql", 1, 5, filterSql, p);
    }
    const char* const lists[] = {"tous_client", "client_credit", "client_delai", "fournisseur_credit"};
    for (int tab = 0; tab < 4; ++tab) {
        const std::string name = std::string("StatisticsPrint/Year/") + lists[tab];
        bench::setGoal(QString::fromStdString(name), QStringLiteral("first page <= 2 s at L"));
        bench::registerCase(name + "/path", 1, 3, printPath, tab);
    }
    return 0;
}();

} // namespace
