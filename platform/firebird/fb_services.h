#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>

namespace fb {

// The engine's backup and restore (what gbak does), run through its services. The database and the
// files are named as the engine sees them: with a server, paths on the server.

// Writes a backup of the database into `backupFile`; the database may stay attached meanwhile.
void backupDatabase(const ConnectionSettings& database, const QString& backupFile);
// Makes the database `newDatabase` (a file that must not exist) from a backup. Only the rows in use
// are written, so the new file holds nothing of what was deleted or replaced in the old one.
void restoreDatabase(const ConnectionSettings& server, const QString& backupFile, const QString& newDatabase);

} // namespace fb
