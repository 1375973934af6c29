// Peak memory of the application with the whole tiers list shown: the main window over a copy of the
// bench database, its datasets open (every tiers in TIERS_SEL, its model and grid), shown offscreen
// and painted once, the first tiers's entry lists wholly read. Prints the resident set before and after, and
// the peak (getrusage ru_maxrss).
//   LEDGER_BENCH_DB=FILE ledger_memory [--db=FILE] [--cache] [--statistics]
//   --cache: also the names held in memory
//   --statistics: then the statistics window over the last 365 days, "Filtrage" clicked, each tab
//                 shown and painted in turn, its lists read to their end while idle
#include "bench/bench_support.h"
#include "data/tiers_cache.h"
#include "ledger/TMenu_principale.h"
#include "platform/date_box.h"
#include "reports/Tform_solde.h"
#include "reports/debt_aging_view.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/resource.h>

namespace {
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool anyListLoading(Tform_solde& window) {
    for (Dataset* list : window.lists().all())
        if (list->isLoading())
            return true;
    return false;
}

// As a user opens "Statistiques" and looks at a year: the window shown, the period set, "Filtrage"
// clicked, each tab made current and painted, and the window left idle until its lists are read.
// Returns the rows the lists hold.
int showYearOfStatistics(TMenu_principale& main) {
    auto* window = new Tform_solde(main, &main); // owned by the main window, as the menu's is
    window->show();
    bench::paintPending();
    const QDate today = QDate::currentDate();
    window->startBox()->setDate(today.addDays(-364));
    window->endBox()->setDate(today);
    window->FiltrageClick();
    bench::paintPending();
    std::printf("resident after \"Filtrage\": %ld KiB\n", residentKiB());
    for (int tab = 0; tab < window->tabs()->count(); ++tab) {
        window->tabs()->setCurrentIndex(tab);
        window->tabs()->currentWidget()->repaint();
        bench::paintPending();
        std::printf("  tab %d shown: %ld KiB\n", tab, residentKiB());
    }
    std::printf("resident with every tab shown once: %ld KiB\n", residentKiB());
    // Back on the entry lists' tab while they are read, as a user who looks at them.
    window->tabs()->setCurrentIndex(window->entriesTab());
    while (anyListLoading(*window))
        QCoreApplication::processEvents();
    window->tabs()->currentWidget()->repaint();
    bench::paintPending();
    int rows = 0;
    std::printf("  age of debts: %d rows\n", window->agingView()->list().rowCount());
    for (Dataset* list : window->lists().all()) {
        std::printf("  %s: %d rows\n", qPrintable(list->name()), list->loadedRowCount());
        rows += list->loadedRowCount();
    }
    return rows;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool withCache = false;
    bool withStatistics = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cache") == 0)
            withCache = true;
        else if (std::strcmp(argv[i], "--statistics") == 0)
            withStatistics = true;
    }
    bench::configure(argc, argv);
    bench::databaseCopy();
    bench::dataModule();
    const long connected = residentKiB();
    // Shown as after a login, the tiers list and the first tiers's lists read to their end, as they
    // are a moment after the window shows.
    TMenu_principale& window = bench::mainWindow();
    window.grab();
    bench::waitUntilListsRead(window);
    app.processEvents();
    std::unique_ptr<TiersCache> cache;
    if (withCache) {
        cache = std::make_unique<TiersCache>(bench::dataModule().connection());
        cache->start();
    }
    const long shown = residentKiB();
    std::printf("tiers listed: %d\n", bench::dataModule().TIERS_SEL().rowCount());
    std::printf("resident after connecting: %ld KiB\n", connected);
    std::printf("resident with the list shown%s: %ld KiB (+%ld KiB)\n",
                withCache ? " and the names cache" : "", shown, shown - connected);
    if (withStatistics) {
        const long peakBefore = peakKiB();
        const int rows = showYearOfStatistics(window);
        const long statistics = residentKiB();
        std::printf("peak before the statistics: %ld KiB\n", peakBefore);
        std::printf("statistics rows held: %d\n", rows);
        std::printf("resident with the statistics of a year shown: %ld KiB (+%ld KiB)\n", statistics,
                    statistics - shown);
    }
    // The engine's own memory for this database (its page cache among it): part of the process in
    // local-file mode, of the server's otherwise.
    const fb::Rows engine = bench::dataModule().connection().query(
        QStringLiteral("SELECT MON$MEMORY_USED, MON$MEMORY_ALLOCATED FROM MON$MEMORY_USAGE "
                       "WHERE MON$STAT_GROUP = 0"));
    std::printf("engine memory of the database (%s): %lld KiB used, %lld KiB allocated\n", bench::modeName(),
                engine.values.at(0)[0].toLongLong() / 1024, engine.values.at(0)[1].toLongLong() / 1024);
    const struct mallinfo2 heap = mallinfo2();
    std::printf("heap in use: %zu KiB (%zu KiB of it in blocks of their own), free in the heap: %zu KiB\n",
                (heap.uordblks + heap.hblkhd) / 1024, heap.hblkhd / 1024, heap.fordblks / 1024);
    std::printf("peak (ru_maxrss): %ld KiB\n", peakKiB());
    bench::finish(0);
}
