// The history window: opened and "Filtrage" pressed over a month and over a year, until its first
// rows are shown and painted, and until the period is read to its end (the rest is read while idle).
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "users/THisto.h"
#include "users/history.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Books generated before the history's descending index get it from its upgrade script, once.
void ensureHistoryIndex() {
    static const bool done = [] {
        fb::Connection& connection = bench::dataModule().connection();
        if (connection
                .query(
                    QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ACTION_DATE_DESC'"))
                .values.empty()) {
            QFile script(QFileInfo(QStringLiteral(__FILE__))
                             .dir()
                             .filePath(QStringLiteral("../db/upgrades/011_action_log_latest_day_first.sql")));
            if (!script.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(script.fileName()));
                return false;
            }
            std::fprintf(stderr, "making the history index on the copy\n");
            connection.executeScript(QString::fromUtf8(script.readAll()));
        }
        return true;
    }();
    (void)done;
}

struct Period {
    const char* name;
    int days;
};

// Opens the window, gives it the period ending today and presses "Filtrage"; the window is painted
// once its posted events are handled, before any idle step reads further.
int openAndFilter(THisto& window, int days) {
    window.show();
    window.fromBox()->setDate(QDate::currentDate().addDays(-(days - 1)));
    window.toBox()->setDate(QDate::currentDate());
    window.FiltrageClick();
    QCoreApplication::sendPostedEvents();
    window.repaint();
    return window.grid()->view()->model()->rowCount();
}

// Until the first rows are shown, or until the period is read to its end.
enum class Until { Shown, ReadWhole };

void historyPath(benchmark::State& state, Period period, Until until) {
    ensureHistoryIndex();
    TMenu_principale& main = bench::mainWindow();
    int rows = 0;
    for (auto _ : state) {
        THisto window(main, &main);
        rows = openAndFilter(window, period.days);
        if (until == Until::ReadWhole) {
            while (window.historyList().isLoading())
                QCoreApplication::processEvents();
            rows = window.grid()->view()->model()->rowCount();
        }
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
    state.counters[until == Until::Shown ? "shown" : "rows"] = rows;
}

// The first step alone: the statement's first rows, to the end of their day.
void historySql(benchmark::State& state, Period period) {
    ensureHistoryIndex();
    fb::Connection& connection = bench::dataModule().connection();
    int shown = 0;
    for (auto _ : state) {
        fb::Cursor cursor(connection, history::periodSql(),
                          {QDate::currentDate().addDays(-(period.days - 1)), QDate::currentDate()});
        const int date = int(cursor.columns().indexOf(QStringLiteral("DATE_ACTION")));
        QVector<QVariant> row;
        QVariant lastDate;
        shown = 0;
        while (cursor.fetch(row)) {
            if (shown >= history::kFirstRows && row[date] != lastDate)
                break;
            lastDate = row[date];
            ++shown;
        }
    }
    state.counters["shown"] = shown;
}

void historyWholeSql(benchmark::State& state, Period period) {
    ensureHistoryIndex();
    fb::Connection& connection = bench::dataModule().connection();
    size_t rows = 0;
    for (auto _ : state)
        rows = connection
                   .query(history::periodSql(),
                          {QDate::currentDate().addDays(-(period.days - 1)), QDate::currentDate()})
                   .values.size();
    state.counters["rows"] = double(rows);
}

const int registered = [] {
    for (const Period& p : {Period{"HistoryMonth", 30}, Period{"HistoryYear", 365}}) {
        const std::string name = p.name;
        bench::setGoal(QString::fromStdString(name),
                       p.days > 31 ? QStringLiteral("path <= 300 ms at L to first rows shown")
                                   : QStringLiteral("path <= 100 ms at L to rows shown"));
        bench::registerCase(name + "/path", 5, 5, historyPath, p, Until::Shown);
        bench::registerCase(name + "/sql", 5, 5, historySql, p);
        bench::setGoal(QString::fromStdString(name + "Whole"),
                       QStringLiteral("none (read while idle, after the first rows are shown)"));
        bench::registerCase(name + "Whole/path", 1, 3, historyPath, p, Until::ReadWhole);
        bench::registerCase(name + "Whole/sql", 1, 3, historyWholeSql, p);
    }
    return 0;
}();

} // namespace
