#pragma once

#include "data/data_module.h"

#include <QString>
#include <map>
#include <memory>

#include "app/login_window.h"
#include "ledger/TMenu_principale.h"

// The database the benchmarks run on, named by LEDGER_BENCH_DB or by --db=NAME (generated beforehand
// by ledger_generate). A file is copied once per run to a temporary folder and only the copy is
// opened, so no benchmark can write to the original. A server database ("host/port:path", SYSDBA's
// password in LEDGER_BENCH_PASSWORD) is used as named: give the server a copy of its own.
namespace bench {

// Takes --db=NAME out of the arguments; exits with a message when no database is named.
void configure(int& argc, char** argv);
// The file copy, or the server database as named.
const QString& databaseCopy();
// A new temporary folder (path without trailing separator), removed by finish() with the copy.
QString temporaryFolder(const QString& prefix);
// Through a Firebird server (client-library mode) rather than the embedded engine.
bool throughServer();
// How to attach to the database the benchmarks run on.
fb::ConnectionSettings connectionSettings();
// "embedded" or "server", for the results table.
const char* modeName();

// Ends the run: flushes the output, removes the copy and the temporary folders, and leaves without
// tearing down the window and the connection after the application object.
[[noreturn]] void finish(int code);

// A data module connected to the copy, made on first use and kept for the run.
DataModule1& dataModule();
// The main window over that data module, shown offscreen at its designed size as after a login (its
// datasets open, the whole tiers list listed), painted, the first tiers's lists read.
TMenu_principale& mainWindow();
// A start as the application makes it before "Entrer": a connection of its own, the main window made
// hidden at its designed size, the login window shown with its users, ADMIN chosen and its password
// typed (LEDGER_ADMIN_PASSWORD, or "BENCH").
struct LoginReady {
    std::unique_ptr<DataModule1> dm;
    std::unique_ptr<TMenu_principale> main;
    std::unique_ptr<TPassw> login;
};
LoginReady loginReady();
// Lets the application run until the tiers list and the selected tiers's two lists are read to
// their end.
void waitUntilListsRead(TMenu_principale& window);

// What the user waits for after an action: the events it posted delivered (layouts, the repaint of
// whatever changed, painted into the window's backing store), without running idle work (steps of
// long lists). Returns the number of widgets painted meanwhile.
int paintPending();
// What the user waits for after a selection: its lists read on their thread come (their first rows,
// footers and balance) and the window painted with them; idle work is not run meanwhile. Returns the
// number of widgets painted.
int paintWithSelectedLists(TMenu_principale& window);
// Runs the event loop (idle steps, timers, events) for that long, as between two keys of a user.
void runEventLoopFor(int milliseconds);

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
