#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// Waits (at most ten seconds) until `done`, delivering what is posted meanwhile: the main window's
// first tiers's lists come from their reading thread as a posted event. With `idleWork`, timers (a
// list's idle steps) run too.
template <class Done> bool waitForPosted(Done done, bool idleWork = false) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        if (idleWork)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        else
            QCoreApplication::sendPostedEvents();
        if (!done())
            QThread::usleep(200);
    }
    return done();
}
