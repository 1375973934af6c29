#pragma once

#include "ledger/account_view.h"
#include "platform/firebird/fb_connection.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class Dataset;

// Reads the selected tiers's credits and payments on a thread and a connection of its own, so that a
// key typed or a tiers selected never waits for the database: the window is painted with the tiers
// at once, its lists and their totals when they come. The first rows of both lists and the kept
// totals are read in one snapshot and given together; the rest of each list follows in parts. A new
// read cancels the one before: a list only ever takes the rows of the last tiers asked for.
class EntriesReader : public QObject {
    Q_OBJECT
public:
    // The connection is opened with these settings on the reader's thread, at its first read.
    EntriesReader(fb::ConnectionSettings settings, Dataset& credits, Dataset& payments,
                  QObject* parent = nullptr);
    ~EntriesReader() override;

    // Empties both lists and reads the tiers's entries for them (0: no tiers, both lists empty at once).
    void read(int tiers);
    // Gives up the read under way (the lists are read otherwise): its parts are dropped.
    void cancel();
    // Whether the lists wait for their first rows (the footers and the balance with them).
    bool waitsForFirstRows() const;
    // Lets go of the reader's connection (another engine may then open a local file); the next read
    // attaches again.
    void detach();

signals:
    // The first rows of both lists are given; `kept` is the tiers's kept totals when one of them is
    // longer than its first rows.
    void firstRowsGiven(std::optional<account_view::KeptTotals> kept);

private:
    struct Part;
    void post(Part part);
    void deliver();
    void complete();
    void run();
    void readTiers(fb::Connection& connection, quint64 read, int tiers);
    void readLists(fb::Connection& connection, quint64 read, int tiers,
                   const std::function<bool()>& isCancelled);
    bool cancelled(quint64 read) const { return wanted_.load() != read; }

    fb::ConnectionSettings settings_;
    Dataset& credits_;
    Dataset& payments_;
    // The lists' tokens of the read under way.
    quint64 creditsToken_ = 0;
    quint64 paymentsToken_ = 0;
    quint64 read_ = 0; // the read under way, counted on the interface thread

    std::atomic<quint64> wanted_ = 0; // the last read asked for; the thread drops any other
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    int tiers_ = 0;
    quint64 asked_ = 0;    // the read the thread is to do next (0: none)
    quint64 finished_ = 0; // the last read the thread has ended (every part posted)
    bool detach_ = false;
    bool stopping_ = false;
    std::deque<Part> parts_;
    bool deliveryPosted_ = false;
    std::thread thread_;
};
