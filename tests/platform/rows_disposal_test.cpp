// Rows a list lets go of are freed once the interface thread is idle, not while it is still showing
// what replaced them; a short list is freed at once.
#include "platform/rows_disposal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSharedPointer>
#include <QWeakPointer>
#include <gtest/gtest.h>

namespace {

struct Watched {
    int value = 0;
};

fb::Rows rowsHolding(const QSharedPointer<Watched>& watched, int count) {
    fb::Rows rows;
    rows.columns = {QStringLiteral("WATCHED"), QStringLiteral("NAME")};
    for (int i = 0; i < count; ++i)
        rows.values.push_back({QVariant::fromValue(watched), QStringLiteral("TIERS %1").arg(i)});
    return rows;
}

void runEventLoopUntilFreed(const QWeakPointer<Watched>& seen) {
    const QDeadlineTimer deadline(5000);
    while (!seen.isNull() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(RowsDisposal, LongListsAreFreedWhenIdleShortOnesAtOnce) {
    struct Case {
        int rows;
        bool freedAtOnce;
    };
    for (const Case c : {Case{100, true}, Case{50'000, false}}) {
        SCOPED_TRACE(c.rows);
        QWeakPointer<Watched> seen;
        {
            auto watched = QSharedPointer<Watched>::create();
            seen = watched;
            rows_disposal::dispose(rowsHolding(watched, c.rows));
        }
        EXPECT_EQ(seen.isNull(), c.freedAtOnce);
        // Posted events (a repaint) delivered: still held.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(seen.isNull(), c.freedAtOnce);
        runEventLoopUntilFreed(seen);
        EXPECT_TRUE(seen.isNull());
    }
}

} // namespace
