#pragma once

#include "db/schema_upgrade.h"

#include <optional>

class DataModule1;

// Start-up, once the connection is open and before the shared datasets are: the database is brought
// up to this program's schema (see upgradeSchema). While an upgrade has left rows whose old values
// must not stay readable (passwords kept in clear), a local database file is made anew from a backup,
// so its freed pages keep nothing of them; the data module is connected to the new file. Throws
// DatabaseTooNew, or fb::Error with the engine's text.
// On a server the same is done through the server's services as its administrator (SYSDBA), while
// this attachment is the database's only one; otherwise the database is left as it is and
// `freedSpaceLeft` tells the administrator what to run.
struct FreedSpaceLeft {
    QString database;   // as the connection names it: host/port:path
    QString backupFile; // a backup file beside the database on the server, for the commands
};
struct DatabaseUpgradeResult {
    int fromVersion = 0;
    int toVersion = 0;
    bool fileRewritten = false;
    std::optional<FreedSpaceLeft> freedSpaceLeft;
};
DatabaseUpgradeResult bringDatabaseUpToDate(DataModule1& dm, const UpgradeProgress& progress = {});

// Makes the database file of a local-file connection anew from a backup of itself, and connects the data
// module to it. Only when this connection is the file's only one: false (nothing done) otherwise, or
// when the database is on a server.
bool rewriteDatabaseFile(DataModule1& dm);

// Makes the server's database anew from a backup of itself through the server's services, as SYSDBA:
// the backup is brought to this workstation (a temporary file), then restored over the database, which
// is checked to open with as many rows in each table as before; the data module is connected to it.
// False (nothing done) when another attachment is open on the database, or the connection is not the
// administrator's on a server. Throws fb::Error when a step fails; when the restore itself failed the
// text says where the backup is kept and how to restore it.
bool rewriteServerDatabase(DataModule1& dm);

// The restore over the server's database failed: the database may be gone, and the backup made just
// before is kept on this workstation.
class ServerRestoreFailed : public fb::Error {
public:
    ServerRestoreFailed(const QString& engineText, QString database, QString keptBackup);
    const QString& database() const { return database_; }
    const QString& keptBackup() const { return keptBackup_; }

private:
    QString database_;
    QString keptBackup_;
};

// The backup file the administrator's own commands write beside the server's database.
QString serverBackupFileFor(const QString& database);
