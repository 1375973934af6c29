#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace fb {

// The physical backup lock of a database (ALTER DATABASE BEGIN BACKUP): while it is held the engine
// writes every change aside, in a ".delta" file, and the database file itself stays as it was when
// the lock was taken, so that a byte copy of it is consistent. Ends the lock when destroyed.
class BackupLock {
public:
    explicit BackupLock(Connection& connection);
    ~BackupLock();
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;
    // Ends the lock now, merging the changes made meanwhile; throws fb::Error on failure.
    void end();

private:
    Connection& connection_;
    bool held_ = false;
};

// A copy made under the backup lock carries the lock's mark in its header and does not open on its
// own ("I/O error ... .delta"); this clears the mark, as `nbackup -F` does. Throws fb::Error when the
// file is not such a copy or cannot be written.
void clearBackupMark(const QString& copiedFile);

// A database named as the client library names it: "host:path", "host/port:path", or a local path.
struct DatabaseName {
    QString host; // empty for a local file
    QString path;
    QString serviceManager() const;
};
DatabaseName splitDatabaseName(const QString& database);

// The engine's own backup (gbak) made by the services API of the database's server and streamed to
// this program: `write` receives the backup's bytes as they arrive (what it throws ends the backup).
// Throws fb::Error with the server's text.
void backupToStream(const ConnectionSettings& settings,
                    const std::function<void(const char* data, qint64 size)>& write);

// Makes the database anew on its server from a backup this program gives (the services API's restore
// from "stdin"), in place of the file it names: the server refuses, and leaves the file as it was, while
// any attachment is open on it. Once it has started, the old file is gone: a failure then leaves no
// usable database, and the backup given is what remains. `read` fills up to `size` bytes and returns
// how many it gave, 0 at the end. Throws fb::Error with the server's text.
void restoreStreamOverDatabase(const ConnectionSettings& settings,
                               const std::function<qint64(char* data, qint64 size)>& read);

// Makes a new database file from a backup file with the services API of this workstation's engine
// (embedded). `waiting` is called now and then while the engine works. Throws fb::Error.
void restoreBackupFile(const QString& backupFile, const QString& databaseFile,
                       const std::function<void()>& waiting);

// The engine's validation of a database file (services, this workstation's engine): the report it
// writes, line by line; a line holding "ERROR" tells of a fault. Throws fb::Error.
QStringList validateDatabaseFile(const QString& databaseFile);

} // namespace fb
