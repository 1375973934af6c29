#include "data/archive.h"

#include "data/snapshot_archive.h"
#include "platform/file_copy.h"
#include "platform/firebird/fb_backup.h"
#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <direct.h>
#endif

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
#ifdef EDQUOT // not on Windows, whose quotas answer ENOSPC
    case EDQUOT:
#endif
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
#ifdef Q_OS_WIN
    // Its name in wide characters (an Arabic folder is outside the ANSI code page); the folder takes the
    // rights of the working folder it is in.
    const int made = ::_wmkdir(QDir::toNativeSeparators(folder).toStdWString().c_str());
#else
    const int made = ::mkdir(QFile::encodeName(folder).constData(), 0700);
#endif
    if (made != 0 && errno != EEXIST)
        throw fromFileError(
            FileError(errno, folder,
                      QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)))));
}

qint64 countEntries(fb::Connection& connection) {
    return connection.query(QStringLiteral("SELECT COUNT(*) FROM CREDIT")).values.front()[0].toLongLong();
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
// copy is made a database of its own. Returns the entries committed when the copy began.
qint64 copyUnderBackupLock(const fb::ConnectionSettings& database, const QString& partial, Bar& bar) {
    fb::Connection source;
    openSource(source, database);
    // The entries are counted in a snapshot begun before the lock, while the file is copied: every
    // entry it counts was committed before the copy began.
    fb::Connection counting;
    openSource(counting, database);
    fb::Transaction snapshot(counting, fb::Isolation::ReadOnlySnapshot);
    fb::BackupLock lock(source);
    std::future<qint64> entries = std::async(std::launch::async, [&] { return countEntries(counting); });
    copyFile(database.database, partial,
             [&](qint64 done, qint64 total) { bar.at(0, 85, total ? double(done) / total : 1.0); });
    lock.end();
    fb::clearBackupMark(partial);
    return entries.get();
}

// Client-library mode: the server's books read with the ledger's user's rights, written here.
qint64 copyFromServer(const Request& request, const QString& partial, Bar& bar) {
    QString engine = request.embeddedEngine;
    if (engine.isEmpty()) {
        try {
            engine = fb::embeddedEngineFile();
        } catch (const fb::Error& e) {
            throw Error(Failure::NoEmbeddedEngine, e.text());
        }
    }
    if (!QFileInfo::exists(engine))
        throw Error(Failure::NoEmbeddedEngine, QDir::toNativeSeparators(engine));
    try {
        return copyFromSnapshot(request.database, request.schema, partial,
                                [&](double fraction) { bar.at(0, 85, fraction); })
            .entries;
    } catch (const fb::Error& e) {
        // The engine tells a full disk only in its text, with the system's words.
        if (e.text().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
            throw Error(Failure::NoSpace, e.text());
        throw;
    }
}

} // namespace

qint64 check(const QString& file, qint64 entries) {
    fb::Connection archive;
    fb::ConnectionSettings settings;
    settings.database = file;
    qint64 held = 0;
    try {
        archive.open(settings);
        held = countEntries(archive);
    } catch (const fb::Error& e) {
        throw Error(Failure::CheckFailed, e.text());
    }
    // Entries saved on another workstation as the archive began may be in it too (committed between
    // the count and the copy); fewer than counted means entries missing.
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
        const qint64 entries = isClientLibraryMode(request.database)
                                   ? copyFromServer(request, partial, bar)
                                   : copyUnderBackupLock(request.database, partial, bar);
        bar.at(85, 100, 0.0);
        // Written to the disk while it is checked from the system's cache.
        std::future<void> synced = std::async(std::launch::async, [&] { syncFile(partial); });
        result.entries = check(partial, entries);
        synced.get();
        if (!QFile::rename(partial, result.file))
            throw Error(Failure::NotWritable, result.file);
        syncFile(folderOf(request.workingFolder)); // the new name too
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
