#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <memory>

// The ledger's own Firebird user with the role LEDGER_WORKSTATION, made by SYSDBA on the tests' own
// server for a test's database file, which the server opens from then on (the test's embedded
// connection to it must be closed first); the user is dropped when this goes.
class WorkstationUser {
public:
    // Null when the test command started no server.
    static std::unique_ptr<WorkstationUser> forFile(const QString& databaseFile);
    ~WorkstationUser();
    WorkstationUser(const WorkstationUser&) = delete;
    WorkstationUser& operator=(const WorkstationUser&) = delete;

    // How a workstation connects: through the server, as the ledger's user with its role.
    const fb::ConnectionSettings& settings() const { return settings_; }

private:
    WorkstationUser() = default;
    fb::Connection admin_; // SYSDBA, on the server's database
    fb::ConnectionSettings settings_;
};
