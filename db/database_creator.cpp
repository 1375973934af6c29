#include "db/database_creator.h"

#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/schema_upgrade.h"
#include "platform/firebird/fb_connection.h"
#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString schemaScript() {
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("The database schema is missing from the application"));
    return QString::fromUtf8(file.readAll());
}
} // namespace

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
    connection.executeScript(schemaScript());
    recordSchemaVersion(connection, programSchemaVersion());
    connection.execute(
        QStringLiteral("INSERT INTO UTILISATEUR (CODE_USER_AUTO, NOM_USER, MOT_PASS) VALUES (NULL, ?, ?)"),
        {QStringLiteral("ADMIN"), password_hash::hash(adminPassword.toUpper())});
    connection.close();
}

void createWorkingFolder(const QString& workingFolder, const QString& adminPassword,
                         const QString& deletionPassword) {
    const QString folder = withTrailingSeparator(workingFolder);
    const ConnectionMode mode = connectionModeOf(folder);
    if (!QFileInfo::exists(mode.localDatabase))
        createLedgerDatabase(mode.localDatabase, adminPassword);
    const QString settingsFile = InstallationSettings::fileFor(folder);
    InstallationSettings settings = InstallationSettings::load(settingsFile);
    if (settings.deletionPasswordHash.isEmpty()) {
        if (deletionPassword.isEmpty())
            throw fb::Error(QStringLiteral("A deletion password is needed for a new installation"));
        settings.deletionPasswordHash = password_hash::hash(deletionPassword);
    }
    settings.save(settingsFile);
}
