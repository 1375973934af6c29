#pragma once

#include "platform/firebird/fb_error.h"

#include <QString>
#include <functional>
#include <vector>

namespace fb {
class Connection;
}

// One change of the schema of databases in use: the script db/upgrades/NNN_what_it_does.sql
// (isql-style, SET TERM allowed, every statement safe to run twice), built into the program.
// The statements before a line "COMMIT;" change the schema; those after it work on the data in the
// new schema. A step of the program's own may follow them (work SQL cannot do).
struct SchemaUpgrade {
    int number = 0;
    QString name;
    QString script;
    std::function<void(fb::Connection&)> programStep;
};

// The upgrades built into the program, in number order (numbers may have gaps).
std::vector<SchemaUpgrade> builtInUpgrades();
// The schema version this program makes and works with: its highest upgrade number.
int programSchemaVersion();

// The version recorded in the database; 0 for a database made before versions were recorded.
int recordedSchemaVersion(fb::Connection& connection);
// Records that the database has every upgrade up to `version` (a new database made from schema.sql),
// making the table of versions first if the database has none.
void recordSchemaVersion(fb::Connection& connection, int version);

// A database upgraded by a newer program: this one does not know its schema.
class DatabaseTooNew : public fb::Error {
public:
    DatabaseTooNew(int databaseVersion, int programVersion);
    int databaseVersion() const { return databaseVersion_; }
    int programVersion() const { return programVersion_; }

private:
    int databaseVersion_;
    int programVersion_;
};

// Called before each upgrade's data work starts (the long part: kept sums rebuilt, ...).
using UpgradeProgress = std::function<void(int done, int total)>;

// Applies, in number order, the upgrades whose number is above the recorded version: the schema
// statements of all of them in one transaction, then their data work and the new version in a second
// one. Fails as a whole at each of the two: when the second fails, the version stays as it was and the
// next start runs everything again (the scripts are safe to repeat). Returns the upgrades applied.
// Throws DatabaseTooNew, or fb::Error with the engine's text and the failing upgrade's name.
std::vector<SchemaUpgrade> upgradeSchema(fb::Connection& connection,
                                         const std::vector<SchemaUpgrade>& upgrades,
                                         const UpgradeProgress& progress = {});
