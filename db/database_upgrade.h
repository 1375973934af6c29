#pragma once

#include "db/schema_upgrade.h"

class DataModule1;

// Start-up, once the connection is open and before the shared datasets are: the database is brought
// up to this program's schema (see upgradeSchema). While an upgrade has left rows whose old values
// must not stay readable (passwords kept in clear), a local database file is made anew from a backup,
// so its freed pages keep nothing of them; the data module is connected to the new file. Throws
// DatabaseTooNew, or fb::Error with the engine's text.
struct DatabaseUpgradeResult {
    int fromVersion = 0;
    int toVersion = 0;
    bool fileRewritten = false;
};
DatabaseUpgradeResult bringDatabaseUpToDate(DataModule1& dm, const UpgradeProgress& progress = {});

// Makes the database file of a local-file connection anew from a backup of itself, and connects the data
// module to it. Only when this connection is the file's only one: false (nothing done) otherwise, or
// when the database is on a server.
bool rewriteDatabaseFile(DataModule1& dm);
