#include "platform/display_loss_watch.h"

#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define LEDGER_HAS_X11 1
#include <QtGui/qguiapplication_platform.h>
#include <poll.h>
#include <unistd.h>
// X11 headers last: their macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xlib.h>
#endif

struct DisplayLossWatch::State {
    std::atomic<bool> stop{false};
    std::atomic<bool> lost{false};
    std::thread thread;
};

namespace {

#ifdef LEDGER_HAS_X11
void watch(const std::shared_ptr<DisplayLossWatch::State>& state, int fd, int graceMilliseconds) {
    while (!state->stop) {
        pollfd connection{fd, POLLRDHUP, 0};
        // The X server's hanging up shows without reading anything of the connection (Qt reads it).
        if (::poll(&connection, 1, 200) > 0 && (connection.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
            state->lost = true;
            break;
        }
    }
    if (!state->lost)
        return;
    std::fputs("The display went away: the ledger ends.\n", stderr);
    std::this_thread::sleep_for(std::chrono::milliseconds(graceMilliseconds));
    // Still here: whatever holds the program up (an engine's end that does not come) ends with it.
    std::fputs("The ledger did not end by itself after its display went away: ended now.\n", stderr);
    ::_exit(1);
}
#endif

} // namespace

DisplayLossWatch::DisplayLossWatch([[maybe_unused]] int graceMilliseconds)
    : state_(std::make_shared<State>()) {
#ifdef LEDGER_HAS_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    const int fd = ConnectionNumber(x11->display());
    state_->thread = std::thread(watch, state_, fd, graceMilliseconds);
#endif
}

DisplayLossWatch::~DisplayLossWatch() {
    if (!state_->thread.joinable())
        return;
    state_->stop = true;
    // A loss seen already counts on, while the program ends: the thread holds its state.
    if (state_->lost)
        state_->thread.detach();
    else
        state_->thread.join();
}
