#pragma once

#include <QApplication>
#include <QString>
#include <vector>

// What holds the interface thread: each event the event loop delivers is timed while a watch is on
// (events sent from inside another count in the one that sent them).
namespace bench {

class TimedApplication : public QApplication {
public:
    TimedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

struct EventTime {
    QString what;       // the receiver (a list's idle step by the list's name) and the event's type
    double ms = 0;      // the longest of its kind
    int over4ms = 0;    // how many of its kind took more than 4 ms
    double totalMs = 0; // all of its kind over 1 ms
};

// Records the events delivered while it lives (one at a time), but those to `ignored` (the bench's
// own keys).
class EventWatch {
public:
    explicit EventWatch(const QObject* ignored = nullptr);
    ~EventWatch();
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    // The slowest events, slowest first, at most `count`, one per kind of event.
    std::vector<EventTime> slowest(int count) const;
    // Events of more than `ms`.
    int over(double ms) const;
    double busyMs() const { return busyMs_; }

private:
    friend class TimedApplication;
    bool ignores(const QObject* receiver) const;
    void record(const QString& what, double ms);

    const QObject* ignored_;
    std::vector<EventTime> slow_; // the events over 1 ms
    double busyMs_ = 0;
};

} // namespace bench
