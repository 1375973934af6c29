#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A ledger database on the tests' own Firebird server, and the ledger's own Firebird user with the
// role LEDGER_WORKSTATION made by SYSDBA as the README says (dropped when this goes).
class ServerLedger {
public:
    // Null when the test command started no server.
    static std::unique_ptr<ServerLedger> start();
    ~ServerLedger();

    fb::Connection& admin() { return admin_; } // SYSDBA, on the server's database
    // How a workstation connects: client-library mode, the ledger's user and its role.
    fb::ConnectionSettings workstation() const;
    // A working folder of a workstation in client-library mode: the client library, Ch.txt naming
    // the server's database, the settings with the ledger's user. Ends with the separator.
    QString workstationFolder(const QString& name) const;
    const QString& folder() const { return folder_; }
    const QString& user() const { return user_; }

private:
    ServerLedger() = default;
    QTemporaryDir dir_;
    QString folder_;
    QString database_; // server:path
    QString user_;
    QString password_;
    fb::Connection admin_;
};
