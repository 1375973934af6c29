#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <functional>

// The archive of a database on a server, made with the rights of the ledger's own user: every row of
// the books read in one read-only snapshot of the server's database, and written into a new database
// made here by this workstation's embedded engine from the ledger's schema. Nothing is asked of the
// server that a workstation may not do: no backup (the services API's needs the database's owner),
// no write, no grant.
namespace archive {

struct SnapshotCopy {
    qint64 entries = 0; // entries of the snapshot, all of them in the archive
    qint64 rows = 0;    // rows of every table
};

// Makes `file` (which must not exist) from the database named by `database`, with `schema` the script
// that makes an empty ledger database. The archive holds exactly the snapshot's rows: its triggers are
// off while the rows are written (no log row, no kept sum of its own), its sequences stand where the
// server's stood; each table is counted against the snapshot before this returns. The tables are
// written two at a time, on attachments of their own, each in one transaction. `progress` receives
// 0 to 1. Throws archive::Error.
SnapshotCopy copyFromSnapshot(const fb::ConnectionSettings& database, const QString& schema,
                              const QString& file, const std::function<void(double)>& progress);

} // namespace archive
