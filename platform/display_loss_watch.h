#pragma once

#include <memory>

// Ends the program within a few seconds once its X display goes away, whatever it is doing. Qt ends a
// program whose X connection broke by calling exit() from its event loop; the client library's teardown
// then runs under connections still open, and the embedded engine's end may take long (measured on a
// shop's machine: minutes at full load, holding the engine's machine-wide lock that every other program
// using an embedded database waits on). A thread of its own watches the connection: when the display
// is gone it leaves the program that grace to end by itself, then ends the process at once (the
// committed entries are on the disk; the engine of the next program that opens the file rolls back
// what was not committed). Nothing happens without an X display (offscreen, Wayland).
class DisplayLossWatch {
public:
    explicit DisplayLossWatch(int graceMilliseconds = 3000);
    // Stops watching before the display's connection closes; a loss seen already keeps its count.
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

    struct State;

private:
    std::shared_ptr<State> state_;
};
