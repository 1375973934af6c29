#pragma once

#include "platform/firebird/fb_connection.h"

// Rows a list no longer shows, let go of after the window has shown what replaced them: freeing tens of
// thousands of values takes milliseconds that a key typed or a tiers selected would otherwise wait for.
// On the interface thread they are freed while it is idle, a slice at a time; a short list is freed at
// once. The values are plain (texts, numbers, dates), whose sharing is thread-safe.
namespace rows_disposal {

void dispose(fb::Rows&& rows);

} // namespace rows_disposal
