/*
 * Applies pending schema upgrades, then, while the database is still marked as having freed space
 * to clear, rewrites it by backup and restore. A local file is restored beside the original and
 * swapped in by renames, whereas a server database is restored over itself and checked by row
 * counts. Both ways need this program to be the only attachment, close the shared connection
 * during the restore and open it again. The mark is removed last, so an unfinished rewrite is
 * tried again at a later start.
 */
#include "db/database_upgrade.h"

#include "data/data_module.h"
#include "db/upgrade_steps.h"
#include "platform/firebird/fb_backup.h"
#include "platform/firebird/fb_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <map>

namespace {

// The count includes this connection, so 1 means nobody else is attached. The flag leaves out the
// engine's own attachments.
bool onlyAttachment(fb::Connection& c) {
    const fb::Rows rows =
        c.query(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    return !rows.values.empty() && rows.values.front()[0].toInt() == 1;
}

void removeIfThere(const QString& file) {
    if (QFileInfo::exists(file))
        QFile::remove(file);
}

bool isAdministrator(const fb::ConnectionSettings& settings) {
    return settings.user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0;
}

// How many rows each table of the database holds, by table name.
std::map<QString, qint64> rowsOfEveryTable(fb::Connection& c) {
    std::map<QString, qint64> counts;
    // Names are stored padded, hence TRIM. Views and relations other than ordinary persistent
    // tables are left out.
    const fb::Rows tables = c.query(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "AND RDB$VIEW_BLR IS NULL AND RDB$RELATION_TYPE = 0"));
    for (const auto& row : tables.values) {
        const QString table = row[0].toString();
        counts[table] =
            c.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).values.front()[0].toLongLong();
    }
    return counts;
}

} // namespace

// Returns false, with nothing touched, when the database is not a local file or is in use
// elsewhere. On a failed restore or swap the original is opened again before the error goes on.
bool rewriteDatabaseFile(DataModule1& dm) {
    fb::Connection& c = dm.connection();
    const fb::ConnectionSettings settings = c.settings();
    const QString file = settings.database;
    if (!settings.clientLibrary.isEmpty() || !QFileInfo(file).isFile() || !onlyAttachment(c))
        return false;
    const QString backup = file + QStringLiteral(".upgrade.fbk");
    const QString fresh = file + QStringLiteral(".upgrade.new");
    const QString old = file + QStringLiteral(".upgrade.old");
    // QFile::rename does not overwrite, so a leftover under one of these names would block the
    // swap.
    for (const QString& leftover : {backup, fresh, old})
        removeIfThere(leftover);

    {
        // The block closes the backup file before the restore reads it. An error here leaves the
        // connection open and the database untouched.
        QFile out(backup);
        if (!out.open(QIODevice::WriteOnly))
            throw fb::Error(QStringLiteral("The backup %1 cannot be written").arg(backup));
        fb::backupToStream(settings, [&](const char* data, qint64 size) {
            if (out.write(data, size) != size)
                throw fb::Error(QStringLiteral("The backup %1 cannot be written").arg(backup));
        });
        if (!out.flush())
            throw fb::Error(QStringLiteral("The backup %1 cannot be written").arg(backup));
    }
    dm.OPTION_KORVAL().close();
    // The database must be let go before its file is renamed, or this connection would go on using
    // the file moved aside.
    c.close();
    try {
        fb::restoreBackupFile(backup, fresh, [] {});
        QFile::setPermissions(fresh, QFile::permissions(file));
        if (!QFile::rename(file, old))
            throw fb::Error(QStringLiteral("The database file %1 cannot be replaced").arg(file));
        if (!QFile::rename(fresh, file)) {
            // Undoes the first rename, so that the reopening below finds the original under its
            // own name.
            QFile::rename(old, file);
            throw fb::Error(QStringLiteral("The database file %1 cannot be replaced").arg(file));
        }
    } catch (...) {
        removeIfThere(fresh);
        removeIfThere(backup);
        dm.openDatabase(settings);
        throw;
    }
    dm.openDatabase(settings);
    // The original goes only after the new file has opened; if opening throws, both it and the
    // backup stay on disk.
    removeIfThere(old);
    removeIfThere(backup);
    forgetFreedSpaceToClear(dm.connection());
    return true;
}

ServerRestoreFailed::ServerRestoreFailed(const QString& engineText, QString database, QString keptBackup)
    : fb::Error(engineText), database_(std::move(database)), keptBackup_(std::move(keptBackup)) {}

QString serverBackupFileFor(const QString& database) {
    return fb::splitDatabaseName(database).path + QStringLiteral(".freed-pages.fbk");
}

// Unlike the local way, no original is left to go back to once the restore has begun, so the
// backup is kept whenever the outcome is in doubt.
bool rewriteServerDatabase(DataModule1& dm) {
    fb::Connection& c = dm.connection();
    const fb::ConnectionSettings settings = c.settings();
    if (settings.clientLibrary.isEmpty() || !isAdministrator(settings) || !onlyAttachment(c))
        return false;
    const std::map<QString, qint64> before = rowsOfEveryTable(c);

    // The backup comes to this workstation: no file of ours is left on the server, which this program
    // cannot remove there. Readable by this user only, since it holds the books.
    QTemporaryFile backup(QDir::tempPath() + QStringLiteral("/ledger-freed-pages-XXXXXX.fbk"));
    if (!backup.open())
        throw fb::Error(QStringLiteral("The backup %1 cannot be written").arg(backup.fileName()));
    fb::backupToStream(settings, [&](const char* data, qint64 size) {
        if (backup.write(data, size) != size)
            throw fb::Error(QStringLiteral("The backup %1 cannot be written").arg(backup.fileName()));
    });
    // The restore reads through this same open file, so it must start again from the first byte.
    if (!backup.flush() || !backup.seek(0))
        throw fb::Error(QStringLiteral("The backup %1 cannot be written").arg(backup.fileName()));

    dm.OPTION_KORVAL().close();
    c.close();
    try {
        fb::restoreStreamOverDatabase(settings,
                                      [&](char* data, qint64 size) { return backup.read(data, size); });
    } catch (const fb::Error& e) {
        // Refused before it started (an attachment came meanwhile): the database is as it was.
        try {
            dm.openDatabase(settings);
            // False is returned only if the database opens, still carries the mark and has the
            // same row counts; otherwise the failure is reported.
            if (freedSpaceToClear(dm.connection()) && rowsOfEveryTable(dm.connection()) == before)
                return false;
        } catch (const fb::Error&) {
        }
        // The temporary file would be deleted on leaving this function; the exception carries its
        // path so the books can be recovered from it.
        backup.setAutoRemove(false);
        throw ServerRestoreFailed(e.text(), settings.database, backup.fileName());
    }
    dm.openDatabase(settings);
    // Table names are compared as well as counts: {A: 3, B: 0} differs from {A: 3}, so even a lost
    // empty table is noticed.
    if (rowsOfEveryTable(dm.connection()) != before) {
        backup.setAutoRemove(false);
        throw ServerRestoreFailed(
            QStringLiteral("The restored database does not hold the rows of the backup"), settings.database,
            backup.fileName());
    }
    forgetFreedSpaceToClear(dm.connection());
    return true;
}

DatabaseUpgradeResult bringDatabaseUpToDate(DataModule1& dm, const UpgradeProgress& progress) {
    DatabaseUpgradeResult result;
    result.fromVersion = recordedSchemaVersion(dm.connection());
    const std::vector<SchemaUpgrade> applied = upgradeSchema(dm.connection(), builtInUpgrades(), progress);
    // The last upgrade applied gives the version reached: from 4, applying 5 and 6 gives 6, and
    // applying none leaves 4.
    result.toVersion = applied.empty() ? result.fromVersion : applied.back().number;
    // At every start until it is done: another workstation may hold the file, or the disk be full.
    if (!freedSpaceToClear(dm.connection()))
        return result;
    const fb::ConnectionSettings settings = dm.connection().settings();
    if (settings.clientLibrary.isEmpty()) {
        result.fileRewritten = rewriteDatabaseFile(dm);
    } else if (isAdministrator(settings)) {
        result.fileRewritten = rewriteServerDatabase(dm);
        // Filled only for the administrator whose rewrite was declined; for another user of a
        // server both fields keep their defaults.
        if (!result.fileRewritten)
            result.freedSpaceLeft = FreedSpaceLeft{settings.database, serverBackupFileFor(settings.database)};
    }
    return result;
}
