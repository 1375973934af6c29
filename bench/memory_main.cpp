// Peak memory of the application with the whole tiers list shown: the main window over a copy of the
// bench database, its datasets open (every tiers in TIERS_SEL, its model and grid), shown offscreen
// and painted once, the first tiers's entry lists wholly read. Prints the resident set before and after, and
// the peak (getrusage ru_maxrss).
//   LEDGER_BENCH_DB=FILE ledger_memory [--db=FILE] [--cache]   (--cache: also the names held in memory)
#include "bench/bench_support.h"
#include "data/tiers_cache.h"
#include "ledger/TMenu_principale.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool withCache = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--cache") == 0)
            withCache = true;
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
    std::printf("peak (ru_maxrss): %ld KiB\n", peakKiB());
    bench::finish(0);
}
