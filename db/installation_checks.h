#pragma once

#include <QString>
#include <optional>

// What the installation commands refuse before they change anything, and the sentences they say.
namespace installation_checks {

// The ADMIN password as the login takes it: 1 to 5 characters.
std::optional<QString> adminPasswordProblem(const QString& password);
// The deletion password as the deletion prompt asks for it: 4 digits.
std::optional<QString> deletionPasswordProblem(const QString& password);

// The folder (ending with the separator) is a workstation of a server (it holds the client library):
// nothing of the database is made or changed there.
QString workstationFolderText(const QString& folder);
// The folder holds a database already: what to run instead.
QString installedFolderText(const QString& folder, const QString& database);
// A program (a ledger, isql-fb, gbak, a server) has the database open.
QString databaseOpenText(const QString& database);

} // namespace installation_checks
