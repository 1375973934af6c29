#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (a logout, a shutdown, `kill PID`) and SIGINT (Ctrl+C) as a Qt signal (on Windows: the
// console's events and the end of the window session). The system's
// handler only writes the signal's number into a pipe; the event loop reads it between two events,
// so whatever the program is doing (a save and its transaction) ends first. Without this the
// client library takes the signals and shuts the connection under a running program.
// One object per process; install it before the first connection.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Ends every event loop of the application, the modal ones included, so that start-up's
    // owners close the windows and then the connection as when the user quits.
    static void quitApplication();
    // The client library puts a handler of its own in front of the program's when it starts (it then
    // shuts the engine down from a thread of its own while the program closes its windows and its
    // connection). Call once the first connection has been tried: the program's handler alone stays.
    static void reclaim();
    // Whether a signal came: one that came before the application's main loop started (during the
    // splash, an error box of start-up) must keep it from starting.
    bool requested() const { return requested_; }

    // Windows: a console's event or the window session's end, delivered once, as a signal's number.
    static void deliverForWindows(int signalNumber);

signals:
    void received(int signalNumber);
    // Windows: the window session ends now; the system ends the process as soon as the handlers of
    // this signal return, so nothing after the main loop runs.
    void sessionEnding();

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};
