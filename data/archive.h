#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

// The day's archive of the ledger: ARCHIVE_KORVAL/KORVAL<year.month.day> under the working folder, a
// database of its own made by the engine's own means while the application and other workstations
// keep working, and checked before it is called made.
namespace archive {

// Year, month and day without leading zeros, joined by ".": 5 August 2024 gives "2024.8.5".
QString dateStamp(const QDate& day);
// The archive folder of a working folder (which ends with the separator).
QString folderOf(const QString& workingFolder);
QString fileOf(const QString& workingFolder, const QDate& day);

// What stopped an archive.
enum class Failure {
    NoSpace,          // the disk of the archive folder is full
    NotWritable,      // the archive folder cannot be created or written
    DatabaseGone,     // the database in use cannot be found
    Engine,           // the database engine refused (its text in the detail)
    CheckFailed,      // the archive was made but does not open or lacks entries
    NoEmbeddedEngine, // client-library mode: this workstation has no engine of its own to make it with
};

class Error : public std::runtime_error {
public:
    Error(Failure failure, const QString& detail)
        : std::runtime_error(detail.toStdString()), failure_(failure), detail_(detail) {}
    Failure failure() const { return failure_; }
    const QString& detail() const { return detail_; }

private:
    Failure failure_;
    QString detail_;
};

struct Request {
    fb::ConnectionSettings database; // the database in use, as the application's connection opened it
    QString workingFolder;           // ends with the separator
    QDate day;
    // Client-library mode: the script that makes an empty ledger database (the archive is made from
    // it), and the embedded engine's file (empty: where this workstation's client library looks).
    QString schema = {};
    QString embeddedEngine = {};
};

struct Result {
    QString file;
    bool alreadyThere = false; // the day's archive existed: kept untouched, nothing made
    qint64 entries = 0;        // entries the archive holds
};

// Makes the day's archive. In local-file mode the database file is copied under the engine's backup
// lock and the copy made a database of its own (the embedded engine attaches as the file's owner,
// which the lock needs); in client-library mode the books are read in one snapshot with the rights of
// the ledger's user into a database this workstation's embedded engine makes (see snapshot_archive.h).
// `progress` is called (from the calling thread) with 0 to 100. Throws archive::Error; nothing is left half
// made in the folder.
Result make(const Request& request, const std::function<void(int percent)>& progress);

// Whether a database file opens on its own and holds at least the `entries` entries counted when the
// archive began. Returns the entries it holds; throws archive::Error.
qint64 check(const QString& file, qint64 entries);

} // namespace archive
