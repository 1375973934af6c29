#include "db/database_upgrade.h"

#include "data/data_module.h"
#include "db/upgrade_steps.h"
#include "platform/firebird/fb_backup.h"
#include "platform/firebird/fb_connection.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool onlyAttachment(fb::Connection& c) {
    const fb::Rows rows =
        c.query(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    return !rows.values.empty() && rows.values.front()[0].toInt() == 1;
}

void removeIfThere(const QString& file) {
    if (QFileInfo::exists(file))
        QFile::remove(file);
}

} // namespace

bool rewriteDatabaseFile(DataModule1& dm) {
    fb::Connection& c = dm.connection();
    const fb::ConnectionSettings settings = c.settings();
    const QString file = settings.database;
    if (!settings.clientLibrary.isEmpty() || !QFileInfo(file).isFile() || !onlyAttachment(c))
        return false;
    const QString backup = file + QStringLiteral(".upgrade.fbk");
    const QString fresh = file + QStringLiteral(".upgrade.new");
    const QString old = file + QStringLiteral(".upgrade.old");
    for (const QString& leftover : {backup, fresh, old})
        removeIfThere(leftover);

    {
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
    c.close();
    try {
        fb::restoreBackupFile(backup, fresh, [] {});
        QFile::setPermissions(fresh, QFile::permissions(file));
        if (!QFile::rename(file, old))
            throw fb::Error(QStringLiteral("The database file %1 cannot be replaced").arg(file));
        if (!QFile::rename(fresh, file)) {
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
    removeIfThere(old);
    removeIfThere(backup);
    forgetFreedSpaceToClear(dm.connection());
    return true;
}

DatabaseUpgradeResult bringDatabaseUpToDate(DataModule1& dm, const UpgradeProgress& progress) {
    DatabaseUpgradeResult result;
    result.fromVersion = recordedSchemaVersion(dm.connection());
    const std::vector<SchemaUpgrade> applied = upgradeSchema(dm.connection(), builtInUpgrades(), progress);
    result.toVersion = applied.empty() ? result.fromVersion : applied.back().number;
    // At every start until it is done: another workstation may hold the file, or the disk be full.
    if (freedSpaceToClear(dm.connection()))
        result.fileRewritten = rewriteDatabaseFile(dm);
    return result;
}
