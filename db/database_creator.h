#pragma once

#include <QString>

// The script that makes the tables, sequences, triggers, procedures and rights of an empty ledger
// database (db/schema.sql); throws fb::Error when the application lacks it.
QString ledgerSchemaScript();

// Creates a new ledger database from the schema and adds the first user "ADMIN" with the given
// password (kept as a hash). Throws fb::Error when the file exists or cannot be created.
void createLedgerDatabase(const QString& file, const QString& adminPassword);

// Makes a working folder for local-file mode from an archive (ARCHIVE_KORVAL/KORVAL<date>): the
// archive is checked to open as a ledger database, then copied as data/KORVAL.ORL. A database already
// there is kept beside it, renamed KORVAL.ORL.<date-time>.old (its new name is returned; empty when
// there was none). A folder without settings gets new ones, with the deletion password given. Throws
// fb::Error; the folder is left as it was when the archive does not check.
QString restoreWorkingFolder(const QString& archiveFile, const QString& workingFolder,
                             const QString& deletionPassword);

// Prepares a working folder for local-file mode: data/KORVAL.ORL and the installation's settings.
void createWorkingFolder(const QString& workingFolder, const QString& adminPassword,
                         const QString& deletionPassword);
