#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <QStringList>

// A database as the earlier program left it (tests/support/older_ledger.sql), with a few tiers,
// entries over several months and years, and users whose passwords are kept in clear, one of them
// changed once (its old password stays in the file's freed space).
namespace older_ledger {

// The passwords written in clear, the replaced one included.
QStringList clearPasswords();

// Creates the database (a file, or "server:path" with the settings' password) and fills it.
void create(const fb::ConnectionSettings& settings);

} // namespace older_ledger
