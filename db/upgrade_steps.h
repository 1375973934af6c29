#pragma once

#include "db/schema_upgrade.h"

namespace fb {
class Connection;
}

// Gives an upgrade the work of the program's own that goes with its script, if it has any.
void addProgramStep(SchemaUpgrade& upgrade);

// Whether the database file's freed space may still hold what an upgrade replaced (passwords in clear):
// marked by the upgrade, forgotten once the file has been made anew from a backup.
void markFreedSpaceToClear(fb::Connection& connection);
bool freedSpaceToClear(fb::Connection& connection);
void forgetFreedSpaceToClear(fb::Connection& connection);

// Replaces every password kept in clear by its salted hash, in the transaction under way. Returns how
// many were replaced.
int hashClearPasswords(fb::Connection& connection);
