#pragma once

#include "data/data_module.h"

#include <QString>
#include <map>
#include <memory>

class TMenu_principale;

// The database the benchmarks run on: a copy, made once per run in a temporary folder, of the file
// named by LEDGER_BENCH_DB or by --db=FILE (generated beforehand by ledger_generate). The original is
// never opened, so no benchmark can write to it.
namespace bench {

// Takes --db=FILE out of the arguments; exits with a message when no database is named.
void configure(int& argc, char** argv);
const QString& databaseCopy();

// Ends the run: flushes the output, removes the copy and leaves without tearing down the window and
// the connection after the application object.
[[noreturn]] void finish(int code);

// A data module connected to the copy, made on first use and kept for the run.
DataModule1& dataModule();
// The main window over that data module, with its datasets open (the whole tiers list shown).
TMenu_principale& mainWindow();
// Lets the application run until the selected tiers's two lists are read to their end.
void waitUntilListsRead(TMenu_principale& window);

// Facts of the generated data the cases need, read once.
struct Facts {
    int busiestTiers = 0; // the tiers with the most entries
    QString busiestName;
    QString busiestType;
    int busiestEntries = 0;
    int thousandTiers = 0; // the tiers with the fewest entries among those with 1,000 or more
    int thousandEntries = 0;
    int tiers = 0;
    int entries = 0;
};
const Facts& facts();

// Goals, printed with the medians and ratios at the end of a run.
void setGoal(const QString& benchmarkCase, const QString& goal);
const std::map<QString, QString>& goals();

} // namespace bench
