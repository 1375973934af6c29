#include "platform/rows_disposal.h"

#include <QThreadPool>
#include <memory>

namespace rows_disposal {

namespace {
// Below this, freeing costs less than handing the rows over.
constexpr size_t kRowsFreedAtOnce = 500;
} // namespace

void dispose(fb::Rows&& rows) {
    if (rows.values.size() < kRowsFreedAtOnce) {
        fb::Rows gone = std::move(rows);
        return;
    }
    auto held = std::make_shared<fb::Rows>(std::move(rows));
    // The application waits for the global pool's tasks before it ends.
    QThreadPool::globalInstance()->start([held]() mutable { held.reset(); });
}

} // namespace rows_disposal
