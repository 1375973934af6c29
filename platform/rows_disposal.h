#pragma once

#include "platform/firebird/fb_connection.h"

// Rows a list no longer shows, let go of away from the window: freeing tens of thousands of values
// takes milliseconds that a key typed or a tiers selected would otherwise wait for. A short list is
// freed at once. The values are plain (texts, numbers, dates), whose sharing is thread-safe.
namespace rows_disposal {

void dispose(fb::Rows&& rows);

} // namespace rows_disposal
