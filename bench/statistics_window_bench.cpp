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
#include "reports/reminder_letters.h"
#include "reports/reminders.h"
#include "reports/reminders_view.h"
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
QTemporaryDir& statisticsFolder() {
    static QTemporaryDir folder;
    return folder;
}
QString statisticsTemplateFolder() {
    return QDir(statisticsFolder().path()).filePath(QStringLiteral("etat"));
}

Tform_solde& statisticsWindow() {
    QTemporaryDir& folder = statisticsFolder();
    static Tform_solde* window = [&folder] {
        auto* w = new Tform_solde(bench::mainWindow());
        report_templates::install(folder.path());
        w->setTemplateFolder(QDir(folder.path()).filePath(QStringLiteral("etat")));
        w->show();
        return w;
    }();
    return *window;
}

// The tabs of the six lists; the age of debts and the reminders are measured on their own.
int showEveryTab(Tform_solde& window) {
    int shown = 0;
    for (int tab = 0; tab < window.tabs()->count(); ++tab) {
        if (tab == window.agingTab() || tab == window.remindersTab())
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

// After "Filtrage" over the last month (not timed), the tab made current, shown and painted.
Tform_solde& timeTabAfterFiltering(benchmark::State& state, int (Tform_solde::*tab)() const) {
    Tform_solde& window = statisticsWindow();
    const Period month = lastDays("Month", 30);
    window.startBox()->setDate(month.from);
    window.endBox()->setDate(month.to);
    for (auto _ : state) {
        state.PauseTiming();
        window.tabs()->setCurrentIndex(0);
        window.FiltrageClick();
        state.ResumeTiming();
        window.tabs()->setCurrentIndex((window.*tab)());
        window.tabs()->currentWidget()->repaint();
    }
    return window;
}

// After "Filtrage" over the last month, a click on the age of debts: every client's debt read at "Au"
// (today), its list and chart shown and painted. The filtering itself is not timed.
void agingTabPath(benchmark::State& state) {
    Tform_solde& window = timeTabAfterFiltering(state, &Tform_solde::agingTab);
    state.counters["rows"] = window.agingView()->list().rowCount();
}

// The statement of the age split alone.
void agingTabSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    const fb::Rows* held = bench::mainWindow().everyTiers();
    for (auto _ : state)
        benchmark::DoNotOptimize(debt_aging::read(connection, QDate::currentDate(), held));
}

// After "Filtrage" over the last month, a click on "Relances": the late clients read at "Au" (today),
// their list shown and painted. The filtering itself is not timed.
void remindersTabPath(benchmark::State& state) {
    Tform_solde& window = timeTabAfterFiltering(state, &Tform_solde::remindersTab);
    state.counters["rows"] = window.remindersView()->list().rowCount();
}

// The reading of the late clients alone.
void remindersTabSql(benchmark::State& state) {
    fb::Connection& connection = bench::dataModule().connection();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            reminders::lateClients(connection, QDate::currentDate(), reminders::Levels{}));
}

// The letters of the first `clients` late clients until the preview shows its first page painted.
void remindersLettersPath(benchmark::State& state, int clients) {
    Tform_solde& window = statisticsWindow();
    window.tabs()->setCurrentIndex(0);
    window.FiltrageClick();
    window.tabs()->setCurrentIndex(window.remindersTab());
    RemindersView& view = *window.remindersView();
    const Dataset& list = view.list();
    std::vector<reminder_letters::Addressee> addressees;
    const int key = list.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int level = list.columnIndex(QStringLiteral("NIVEAU"));
    for (int r = 0; r < std::min(clients, list.rowCount()); ++r)
        addressees.push_back({list.value(r, key).toInt(), list.value(r, level).toInt()});
    const QString folder = statisticsTemplateFolder();
    for (auto _ : state) {
        report::ReportPreview preview(reminder_letters::letters(bench::dataModule(), folder, addressees,
                                                                QDate::currentDate(), Language::French),
                                      bench::mainWindow().currentLocalizer());
        preview.show();
        preview.repaint();
    }
    state.counters["letters"] = double(addressees.size());
}

const int registered = [] {
    bench::setGoal(QStringLiteral("RemindersTab"), QStringLiteral("list shown <= 1 s at L"));
    bench::registerCase("RemindersTab/path", 1, 5, remindersTabPath);
    bench::registerCase("RemindersTab/sql", 1, 5, remindersTabSql);
    bench::setGoal(QStringLiteral("RemindersLetters/1"), QStringLiteral("first page <= 300 ms at L"));
    bench::registerCase("RemindersLetters/1/path", 1, 5, remindersLettersPath, 1);
    bench::setGoal(QStringLiteral("RemindersLetters/200"), QStringLiteral("first page <= 1 s at L"));
    bench::registerCase("RemindersLetters/200/path", 1, 3, remindersLettersPath, 200);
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
