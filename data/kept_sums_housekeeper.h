#pragma once

#include "platform/firebird/fb_connection.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Folds and sweeps the ledger's running totals (CREDIT_TOTALS, read at each "Caisse" hover) on a
// thread and a connection of its own, so that the hover never pays for it. A fold deletes
// many rows; whoever next reads past those deleted rows removes them (Firebird collects old record
// versions cooperatively), which took seconds for a hover after many saves. Here the rows are
// folded in the background and each fold is followed by a sweep: a read of the whole table that
// collects what the fold left, on this thread.
//
// Housekeeping never fails a user's operation: a job that fails (a conflict with another
// workstation's fold, a lost connection) is given up, the sums stay exact and are folded later.
class KeptSumsHousekeeper {
public:
    // The connection is opened with these settings on the housekeeper's thread, at its first job.
    explicit KeptSumsHousekeeper(fb::ConnectionSettings settings);
    ~KeptSumsHousekeeper();
    KeptSumsHousekeeper(const KeptSumsHousekeeper&) = delete;
    KeptSumsHousekeeper& operator=(const KeptSumsHousekeeper&) = delete;

    // Folds the ledger's totals of both tiers types, then sweeps their table. A request while the
    // same job waits is dropped.
    void foldCashTotals();
    // Reads the totals' table through, collecting the deleted rows folds left.
    void sweep();
    // Works the late figures of the clients whose entries changed out again (CREDIT_LATE_FIGURES_FOLD),
    // so that the reminders read them instead of walking those clients' credits.
    void foldLateFigures();
    // Waits until every job asked for so far is done (tests, benchmarks).
    void waitUntilIdle();
    // Jobs done since the start, for tests.
    int jobsDone() const;

private:
    enum class Job { FoldCashTotals, Sweep, FoldLateFigures };
    void post(Job job);
    void run();

    fb::ConnectionSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    int done_ = 0;
    std::thread thread_;
};
