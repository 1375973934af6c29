#pragma once

#include <QString>
#include <QStringList>

class DataModule1;

// The start-up steps between the connection and the windows, and what they say when they fail.
namespace database_opening {

// What a second copy of the program says on a local database the first copy holds: both languages,
// since the database that holds the interface language cannot be read.
QString alreadyOpenText();

// Opens the connection of the working folder (DataModule1::DataModuleCreate); a local database
// held by another copy of the program on this computer is said so, not in the engine's words.
void connect(DataModule1& dm, const QString& workingFolder);

// Brings the database up to this program's schema, a progress line on the screen meanwhile, in the
// interface language of the database's options. Throws fb::Error with the text to show; the
// database must not be used then (too new for this program, or the upgrade failed).
void upgrade(DataModule1& dm);

// Texts of the context "TUpgrade" of the catalogue.
QString progressText(); // "%1": the upgrade under way, "%2": how many
QString tooNewText();
QString failedText();
QString freedSpaceLeftText();
QString serverRestoreFailedText(); // "%1": the backup kept on this workstation
// What the administrator runs on the server to make the database anew from a backup: backup,
// restore over the database, removal of the backup.
QStringList freedSpaceCommands(const QString& database, const QString& backupFile);
// What restores the backup kept on this workstation over the server's database.
QString restoreCommand(const QString& database, const QString& keptBackup);

} // namespace database_opening
