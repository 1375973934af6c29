#pragma once

#include "platform/firebird/fb_error.h"

#include <functional>

// A workstation's connection to the server may be lost (server restarted, network cut). The guard of
// every operation notes it; the next operation first reconnects, through what the application
// installed, and then runs as usual. What the user typed stays in its window meanwhile.
namespace connection_recovery {

// How to reconnect: throws fb::Error while the server cannot be reached. Empty: nothing installed.
void install(std::function<void()> reconnect);
void uninstall();

// Notes a failure: a lost connection is to be made again before the next operation.
void noteFailure(const fb::Error& error);
bool isLost();
// Before an operation: reconnects when the connection was lost (throws fb::Error when that fails).
void beforeOperation();

} // namespace connection_recovery
