#include "data/archive.h"

#include "platform/file_copy.h"
#include "platform/firebird/fb_backup.h"
#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace archive {

QString dateStamp(const QDate& day) {
    return QStringLiteral("%1.%2.%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString folderOf(const QString& workingFolder) {
    return workingFolder + QStringLiteral("ARCHIVE_KORVAL");
}

QString fileOf(const QString& workingFolder, const QDate& day) {
    return folderOf(workingFolder) + QDir::separator() + QStringLiteral("KORVAL") + dateStamp(day);
}

namespace {

Error fromFileError(const FileError& e) {
    switch (e.errorNumber()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Error(Failure::NoSpace, e.text());
    default:
        return Error(Failure::NotWritable, e.text());
    }
}

void makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    if (info.exists())
        throw Error(Failure::NotWritable,
                    QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw fromFileError(
            FileError(errno, folder,
                      QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)))));
}

// The entries of the database as one snapshot sees them: how many, and the last key given.
struct Count {
    qint64 entries = 0;
    qint64 lastKey = 0;
};

Count countEntries(fb::Connection& connection) {
    const fb::Rows rows =
        connection.query(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(NUM_CREDIT_AUTO), 0) FROM CREDIT"));
    return {rows.values.front()[0].toLongLong(), rows.values.front()[1].toLongLong()};
}

// Reports a percent only when it changes, within a part of the whole bar.
class Bar {
public:
    explicit Bar(const std::function<void(int)>& report) : report_(report) {}
    void at(int from, int to, double fraction) {
        const int percent = from + int((to - from) * std::clamp(fraction, 0.0, 1.0));
        if (percent == last_)
            return;
        last_ = percent;
        report_(percent);
    }

private:
    const std::function<void(int)>& report_;
    int last_ = -1;
};

bool isClientLibraryMode(const fb::ConnectionSettings& database) {
    return !database.clientLibrary.isEmpty();
}

fb::Connection& openSource(fb::Connection& source, const fb::ConnectionSettings& database) {
    if (!isClientLibraryMode(database) && !QFileInfo::exists(database.database))
        throw Error(Failure::DatabaseGone, database.database);
    try {
        fb::ConnectionSettings settings = database;
        settings.pageBuffers = 0;
        source.open(settings);
    } catch (const fb::Error& e) {
        throw Error(isClientLibraryMode(database) ? Failure::Engine : Failure::DatabaseGone, e.text());
    }
    return source;
}

// Local-file mode: the file is copied byte for byte while the backup lock holds it still, then the
// copy is made a database of its own.
Count copyUnderBackupLock(const fb::ConnectionSettings& database, const QString& partial, Bar& bar) {
    fb::Connection source;
    openSource(source, database);
    const Count count = countEntries(source);
    bar.at(0, 5, 1.0);
    {
        fb::BackupLock lock(source);
        copyFileDurably(database.database, partial, [&](qint64 done, qint64 total) {
            bar.at(5, 85, total ? double(done) / total : 1.0);
        });
        lock.end();
    }
    source.close();
    fb::clearBackupMark(partial);
    return count;
}

// Client-library mode: the server's backup is streamed into the archive folder and restored there.
Count restoreFromServer(const fb::ConnectionSettings& database, const QString& partial, Bar& bar) {
    fb::Connection source;
    openSource(source, database);
    const Count count = countEntries(source);
    const qint64 size = source.query(QStringLiteral("SELECT MON$PAGES * MON$PAGE_SIZE FROM MON$DATABASE"))
                            .values.front()[0]
                            .toLongLong();
    source.close();
    bar.at(0, 5, 1.0);

    const QString backup = partial + QStringLiteral(".fbk");
    QFile::remove(backup);
    {
        NewFile stream(backup);
        // A backup is smaller than its database (no index pages): the bar moves by the database's size.
        fb::backupToStream(database, [&](const char* data, qint64 n) {
            stream.write(data, n);
            bar.at(5, 45, size ? double(stream.size()) / size : 0.0);
        });
        stream.finish();
        bar.at(5, 45, 1.0);
        try {
            fb::restoreBackupFile(backup, partial, [&] {
                bar.at(45, 85, size ? double(QFileInfo(partial).size()) / size : 0.0);
            });
        } catch (...) {
            QFile::remove(backup);
            throw;
        }
    }
    QFile::remove(backup);
    syncFile(partial);
    return count;
}

} // namespace

qint64 check(const QString& file, qint64 entries, qint64 lastKey) {
    fb::Connection archive;
    fb::ConnectionSettings settings;
    settings.database = file;
    qint64 held = 0;
    try {
        archive.open(settings);
        held =
            archive.query(QStringLiteral("SELECT COUNT(*) FROM CREDIT WHERE NUM_CREDIT_AUTO <= ?"), {lastKey})
                .values.front()[0]
                .toLongLong();
    } catch (const fb::Error& e) {
        throw Error(Failure::CheckFailed, e.text());
    }
    // Entries saved on another workstation while the archive began may be in it too; none counted
    // at the start may be missing.
    if (held < entries)
        throw Error(Failure::CheckFailed,
                    QStringLiteral("%1 entries of %2 in %3").arg(held).arg(entries).arg(file));
    return held;
}

Result make(const Request& request, const std::function<void(int percent)>& progress) {
    Result result;
    result.file = fileOf(request.workingFolder, request.day);
    if (QFileInfo::exists(result.file)) {
        result.alreadyThere = true;
        return result;
    }
    makeFolder(folderOf(request.workingFolder));
    // Made under another name and renamed once checked: the day's name always means a sound archive.
    const QString partial = result.file + QStringLiteral(".partial");
    QFile::remove(partial);
    Bar bar(progress);
    try {
        const Count count = isClientLibraryMode(request.database)
                                ? restoreFromServer(request.database, partial, bar)
                                : copyUnderBackupLock(request.database, partial, bar);
        bar.at(85, 100, 0.0);
        check(partial, count.entries, count.lastKey);
        result.entries = count.entries;
        if (!QFile::rename(partial, result.file))
            throw Error(Failure::NotWritable, result.file);
        bar.at(85, 100, 1.0);
    } catch (const FileError& e) {
        QFile::remove(partial);
        throw fromFileError(e);
    } catch (const fb::Error& e) {
        QFile::remove(partial);
        throw Error(Failure::Engine, e.text());
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    return result;
}

} // namespace archive
