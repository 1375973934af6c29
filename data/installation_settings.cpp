/*
 * Keeps an installation's settings as key=value lines in a text file, read and written through the
 * same key constants. Loading starts from a default object and overrides the values whose keys it
 * finds. Saving writes the whole file anew, so lines with other keys do not survive it. Failing to
 * open or commit the file throws fb::Error.
 */
#include "data/installation_settings.h"

#include "data/password_hash.h"
#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {
const QString kDatabaseUser = QStringLiteral("database_user");
const QString kDatabasePassword = QStringLiteral("database_password");
const QString kDeletionPasswordHash = QStringLiteral("deletion_password_hash");
const QString kRemoteSupport = QStringLiteral("remote_support_command");
} // namespace

QString InstallationSettings::defaultRemoteSupportCommand() {
#ifdef Q_OS_WIN
    return QStringLiteral("AnyDesk.EXE");
#else
    return QStringLiteral("anydesk");
#endif
}

QString InstallationSettings::fileFor(const QString& workingFolder) {
    return workingFolder + QStringLiteral("data") + QDir::separator() + QStringLiteral("settings.ini");
}

InstallationSettings InstallationSettings::load(const QString& file) {
    InstallationSettings settings;
    QFile in(file);
    // A missing file is no error and gives the defaults; one that exists but cannot be opened
    // throws.
    if (!in.exists())
        return settings;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw fb::Error(QStringLiteral("Cannot read the settings file %1: %2").arg(file, in.errorString()));
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const int equals = line.indexOf('=');
        if (line.startsWith('#') || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The cut is at the first '=' only: database_password=a=b gives "a=b". Spaces in the value
        // stay, except around the user name.
        const QString value = line.mid(equals + 1);
        if (key == kDatabaseUser)
            settings.databaseUser = value.trimmed();
        else if (key == kDatabasePassword)
            settings.databasePassword = value;
        else if (key == kDeletionPasswordHash)
            settings.deletionPasswordHash = value;
        else if (key == kRemoteSupport)
            settings.remoteSupportCommand = value;
    }
    return settings;
}

void InstallationSettings::save(const QString& file) const {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        throw fb::Error(QStringLiteral("Cannot write the settings file %1: %2").arg(file, out.errorString()));
    // Rights are narrowed before any text is written, ahead of the password.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream stream(&out);
    stream << "# Settings of this installation. Keep this file readable by its owner only.\n"
           << kDatabaseUser << '=' << databaseUser << '\n';
    if (!databasePassword.isEmpty())
        stream << kDatabasePassword << '=' << databasePassword << '\n';
    stream << kDeletionPasswordHash << '=' << deletionPasswordHash << '\n'
           << kRemoteSupport << '=' << remoteSupportCommand << '\n';
    // The stream buffers its text, which must reach the QSaveFile before commit puts the new file
    // in the old one's place.
    stream.flush();
    if (!out.commit())
        throw fb::Error(QStringLiteral("Cannot write the settings file %1: %2").arg(file, out.errorString()));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool InstallationSettings::isDeletionPassword(const QString& typed) const {
    // An empty entry is refused before the hash is consulted, whatever hash is stored.
    return !typed.isEmpty() && password_hash::verify(deletionPasswordHash, typed);
}
