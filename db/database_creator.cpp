#include "db/database_creator.h"

#include "data/archive.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/report_templates.h"
#include "data/working_folder.h"
#include "db/schema_upgrade.h"
#include "platform/file_copy.h"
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

void createLedgerDatabase(const QString& file, const QString& adminPassword) {
    if (QFileInfo::exists(file))
        throw fb::Error(QStringLiteral("The database %1 exists already").arg(file));
    if (adminPassword.isEmpty() || adminPassword.size() > 5)
        throw fb::Error(QStringLiteral("The ADMIN password must have 1 to 5 characters"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    fb::Connection connection;
    fb::ConnectionSettings settings;
    settings.database = QFileInfo(file).absoluteFilePath();
    connection.create(settings);
    connection.executeScript(ledgerSchemaScript());
    recordSchemaVersion(connection, programSchemaVersion());
    connection.execute(
        QStringLiteral("INSERT INTO UTILISATEUR (CODE_USER_AUTO, NOM_USER, MOT_PASS) VALUES (NULL, ?, ?)"),
        {QStringLiteral("ADMIN"), password_hash::hash(adminPassword.toUpper())});
    connection.close();
}

namespace {
// The settings of a folder, made with the deletion password given when the folder has none.
void ensureSettings(const QString& folder, const QString& deletionPassword) {
    const QString settingsFile = InstallationSettings::fileFor(folder);
    InstallationSettings settings = InstallationSettings::load(settingsFile);
    if (settings.deletionPasswordHash.isEmpty()) {
        if (deletionPassword.isEmpty())
            throw fb::Error(QStringLiteral("A deletion password is needed for a new installation"));
        settings.deletionPasswordHash = password_hash::hash(deletionPassword);
    }
    settings.save(settingsFile);
    report_templates::install(folder);
}
} // namespace

QString restoreWorkingFolder(const QString& archiveFile, const QString& workingFolder,
                             const QString& deletionPassword) {
    if (!QFileInfo(archiveFile).isFile())
        throw fb::Error(QStringLiteral("No archive %1").arg(archiveFile));
    try {
        archive::check(QFileInfo(archiveFile).absoluteFilePath(), 0);
    } catch (const archive::Error& e) {
        throw fb::Error(QStringLiteral("%1 is not a ledger archive: %2").arg(archiveFile, e.detail()));
    }
    const QString folder = withTrailingSeparator(QFileInfo(workingFolder).absoluteFilePath());
    if (deletionPassword.isEmpty() &&
        InstallationSettings::load(InstallationSettings::fileFor(folder)).deletionPasswordHash.isEmpty())
        throw fb::Error(QStringLiteral("A deletion password is needed for a new installation"));
    const QString database = connectionModeOf(folder).localDatabase;
    if (!QDir().mkpath(QFileInfo(database).absolutePath()))
        throw fb::Error(
            QStringLiteral("Cannot create the folder %1").arg(QFileInfo(database).absolutePath()));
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
    if (QFileInfo::exists(database)) {
        keptAside = database + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-hhmmss")) +
                    QStringLiteral(".old");
        if (!QFile::rename(database, keptAside)) {
            QFile::remove(partial);
            throw fb::Error(QStringLiteral("Cannot move %1 aside").arg(database));
        }
    }
    if (!QFile::rename(partial, database))
        throw fb::Error(QStringLiteral("Cannot rename %1 to %2").arg(partial, database));
    ensureSettings(folder, deletionPassword);
    report_templates::install(folder); // a template the shop changed is kept
    return keptAside;
}

void createWorkingFolder(const QString& workingFolder, const QString& adminPassword,
                         const QString& deletionPassword) {
    const QString folder = withTrailingSeparator(workingFolder);
    const ConnectionMode mode = connectionModeOf(folder);
    if (!QFileInfo::exists(mode.localDatabase))
        createLedgerDatabase(mode.localDatabase, adminPassword);
    ensureSettings(folder, deletionPassword);
}
