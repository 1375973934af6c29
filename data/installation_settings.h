#pragma once

#include <QString>

// Settings of one installation, kept in one file beside the database and readable by its owner only:
// the database user and password, the deletion password (as a hash) and the remote-support program.
struct InstallationSettings {
    // The Firebird user the workstation connects as: on a server, the ledger's own user with the
    // workstation role (see README), SYSDBA staying with the administrator. No password unless the
    // file gives one: an embedded database checks none, and a server's is the installer's to write.
    QString databaseUser = QStringLiteral("SYSDBA");
    QString databasePassword;
    QString deletionPasswordHash;
    QString remoteSupportCommand = defaultRemoteSupportCommand();

    static QString defaultRemoteSupportCommand();
    // The settings file of a working folder (which ends with the separator).
    static QString fileFor(const QString& workingFolder);
    // Reads the file; a missing file gives the defaults. Throws fb::Error when it cannot be read.
    static InstallationSettings load(const QString& file);
    // Writes the file with owner-only permissions; an empty database password is left out. Throws
    // fb::Error on failure.
    void save(const QString& file) const;

    bool isDeletionPassword(const QString& typed) const;
};
