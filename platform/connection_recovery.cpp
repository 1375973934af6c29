/*
 * Keeps one reconnect function and a flag for a lost connection. noteFailure raises the flag, and
 * beforeOperation calls the function while it is up.
 */
#include "platform/connection_recovery.h"

namespace connection_recovery {

namespace {
std::function<void()>& reconnector() {
    static std::function<void()> f;
    return f;
}
bool lost = false;
bool reconnecting = false;
} // namespace

void install(std::function<void()> reconnect) {
    reconnector() = std::move(reconnect);
    lost = false;
}

void uninstall() {
    reconnector() = nullptr;
    lost = false;
}

void noteFailure(const fb::Error& error) {
    // Without an installed function the flag stays down.
    if (error.kind() == fb::Error::Kind::ConnectionLost && reconnector())
        lost = true;
}

bool isLost() {
    return lost;
}

void beforeOperation() {
    // The reconnection's own reads run inside operations too: they do not reconnect again.
    if (!lost || reconnecting || !reconnector())
        return;
    reconnecting = true;
    try {
        reconnector()();
    } catch (...) {
        // lost stays true, so the next operation tries again.
        reconnecting = false;
        throw;
    }
    reconnecting = false;
    lost = false;
}

} // namespace connection_recovery
