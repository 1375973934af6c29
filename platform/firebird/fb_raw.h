#pragma once

#include "platform/firebird/fb_connection.h"

#include <firebird/Interface.h>

namespace fb {

// What a connection holds in the engine's own terms, for the tools of this layer that work below
// statements and values (copying rows as the engine gives them).
struct RawHandles {
    Firebird::IMaster* master = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr; // the connection's explicit transaction
};

// Throws fb::Error when the connection is not open or has no explicit transaction.
RawHandles rawHandles(Connection& connection);

} // namespace fb
