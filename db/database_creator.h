#pragma once

#include <QString>

// Creates a new ledger database from the schema and adds the first user "ADMIN" with the given
// password (kept as a hash). Throws fb::Error when the file exists or cannot be created.
void createLedgerDatabase(const QString& file, const QString& adminPassword);

// Prepares a working folder for local-file mode: data/KORVAL.ORL and the installation's settings.
void createWorkingFolder(const QString& workingFolder, const QString& adminPassword,
                         const QString& deletionPassword);
