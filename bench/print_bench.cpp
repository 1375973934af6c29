// Printing from the main window: from the click on a print entry until the preview shows its first
// page (the statement read again, the template filled, the first page laid out, the preview painted),
// and the same statement read alone. A voucher of an ordinary tiers and of the busiest, the statement
// of a tiers of about a thousand entries and of the busiest tiers.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "data/report_templates.h"
#include "ledger/TMenu_principale.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/print_values.h"
#include "reports/printing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The templates of the installation, in a working folder of the run's own.
const QString& workingFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        report_templates::install(dir.path());
        return dir.path() + QStringLiteral("/");
    }();
    return folder;
}

int ordinaryTiers() {
    static const int tiers =
        bench::dataModule()
            .connection()
            .query(QStringLiteral("SELECT FIRST 1 T.NUM_CLIENT_AUTO FROM TIERS T WHERE "
                                  "(SELECT COUNT(*) FROM CREDIT C WHERE C.NUM_CLIENT_AUTO = "
                                  "T.NUM_CLIENT_AUTO AND C.TYPE_VERSEMENT = 'CREDIT') BETWEEN 10 AND 25"))
            .values.at(0)[0]
            .toInt();
    return tiers;
}
int busiestTiers() {
    return bench::facts().busiestTiers;
}
int thousandTiers() {
    return bench::facts().thousandTiers;
}

void printPath(benchmark::State& state, int (*pick)(), const QString* templateName) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    if (!window.makeTiersCurrent(pick())) {
        state.SkipWithError("the tiers is not listed");
        return;
    }
    bench::waitUntilListsRead(window);
    window.creditList().last();
    window.paymentList().last();
    int pages = 0;
    for (auto _ : state) {
        printing::preview(window, workingFolder(), *templateName, QStringLiteral("Aperçu"),
                          [&](report::ReportPreview& preview) {
                              benchmark::DoNotOptimize(preview.grab()); // every widget painted
                              pages = preview.shownPageCount();
                              preview.reject();
                          });
    }
    state.counters["first_pages"] = pages;
    state.counters["entries"] = window.creditList().rowCount() + window.paymentList().rowCount();
}

// The statement the print reads, alone: etat_client1 for the statement, the entries' amounts for a voucher.
void printSql(benchmark::State& state, int (*pick)(), const QString* templateName) {
    fb::Connection& connection = bench::dataModule().connection();
    const QString sql =
        *templateName == printing::kStatement ? print_values::statementSql() : print_values::balancesSql();
    const int tiers = pick();
    size_t rows = 0;
    for (auto _ : state)
        rows = connection.query(sql, {tiers}).values.size();
    state.counters["entries"] = double(rows);
}

// Every page of the busiest tiers's statement laid out (what follows the first page while the user reads).
void statementAllPages(benchmark::State& state) {
    TMenu_principale& window = bench::mainWindow();
    window.cxTextEdit1PropertiesChange(QString());
    window.makeTiersCurrent(busiestTiers());
    bench::waitUntilListsRead(window);
    int pages = 0;
    for (auto _ : state)
        pages = printing::makeReport(window, workingFolder(), printing::kStatement)->pageCount();
    state.counters["pages"] = pages;
}

const int registered = [] {
    static const QString voucher = printing::kCreditA5;
    static const QString ticket = printing::kPayment8cm;
    static const QString statement = printing::kStatement;
    struct Case {
        const char* name;
        int (*pick)();
        const QString* templateName;
        const char* goal;
    };
    for (const Case& c :
         {Case{"PrintVoucherOrdinaryTiers", ordinaryTiers, &voucher, "path <= 100 ms at L"},
          Case{"PrintTicketOrdinaryTiers", ordinaryTiers, &ticket, "path <= 100 ms at L"},
          Case{"PrintVoucherBusiestTiers", busiestTiers, &voucher, "path <= 100 ms at L"},
          Case{"PrintStatementThousandTiers", thousandTiers, &statement, "path <= 300 ms at L"},
          Case{"PrintStatementBusiestTiers", busiestTiers, &statement,
               "path <= 1,000 ms at L to the first page"}}) {
        bench::setGoal(QString::fromLatin1(c.name), QString::fromLatin1(c.goal));
        bench::registerCase(std::string(c.name) + "/path", 5, 3, printPath, c.pick, c.templateName);
        bench::registerCase(std::string(c.name) + "/sql", 5, 3, printSql, c.pick, c.templateName);
    }
    bench::setGoal(QStringLiteral("PrintStatementBusiestTiersEveryPage"),
                   QStringLiteral("laid out while the user reads the first pages"));
    bench::registerCase("PrintStatementBusiestTiersEveryPage/path", 1, 3, statementAllPages);
    return 0;
}();

} // namespace
