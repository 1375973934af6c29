/*
 * Copies the rows of a query from one Firebird connection into another. copyRows prepares both
 * statements, then a reader thread fetches rows into chunks while the calling thread takes them
 * from a Handover, replaces blob ids through copyBlob and executes the insert once per row. The
 * query's message layout serves both sides, so a row's bytes go from fetch to insert without being
 * unpacked. An engine failure on either side stops the other, and the thread is joined before the
 * cursor and statements are released. Nothing here commits: rows written before a failure stay in
 * the target's transaction.
 */
#include "platform/firebird/fb_table_copy.h"

#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_raw.h"
#include "platform/firebird/fb_status.h"

#include <condition_variable>
#include <deque>
#include <ibase.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace fb {

using namespace Firebird;

namespace {

// Runs f with a status wrapper of `master` and turns a failure into fb::Error with the engine's text.
template <class F> auto call(IMaster* master, F&& f) {
    IStatus* raw = master->getStatus();
    ThrowStatusWrapper status(raw);
    try {
        if constexpr (std::is_void_v<decltype(f(status))>) {
            f(status);
            status.dispose();
        } else {
            auto r = f(status);
            status.dispose();
            return r;
        }
    } catch (const FbException& e) {
        const QString text = statusText(master->getUtilInterface(), e.getStatus());
        status.dispose();
        throw Error(text);
    }
}

// Rows read and not yet written: a run of messages of the query's layout, one after the other.
struct Chunk {
    std::vector<unsigned char> bytes;
    unsigned rows = 0;
};

// Chunks handed from the reading thread to the writing one; a few at most wait, so that reading
// never runs far ahead of writing.
class Handover {
public:
    // With chunks of about 1 MB this bounds the rows in memory to roughly 6 MB: four chunks
    // waiting, one being filled and one being written.
    static constexpr size_t kWaiting = 4;

    // False when the writer gave up: the reader stops.
    bool put(Chunk chunk) {
        std::unique_lock lock(mutex_);
        // Waits while the queue is full. abandon() must end this wait too, otherwise a reader
        // blocked here would never return and the writer's join would hang.
        changed_.wait(lock, [&] { return chunks_.size() < kWaiting || abandoned_; });
        if (abandoned_)
            return false;
        chunks_.push_back(std::move(chunk));
        changed_.notify_all();
        return true;
    }
    void finish(std::optional<QString> failure = std::nullopt) {
        std::lock_guard lock(mutex_);
        finished_ = true;
        failure_ = std::move(failure);
        changed_.notify_all();
    }
    // The next chunk; none once the reader finished and every chunk was taken.
    std::optional<Chunk> take() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !chunks_.empty() || finished_; });
        // Chunks queued before a failure are still handed out; the failure is thrown once the
        // queue is empty, on the writer's thread.
        if (chunks_.empty()) {
            if (failure_)
                throw Error(*failure_);
            return std::nullopt;
        }
        Chunk chunk = std::move(chunks_.front());
        chunks_.pop_front();
        changed_.notify_all();
        return chunk;
    }
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    // One condition serves both waits, for room and for chunks, so each change notifies all and
    // the woken side tests its own predicate again.
    std::condition_variable changed_;
    std::deque<Chunk> chunks_;
    bool finished_ = false;
    bool abandoned_ = false;
    std::optional<QString> failure_;
};

// Copies one blob of the source's transaction into a new blob of the target's; returns its id.
ISC_QUAD copyBlob(const RawHandles& source, const RawHandles& target, ISC_QUAD id) {
    ISC_QUAD created{};
    IBlob* in = call(source.master, [&](ThrowStatusWrapper& st) {
        return source.attachment->openBlob(&st, source.transaction, &id, 0, nullptr);
    });
    IBlob* out = nullptr;
    try {
        out = call(target.master, [&](ThrowStatusWrapper& st) {
            return target.attachment->createBlob(&st, target.transaction, &created, 0, nullptr);
        });
        std::vector<char> segment(32 * 1024);
        for (;;) {
            unsigned length = 0;
            const int result = call(source.master, [&](ThrowStatusWrapper& st) {
                return in->getSegment(&st, unsigned(segment.size()), segment.data(), &length);
            });
            // RESULT_SEGMENT means the buffer filled before the segment ended, and the rest comes
            // with the next call: a segment of 70,000 bytes arrives as 32,768, 32,768 and 4,464.
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                break;
            call(target.master,
                 [&](ThrowStatusWrapper& st) { out->putSegment(&st, length, segment.data()); });
        }
        call(target.master, [&](ThrowStatusWrapper& st) { out->close(&st); });
        // A successful close also releases the interface, so the pointer is cleared: if closing
        // `in` then fails, the handler must not release `out` a second time.
        out = nullptr;
        call(source.master, [&](ThrowStatusWrapper& st) { in->close(&st); });
    } catch (...) {
        if (out)
            out->release();
        in->release();
        throw;
    }
    return created;
}

} // namespace

qint64 copyRows(Connection& from, const QString& select, Connection& to, const QString& insert,
                const std::function<void(qint64 rows)>& copied) {
    const RawHandles source = rawHandles(from);
    const RawHandles target = rawHandles(to);
    const QByteArray selectText = select.toUtf8();
    const QByteArray insertText = insert.toUtf8();

    IStatement* reading = call(source.master, [&](ThrowStatusWrapper& st) {
        return source.attachment->prepare(&st, source.transaction, selectText.size(), selectText.constData(),
                                          3, IStatement::PREPARE_PREFETCH_METADATA);
    });
    IStatement* writing = nullptr;
    IMessageMetadata* layout = nullptr;
    IResultSet* cursor = nullptr;
    // Frees what was opened so far, the cursor before the statement it belongs to.
    // CheckStatusWrapper records errors rather than throwing, so this can run inside a catch block
    // without hiding the first failure.
    const auto release = [&] {
        IStatus* raw = source.master->getStatus();
        CheckStatusWrapper status(raw);
        if (cursor)
            cursor->close(&status);
        if (layout)
            layout->release();
        reading->free(&status);
        raw->dispose();
        if (writing) {
            IStatus* rawTarget = target.master->getStatus();
            CheckStatusWrapper targetStatus(rawTarget);
            writing->free(&targetStatus);
            rawTarget->dispose();
        }
    };

    qint64 written = 0;
    try {
        writing = call(target.master, [&](ThrowStatusWrapper& st) {
            return target.attachment->prepare(&st, target.transaction, insertText.size(),
                                              insertText.constData(), 3, 0);
        });
        // The rows are written with the layout they are read with: the engine converts each value to
        // its column's type, and a column of another kind or size is refused with its name.
        unsigned stride = 0;
        std::vector<unsigned> blobs; // offsets of blob columns, their null flags beside
        std::vector<unsigned> blobNulls;
        call(source.master, [&](ThrowStatusWrapper& st) {
            layout = reading->getOutputMetadata(&st);
            // Rounded up to a multiple of 8, so that rows laid end to end keep their fields
            // aligned: a message of 21 bytes takes 24.
            stride = (layout->getMessageLength(&st) + 7) & ~7u;
            for (unsigned i = 0, n = layout->getCount(&st); i < n; ++i) {
                // The low bit of a type code marks a nullable column and is masked off: 521
                // becomes 520, SQL_BLOB.
                const unsigned type = layout->getType(&st, i) & ~1u;
                if (type == SQL_ARRAY)
                    throw Error(QStringLiteral("The column %1 is an array, which is not copied")
                                    .arg(QString::fromUtf8(layout->getField(&st, i))));
                if (type == SQL_BLOB) {
                    blobs.push_back(layout->getOffset(&st, i));
                    blobNulls.push_back(layout->getNullOffset(&st, i));
                }
            }
            cursor = reading->openCursor(&st, source.transaction, nullptr, nullptr, layout, 0);
        });

        // About 1 MB of rows a chunk, at least one row.
        const unsigned rowsPerChunk = std::max(1u, (1u << 20) / stride);
        Handover handover;
        std::thread reader([&] {
            try {
                for (bool more = true; more;) {
                    Chunk chunk;
                    chunk.bytes.resize(size_t(stride) * rowsPerChunk);
                    // A stride of 24 gives 43,690 rows a chunk, so 100,000 rows arrive as 43,690,
                    // 43,690 and 12,620. The count rises only after a successful fetch, so the
                    // slot of the fetch that found the end is not counted.
                    while (chunk.rows < rowsPerChunk) {
                        const int result = call(source.master, [&](ThrowStatusWrapper& st) {
                            return cursor->fetchNext(&st, chunk.bytes.data() + size_t(stride) * chunk.rows);
                        });
                        if (result != IStatus::RESULT_OK) {
                            more = false;
                            break;
                        }
                        ++chunk.rows;
                    }
                    // The count is zero when the previous chunk took the last row or the query
                    // gave none; nothing is queued then.
                    if (chunk.rows > 0 && !handover.put(std::move(chunk)))
                        return;
                }
                handover.finish();
            } catch (const Error& e) {
                // The failure's text crosses to the calling thread through the handover, where
                // take() throws it as a new Error.
                handover.finish(e.text());
            }
        });
        try {
            while (std::optional<Chunk> chunk = handover.take()) {
                for (unsigned r = 0; r < chunk->rows; ++r) {
                    unsigned char* row = chunk->bytes.data() + size_t(stride) * r;
                    for (size_t b = 0; b < blobs.size(); ++b) {
                        if (*reinterpret_cast<const short*>(row + blobNulls[b]))
                            continue;
                        // The id read belongs to the source database. It is overwritten in the row
                        // buffer with the id of the copy, so that the execute below refers to the
                        // target's own blob.
                        auto* id = reinterpret_cast<ISC_QUAD*>(row + blobs[b]);
                        *id = copyBlob(source, target, *id);
                    }
                    call(target.master, [&](ThrowStatusWrapper& st) {
                        writing->execute(&st, target.transaction, layout, row, nullptr, nullptr);
                    });
                }
                written += chunk->rows;
                copied(written);
            }
        } catch (...) {
            // The order matters: abandon() wakes a reader waiting for room, so that join() can
            // return, and only then may the handover and, in the outer handler, the cursor go
            // away. An exception from `copied` takes this path too.
            handover.abandon();
            reader.join();
            throw;
        }
        reader.join();
    } catch (...) {
        release();
        throw;
    }
    release();
    return written;
}

} // namespace fb
