#pragma once

#include <QString>

// The script that makes the tables, sequences, triggers, procedures and rights of an empty ledger
// database (db/schema.sql); throws fb::Error when the application lacks it.
QString ledgerSchemaScript();

// Creates a new ledger database from the schema and adds the first user "ADMIN" with the given
// password (kept as a hash). The file is made under another name and takes its own only once whole:
// a creation that fails leaves no file. Throws fb::Error when the file exists or cannot be created.
void createLedgerDatabase(const QString& file, const QString& adminPassword);

// Makes a working folder for local-file mode from an archive (ARCHIVE_KORVAL/KORVAL<date>): the
// archive is checked to open as a ledger database, then copied as data/KORVAL.ORL. A database already
// there is kept beside it, renamed KORVAL.ORL.<date-time>.old (its new name is returned; empty when
// there was none); it is moved only while this program holds the lock of its file, so never under a
// program that has it open (refused then). A folder without settings gets new ones, with the deletion
// password given. Throws fb::Error; the folder is left as it was when anything is refused.
QString restoreWorkingFolder(const QString& archiveFile, const QString& workingFolder,
                             const QString& deletionPassword);

// Prepares a new working folder for local-file mode: data/KORVAL.ORL with the ADMIN password given,
// the installation's settings with the deletion password given, the print templates. Everything is
// checked before anything is made; a creation that fails leaves neither database nor settings.
// Refused: a folder that holds a database already, a workstation of a server (client library), a
// password the login or the deletion prompt would not take.
void createWorkingFolder(const QString& workingFolder, const QString& adminPassword,
                         const QString& deletionPassword);
