// Tiers imported from a CSV file: 10,000 rows read and checked to the preview (the rows checked
// against the names the books hold, read from the database), alone and in the import window opened on
// the file until its preview is shown and painted; and 100,000 rows written in one transaction, each
// tiers with its log row and a third with an opening balance, as the window writes them (in steps of
// 250, sent in blocks).
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "db/database_upgrade.h"
#include "ledger/TMenu_principale.h"
#include "ledger/opening_balance.h"
#include "tiers/TFimport_tiers.h"
#include "tiers/tiers_import.h"
#include "tiers/tiers_import_writer.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

// A shop's spreadsheet: names not in the books (`prefix` differs from run to run), a third owing, a
// few with an advance, types and phones.
QByteArray shopFile(int rows, const QString& prefix) {
    QByteArray out("\xEF\xBB\xBFNom;T\xC3\xA9l\xC3\xA9phone;Type;Solde;Date Solde\r\n");
    out.reserve(rows * 48);
    for (int i = 0; i < rows; ++i) {
        out += (prefix + QStringLiteral(" CLIENT %1").arg(i)).toUtf8();
        out += ";0550 ";
        out += QByteArray::number(100000 + i);
        out += i % 10 == 0 ? ";F;" : ";C;";
        if (i % 3 == 0)
            out += QByteArray::number(1000 + i % 5000) + ",50;01/12/2026";
        else if (i % 17 == 0)
            out += "-250,00;15/11/2026";
        else
            out += ";";
        out += "\r\n";
    }
    return out;
}

void toPreview(benchmark::State& state) {
    const QByteArray bytes = shopFile(10000, QStringLiteral("PREVIEW"));
    DataModule1& dm = bench::dataModule();
    int good = 0;
    for (auto _ : state) {
        const tiers_import::KnownBooks books = tiers_import::readKnownBooks(dm);
        const tiers_import::ReadFile file = tiers_import::readFile(bytes);
        const tiers_import::Preview preview = tiers_import::makePreview(
            file, tiers_import::guessColumns(file.header), books, QDate::currentDate());
        good = preview.goodRows;
    }
    state.counters["rows"] = good;
}

// The window as the user opens it from "Operations" over the main window, then a file chosen: timed
// from the file's name given until the preview's rows and the column map are shown and painted (the
// file read and checked on the window's thread, the books' names read from the database).
void windowToPreview(benchmark::State& state) {
    const QString path =
        QDir(bench::temporaryFolder(QStringLiteral("import"))).filePath(QStringLiteral("clients.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(shopFile(10000, QStringLiteral("WINDOW"))) < 0)
            state.SkipWithError("the file could not be written");
    }
    TMenu_principale& main = bench::mainWindow();
    int shown = 0;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TFimport_tiers window(main, openingBalanceEntry, &main);
        window.show();
        bench::paintPending();
        state.ResumeTiming();
        window.openFile(path);
        while (window.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        painted = bench::paintPending();
        shown = window.previewView()->model()->rowCount();
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
    state.counters["rows"] = shown;
    state.counters["painted"] = painted;
}

void write(benchmark::State& state) {
    DataModule1& dm = bench::dataModule();
    // Data generated before the import existed has its upgrade as a shop's database gets it.
    static const bool upToDate = (bringDatabaseUpToDate(dm), true);
    (void)upToDate;
    static int run = 0;
    int tiers = 0;
    double steps = 0;
    double commit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Names of their own at each run: through a server the database keeps the runs before.
        const QByteArray bytes =
            shopFile(100000, QStringLiteral("IMPORT%1 %2").arg(QDateTime::currentMSecsSinceEpoch()).arg(++run));
        const tiers_import::ReadFile file = tiers_import::readFile(bytes);
        const tiers_import::Preview preview =
            tiers_import::makePreview(file, tiers_import::guessColumns(file.header),
                                      tiers_import::readKnownBooks(dm), QDate::currentDate());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        tiers_import::ImportWriter writer(dm, QStringLiteral("ADMIN"), preview, openingBalanceEntry,
                                          tiers_import::kOpeningBalance);
        while (!writer.step(250)) {
        }
        steps = double(clock.restart());
        tiers = writer.commit().tiers;
        commit = double(clock.elapsed());
    }
    state.counters["rows"] = tiers;
    // The rows' statements, then the commit (the engine writing its pages; the lists read again).
    state.counters["steps_ms"] = steps;
    state.counters["commit_ms"] = commit;
}

const int registered = [] {
    bench::setGoal(QStringLiteral("Import/Preview10000"), QStringLiteral("<= 2000 ms"));
    bench::registerCase("Import/Preview10000/path", 3, 3, windowToPreview);
    bench::registerCase("Import/Preview10000/sql", 3, 3, toPreview);
    bench::setGoal(QStringLiteral("Import/Write100000"), QStringLiteral("<= 60000 ms"));
    bench::registerCase("Import/Write100000/path", 1, 1, write);
    return 0;
}();

} // namespace
