#include "db/database_creator.h"

#include "data/archive.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/report_templates.h"
#include "data/working_folder.h"
#include "data/action_log.h"
#include "db/installation_checks.h"
#include "db/schema_upgrade.h"
#include "platform/file_copy.h"
#include "platform/file_lock.h"
#include "platform/firebird/fb_connection.h"
#include "platform/firebird/fb_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ledgerSchemaScript() {
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("The database schema is missing from the application"));
    return QString::fromUtf8(file.readAll());
}

namespace {

void refuseIf(const std::optional<QString>& problem) {
    if (problem)
        throw fb::Error(*problem);
}

// Whether something stands at the path, a dangling link included.
bool somethingAt(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The folders made for a file, those that were not there: removed again on failure when still empty.
class MadeFolder {
public:
    explicit MadeFolder(const QString& folder) {
        for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f); f = QFileInfo(f).path()) {
            made_ << f;
            if (QFileInfo(f).path() == f)
                break;
        }
        if (!QDir().mkpath(folder))
            throw fb::Error(
                QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    }
    void keep() { made_.clear(); }
    ~MadeFolder() {
        for (const QString& f : made_)
            QDir().rmdir(f);
    }

private:
    QStringList made_; // the deepest first
};

// A working folder's settings as they were before a command wrote them, to put back on failure.
class SettingsBackup {
public:
    explicit SettingsBackup(const QString& file) : file_(file), existed_(QFileInfo::exists(file)) {
        if (existed_)
            before_ = InstallationSettings::load(file); // throws when unreadable: nothing changed yet
    }
    const InstallationSettings& before() const { return before_; }
    void putBack() const noexcept {
        try {
            if (existed_)
                before_.save(file_);
            else
                QFile::remove(file_);
        } catch (const fb::Error&) {
        }
    }

private:
    QString file_;
    bool existed_;
    InstallationSettings before_;
};

} // namespace

void createLedgerDatabase(const QString& file, const QString& adminPassword) {
    if (file.isEmpty())
        throw fb::Error(QStringLiteral("No database file named"));
    if (somethingAt(file))
        throw fb::Error(QStringLiteral("The database %1 exists already").arg(file));
    refuseIf(installation_checks::adminPasswordProblem(adminPassword));
    const QString target = QFileInfo(file).absoluteFilePath();
    MadeFolder folder(QFileInfo(target).absolutePath());
    // Made under another name: a file under the database's name is always a whole database.
    const QString partial = target + QStringLiteral(".creating");
    QFile::remove(partial);
    try {
        fb::Connection connection;
        fb::ConnectionSettings settings;
        settings.database = partial;
        connection.create(settings);
        connection.executeScript(ledgerSchemaScript());
        recordSchemaVersion(connection, programSchemaVersion());
        {
            // The first user comes with the new books: no change of a shop's users to log.
            fb::Transaction transaction(connection);
            loadingWithoutLog(connection);
            connection.execute(
                QStringLiteral(
                    "INSERT INTO UTILISATEUR (CODE_USER_AUTO, NOM_USER, MOT_PASS) VALUES (NULL, ?, ?)"),
                {QStringLiteral("ADMIN"), password_hash::hash(adminPassword.toUpper())});
            transaction.commit();
        }
        connection.close();
        if (!QFile::rename(partial, target))
            throw fb::Error(QStringLiteral("Cannot rename %1 to %2").arg(partial, target));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    folder.keep();
}

namespace {
// The settings of a folder, made with the deletion password given when the folder has none.
void ensureSettings(const QString& folder, const QString& deletionPassword) {
    const QString settingsFile = InstallationSettings::fileFor(folder);
    InstallationSettings settings = InstallationSettings::load(settingsFile);
    if (settings.deletionPasswordHash.isEmpty())
        settings.deletionPasswordHash = password_hash::hash(deletionPassword);
    settings.save(settingsFile);
}

// Refuses a folder that is a workstation of a server: its database is on the server.
void refuseWorkstationFolder(const QString& folder) {
    if (connectionModeOf(folder).clientLibraryMode)
        throw fb::Error(installation_checks::workstationFolderText(folder));
}
} // namespace

QString restoreWorkingFolder(const QString& archiveFile, const QString& workingFolder,
                             const QString& deletionPassword) {
    const QString folder = withTrailingSeparator(QFileInfo(workingFolder).absoluteFilePath());
    refuseWorkstationFolder(folder);
    if (!QFileInfo(archiveFile).isFile())
        throw fb::Error(QStringLiteral("No archive %1").arg(archiveFile));
    try {
        archive::check(QFileInfo(archiveFile).absoluteFilePath(), 0);
    } catch (const archive::Error& e) {
        throw fb::Error(QStringLiteral("%1 is not a ledger archive: %2").arg(archiveFile, e.detail()));
    }
    // Unreadable settings are refused here, before anything changes.
    if (InstallationSettings::load(InstallationSettings::fileFor(folder)).deletionPasswordHash.isEmpty())
        refuseIf(installation_checks::deletionPasswordProblem(deletionPassword));
    const QString database = connectionModeOf(folder).localDatabase;
    MadeFolder dataFolder(QFileInfo(database).absolutePath());
    const QString partial = database + QStringLiteral(".restoring");
    QFile::remove(partial);
    try {
        copyFile(archiveFile, partial, [](qint64, qint64) {});
        syncFile(partial);
    } catch (const FileError& e) {
        QFile::remove(partial);
        throw fb::Error(e.text());
    }
    QString keptAside;
    {
        // Held until both files have their new names: no engine opens the database meanwhile, and one
        // that has it open (here or in another program) keeps the lock from being had.
        std::optional<ExclusiveFileLock> lock;
        if (somethingAt(database)) {
            lock.emplace(database);
            if (!lock->held()) {
                QFile::remove(partial);
                if (lock->heldElsewhere())
                    throw fb::Error(installation_checks::databaseOpenText(database));
                throw fb::Error(QStringLiteral("Cannot lock %1: %2. Nothing was changed.")
                                    .arg(QDir::toNativeSeparators(database), lock->failure()));
            }
            keptAside = database + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-hhmmss")) +
                        QStringLiteral(".old");
            if (!QFile::rename(database, keptAside)) {
                QFile::remove(partial);
                throw fb::Error(QStringLiteral("Cannot move %1 aside").arg(database));
            }
        }
        if (!QFile::rename(partial, database)) {
            if (!keptAside.isEmpty())
                QFile::rename(keptAside, database);
            QFile::remove(partial);
            throw fb::Error(QStringLiteral("Cannot rename %1 to %2").arg(partial, database));
        }
    }
    dataFolder.keep();
    ensureSettings(folder, deletionPassword);
    report_templates::install(folder); // a template the shop changed is kept
    return keptAside;
}

void createWorkingFolder(const QString& workingFolder, const QString& adminPassword,
                         const QString& deletionPassword) {
    const QString folder = withTrailingSeparator(QFileInfo(workingFolder).absoluteFilePath());
    refuseWorkstationFolder(folder);
    const QString database = connectionModeOf(folder).localDatabase;
    if (somethingAt(database))
        throw fb::Error(installation_checks::installedFolderText(folder, database));
    refuseIf(installation_checks::adminPasswordProblem(adminPassword));
    refuseIf(installation_checks::deletionPasswordProblem(deletionPassword));
    const QString settingsFile = InstallationSettings::fileFor(folder);
    SettingsBackup settingsBefore(settingsFile); // settings left by an earlier try keep their other lines
    const bool templatesThere = QFileInfo::exists(folder + QStringLiteral("etat"));

    MadeFolder dataFolder(QFileInfo(database).absolutePath());
    const QString partial = database + QStringLiteral(".new");
    QFile::remove(partial);
    try {
        createLedgerDatabase(partial, adminPassword);
        InstallationSettings settings = settingsBefore.before();
        settings.deletionPasswordHash = password_hash::hash(deletionPassword);
        settings.save(settingsFile);
        report_templates::install(folder);
        if (!QFile::rename(partial, database))
            throw fb::Error(QStringLiteral("Cannot rename %1 to %2").arg(partial, database));
    } catch (...) {
        QFile::remove(partial);
        settingsBefore.putBack();
        if (!templatesThere)
            QDir(folder + QStringLiteral("etat")).removeRecursively();
        throw;
    }
    dataFolder.keep();
}
