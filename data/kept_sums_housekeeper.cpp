#include "data/kept_sums_housekeeper.h"

#include "platform/firebird/fb_error.h"

#include <algorithm>

namespace {

// A natural scan reads every record of the table, and so collects every deleted one it may. Only the
// totals the hover reads: the other kept sums are folded a tiers or a period at a time and read
// through their indexes, and scanning them (millions of rows at shop scale) would fill the engine's
// cache for nothing.
const char* const kSweeps[] = {"SELECT COUNT(*) FROM CREDIT_TOTALS"};

} // namespace

KeptSumsHousekeeper::KeptSumsHousekeeper(fb::ConnectionSettings settings)
    : settings_(std::move(settings)), thread_([this] { run(); }) {}

KeptSumsHousekeeper::~KeptSumsHousekeeper() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void KeptSumsHousekeeper::foldCashTotals() {
    post(Job::FoldCashTotals);
}

void KeptSumsHousekeeper::sweep() {
    post(Job::Sweep);
}

void KeptSumsHousekeeper::foldLateFigures() {
    post(Job::FoldLateFigures);
}

void KeptSumsHousekeeper::post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        if (std::find(jobs_.begin(), jobs_.end(), job) != jobs_.end())
            return;
        jobs_.push_back(job);
    }
    wake_.notify_one();
}

void KeptSumsHousekeeper::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

int KeptSumsHousekeeper::jobsDone() const {
    const std::lock_guard lock(mutex_);
    return done_;
}

void KeptSumsHousekeeper::run() {
    fb::Connection connection;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                break;
            job = jobs_.front();
            jobs_.pop_front();
            busy_ = true;
        }
        try {
            if (!connection.isOpen())
                connection.open(settings_);
            if (job == Job::FoldLateFigures) {
                // Its marks are few and read through their index: no sweep needed.
                connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_LATE_FIGURES_FOLD"));
            } else {
                if (job == Job::FoldCashTotals)
                    for (const char* type : {"CLIENT", "FOURNISSEUR"})
                        connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_TOTALS_READ(?)"),
                                           {QString::fromLatin1(type)});
                // The fold's deleted rows can be collected once it is committed (it is, statement by
                // statement) and no older transaction still runs.
                for (const char* sweep : kSweeps)
                    connection.query(QString::fromLatin1(sweep));
            }
        } catch (const fb::Error& e) {
            qWarning("Kept sums housekeeping left for later: %s", qPrintable(e.text()));
            connection.close();
        }
        {
            const std::lock_guard lock(mutex_);
            busy_ = false;
            ++done_;
        }
        idle_.notify_all();
    }
    connection.close();
}
