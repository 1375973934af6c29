#pragma once

#include "db/schema_upgrade.h"

namespace fb {
class Connection;
}

// Gives an upgrade the work of the program's own that goes with its script, if it has any.
void addProgramStep(SchemaUpgrade& upgrade);

// Replaces every password kept in clear by its salted hash, in the transaction under way. Returns how
// many were replaced.
int hashClearPasswords(fb::Connection& connection);
