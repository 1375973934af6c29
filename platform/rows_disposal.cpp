#include "platform/rows_disposal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <deque>
#include <memory>

namespace rows_disposal {

namespace {
// Below this, freeing costs less than handing the rows over.
constexpr size_t kRowsFreedAtOnce = 500;
// What one idle slice may take: a key typed meanwhile waits at most that long.
constexpr qint64 kSliceNanoseconds = 1'000'000;
constexpr int kRowsBetweenClockReads = 200;

// Frees rows on the interface thread while it is idle, a slice at a time. A thread of its own would
// free them meanwhile, but each free takes the allocator's lock that the interface thread needs for
// every value it builds: the key or selection the rows were let go of for would wait on it.
class IdleDisposal : public QObject {
public:
    explicit IdleDisposal(QObject* parent) : QObject(parent) {
        timer_.setParent(this);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &IdleDisposal::freeSlice);
    }

    void add(fb::Rows&& rows) {
        pending_.push_back(std::move(rows.values));
        timer_.start();
    }

private:
    void freeSlice() {
        QElapsedTimer clock;
        clock.start();
        while (!pending_.empty()) {
            auto& rows = pending_.front();
            for (int i = 0; !rows.empty() && i < kRowsBetweenClockReads; ++i)
                rows.pop_back();
            if (rows.empty())
                pending_.pop_front();
            if (clock.nsecsElapsed() > kSliceNanoseconds)
                return;
        }
        timer_.stop();
    }

    std::deque<std::vector<QVector<QVariant>>> pending_;
    QTimer timer_;
};

IdleDisposal* idleDisposal() {
    static QPointer<IdleDisposal> disposal;
    if (!disposal)
        disposal = new IdleDisposal(QCoreApplication::instance()); // owned by the application
    return disposal;
}
} // namespace

void dispose(fb::Rows&& rows) {
    if (rows.values.size() < kRowsFreedAtOnce) {
        fb::Rows gone = std::move(rows);
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        idleDisposal()->add(std::move(rows));
        return;
    }
    auto held = std::make_shared<fb::Rows>(std::move(rows));
    // The application waits for the global pool's tasks before it ends.
    QThreadPool::globalInstance()->start([held]() mutable { held.reset(); });
}

} // namespace rows_disposal
