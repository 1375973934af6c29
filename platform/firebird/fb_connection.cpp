/*
 * Runs SQL for the program over one Firebird attachment, through the engine's object interface. A
 * call prepares or reuses a statement, packs the parameters into a message buffer, runs in the
 * explicit transaction or one of its own, and decodes the answer into QVariants. Cursors read row
 * by row in snapshots of their own, and event listeners carry notifications from the client
 * library's thread to the thread of a QObject. All of them share the Impl: its handles, statement
 * caches and lists of open cursors and listeners. Closing takes these down in a fixed order,
 * before the attachment they depend on.
 */
#include "platform/firebird/fb_connection.h"

#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_library.h"
#include "platform/firebird/fb_raw.h"
#include "platform/firebird/fb_status.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <iberror.h>
#include <mutex>
#include <optional>

namespace fb {

using namespace Firebird;

namespace {

// Releases a Firebird interface when leaving scope.
template <class T> struct Released {
    // One reference, taken over from the call that returned the pointer. A Released must not be
    // copied: both copies would release that same reference.
    T* p = nullptr;
    ~Released() {
        if (p)
            p->release();
    }
};

// The number by which Firebird knows the character set UTF8; the metadata builder takes the
// number, not the name.
constexpr int kUtf8CharsetId = 4;

// The kind of a failure, from the engine's codes; the name and message of a user exception or of a
// foreign key from the string arguments that follow its code.
Error errorOf(const QString& text, IStatus* status) {
    // The status vector is a run of tagged entries ending with isc_arg_end. An entry is a tag and
    // a value, except isc_arg_cstring, which is a tag, a length and a pointer. So {gds,
    // isc_foreign_key, string, "FK_A", string, "ORDERS", end} gives one code and the strings
    // "FK_A" and "ORDERS". A wrong step here would read a value as a tag.
    std::vector<ISC_STATUS> codes;
    QStringList strings;
    for (const intptr_t* v = status->getErrors(); v && *v != isc_arg_end;) {
        switch (v[0]) {
        case isc_arg_gds:
            codes.push_back(ISC_STATUS(v[1]));
            v += 2;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
            strings << QString::fromUtf8(reinterpret_cast<const char*>(v[1]));
            v += 2;
            break;
        case isc_arg_cstring:
            strings << QString::fromUtf8(reinterpret_cast<const char*>(v[2]), int(v[1]));
            v += 3;
            break;
        // Other arguments, such as numbers, also take two places and are stepped over.
        default:
            v += 2;
        }
    }
    // True when one of the wanted codes stands anywhere in the vector: the telling code is often
    // not the first, which may only name a general failure.
    const auto has = [&](std::initializer_list<ISC_STATUS> wanted) {
        return std::any_of(codes.begin(), codes.end(), [&](ISC_STATUS c) {
            return std::find(wanted.begin(), wanted.end(), c) != wanted.end();
        });
    };
    using Kind = Error::Kind;
    // The order of these tests decides when several codes are present: a vector with both a lost
    // connection and a lock conflict counts as ConnectionLost, since trying again on the same
    // attachment would be useless.
    if (has({isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_lost_db_connection,
             isc_att_shutdown, isc_shutdown}))
        return Error(text, Kind::ConnectionLost);
    // value() gives an empty string where the engine sent fewer arguments, so a missing name or
    // message does no harm.
    if (has({isc_except, isc_except2}))
        return Error(text, Kind::UserException, strings.value(0), strings.value(1));
    // The last argument tells the two sides of a foreign key apart: true when the row referred to
    // does not exist, false otherwise, as when a row still referred to is deleted.
    if (has({isc_foreign_key}))
        return Error(text, Kind::ForeignKey, strings.value(0), {},
                     has({isc_foreign_key_target_doesnt_exist}));
    if (has({isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_lock_timeout}))
        return Error(text, Kind::LockConflict);
    return Error(text);
}

} // namespace

// The state behind a Connection, used directly by Cursor, Transaction and the event listeners too.
// The master and util interfaces come from the loaded library and are not released here. A null
// attachment means closed, and the caches, cursors and listeners belong to the attachment that was
// open when they were made.
class Connection::Impl {
public:
    IMaster* master = nullptr;
    IUtil* util = nullptr;
    IAttachment* attachment = nullptr;
    // Set and cleared by Transaction. While it is set, query() and execute() run inside it and
    // leave its commit to that object.
    ITransaction* explicitTransaction = nullptr;
    // Keyed by the exact SQL text, so two texts that differ by one space are two statements. They
    // outlive the transaction they were prepared in and are freed by releaseStatements().
    QHash<QString, IStatement*> prepared;
    // Statements of cursors, kept apart: a statement has one open cursor at a time, and a cursor
    // stays open while other statements run.
    QHash<QString, IStatement*> cursorStatements;
    // Not owned. A State enters itself when its Cursor is constructed and takes itself out in
    // end(), so that closing the connection can reach the cursors still open.
    std::vector<Cursor::State*> cursors;

    struct Events;
    std::vector<std::shared_ptr<Events>> events;
    // Queues that have fired, let go only when the connection closes: over a server, releasing a fired
    // queue cancels by a number the server may have given since to another queue of this attachment,
    // which then never fires again.
    std::vector<IEvents*> firedQueues;

    // Runs f with a status wrapper and turns a failure into fb::Error with the engine's text.
    template <class F> auto call(F&& f) {
        // A status of its own for each call, so that nested calls do not overwrite one another's
        // errors. ThrowStatusWrapper turns an error left in it into an FbException.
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
            // The Error copies its texts out of the status vector, so it must be complete before
            // dispose() frees that memory.
            Error error = errorOf(statusText(util, e.getStatus()), e.getStatus());
            status.dispose();
            throw error;
        }
    }

    // Copied from the settings by open() and create(), before they attach; begin() brings it into
    // the range it can send.
    int lockTimeoutSeconds = 0;

    // Starts a read-committed transaction, in which a statement sees what others have committed by
    // then. With isc_tpb_rec_version a reader takes the last committed version of a row instead of
    // stopping at a change in progress. The caller must commit or roll back the transaction.
    ITransaction* begin(bool readOnly) {
        return call([&](ThrowStatusWrapper& st) {
            // A row another workstation holds is waited for a few seconds at most, then reported as
            // a conflict: the window never freezes behind another workstation's change.
            const auto timeout = static_cast<unsigned char>(std::clamp(lockTimeoutSeconds, 1, 255));
            const unsigned char readWrite[] = {isc_tpb_version3,
                                               isc_tpb_write,
                                               isc_tpb_read_committed,
                                               isc_tpb_rec_version,
                                               isc_tpb_wait,
                                               isc_tpb_lock_timeout,
                                               1,
                                               timeout};
            const unsigned char readOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                                 isc_tpb_rec_version};
            return readOnly ? attachment->startTransaction(&st, sizeof readOnlyTpb, readOnlyTpb)
                            : attachment->startTransaction(&st, sizeof readWrite, readWrite);
        });
    }

    // The returned statement belongs to the cache, so callers must not free it. A text seen before
    // costs no call to the engine at all.
    IStatement* prepare(ITransaction* tra, const QString& sql) {
        if (auto it = prepared.find(sql); it != prepared.end())
            return it.value();
        const QByteArray text = sql.toUtf8();
        // The 3 is the SQL dialect, the same that attachParameters() gives a new database.
        // Prefetching the metadata spares separate requests when the input and output layouts are
        // asked for next.
        IStatement* stmt = call([&](ThrowStatusWrapper& st) {
            return attachment->prepare(&st, tra, text.size(), text.constData(), 3,
                                       IStatement::PREPARE_PREFETCH_METADATA);
        });
        prepared.insert(sql, stmt);
        return stmt;
    }

    // Builds the input message: text parameters are sent as UTF8 varchar of their own length, so the
    // engine itself reports a value too long for its column.
    IMessageMetadata* inputMetadata(ThrowStatusWrapper& st, IStatement* stmt, const QVariantList& params,
                                    std::vector<QByteArray>& utf8) {
        // Starts from the types the engine declared and replaces them with the type of each value
        // given; the engine then converts to the column's type. The encoded texts are left in
        // `utf8` because fillInput() must copy exactly the bytes whose lengths were declared here.
        // The caller releases the returned metadata.
        IMessageMetadata* declared = stmt->getInputMetadata(&st);
        const unsigned count = declared->getCount(&st);
        if (count != unsigned(params.size())) {
            declared->release();
            throw Error(QStringLiteral("The statement takes %1 parameters, %2 were given")
                            .arg(count)
                            .arg(params.size()));
        }
        IMetadataBuilder* builder = declared->getBuilder(&st);
        declared->release();
        utf8.assign(count, {});
        for (unsigned i = 0; i < count; ++i) {
            // A null keeps the declared type: only its null flag will be sent, so its type does
            // not matter.
            const QVariant& v = params[int(i)];
            if (v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::QString:
                utf8[i] = v.toString().toUtf8();
                // The low bit of a type marks it as nullable. The length counts bytes, not
                // characters: "año" needs 4. An empty text still gets a field of 1 byte, and its
                // real length of 0 is written by fillInput().
                builder->setType(&st, i, SQL_VARYING | 1);
                builder->setLength(&st, i, std::max<unsigned>(1, unsigned(utf8[i].size())));
                builder->setCharSet(&st, i, kUtf8CharsetId);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::LongLong:
            case QMetaType::Bool:
                // The scale must be reset, because the builder still holds the column's own. For a
                // NUMERIC(9,2) column that is -2, and an integer 5 sent with it would be stored as
                // 0.05.
                builder->setType(&st, i, SQL_INT64 | 1);
                builder->setLength(&st, i, 8);
                builder->setScale(&st, i, 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                builder->setType(&st, i, SQL_DOUBLE | 1);
                builder->setLength(&st, i, 8);
                builder->setScale(&st, i, 0);
                break;
            case QMetaType::QDate:
                builder->setType(&st, i, SQL_TYPE_DATE | 1);
                builder->setLength(&st, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QTime:
                builder->setType(&st, i, SQL_TYPE_TIME | 1);
                builder->setLength(&st, i, sizeof(ISC_TIME));
                break;
            case QMetaType::QDateTime:
                builder->setType(&st, i, SQL_TIMESTAMP | 1);
                builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                break;
            // A type without a case is refused here, so fillInput() needs cases only for the types
            // set above.
            default:
                builder->release();
                throw Error(QStringLiteral("Unsupported parameter type %1").arg(v.typeName()));
            }
        }
        IMessageMetadata* meta = builder->getMetadata(&st);
        builder->release();
        return meta;
    }

    // Writes the values into the message that inputMetadata() described; `params` and `utf8` must
    // be the ones given to that call. Offsets are asked of the finished metadata, since the
    // replaced types and lengths move the fields.
    void fillInput(ThrowStatusWrapper& st, IMessageMetadata* meta, const QVariantList& params,
                   const std::vector<QByteArray>& utf8, std::vector<unsigned char>& buffer) {
        // Filled with zeros, so that the gaps between fields and the fields of null values hold no
        // leftover bytes.
        buffer.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < meta->getCount(&st); ++i) {
            unsigned char* field = buffer.data() + meta->getOffset(&st, i);
            auto* isNull = reinterpret_cast<short*>(buffer.data() + meta->getNullOffset(&st, i));
            const QVariant& v = params[int(i)];
            *isNull = v.isNull() ? -1 : 0;
            if (v.isNull())
                continue;
            // The nullable bit is cleared to compare with the plain type constants.
            switch (meta->getType(&st, i) & ~1u) {
            case SQL_VARYING: {
                // A varchar field is a two-byte length followed by the bytes, with no terminating
                // zero.
                const QByteArray& bytes = utf8[i];
                const auto length = static_cast<unsigned short>(bytes.size());
                std::memcpy(field, &length, sizeof length);
                std::memcpy(field + sizeof length, bytes.constData(), bytes.size());
                break;
            }
            case SQL_INT64: {
                // Values are copied with memcpy rather than assigned through a cast pointer, which
                // keeps to the language's rules on alignment and aliasing.
                const qint64 n = v.toLongLong();
                std::memcpy(field, &n, sizeof n);
                break;
            }
            case SQL_DOUBLE: {
                const double d = v.toDouble();
                std::memcpy(field, &d, sizeof d);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                const ISC_DATE date =
                    util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                std::memcpy(field, &date, sizeof date);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = v.toTime();
                // Firebird counts time in ten-thousandths of a second, hence the factor 10: 250 ms
                // become 2500.
                const ISC_TIME time = util->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                       unsigned(t.second()), unsigned(t.msec()) * 10);
                std::memcpy(field, &time, sizeof time);
                break;
            }
            case SQL_TIMESTAMP: {
                // The date and time are stored as the QDateTime shows them, without conversion to
                // another time zone.
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = util->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                                     unsigned(dt.date().day()));
                ts.timestamp_time =
                    util->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                     unsigned(dt.time().second()), unsigned(dt.time().msec()) * 10);
                std::memcpy(field, &ts, sizeof ts);
                break;
            }
            }
        }
    }

    // Gives 1 for n of 0 or less. The largest power that fits in a qint64 is 10^18, which covers
    // the scales Firebird allows for 64-bit numbers.
    static qint64 power10(int n) {
        qint64 p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    }

    // Where and how one output column lies in the row buffer, read once per statement: asking the
    // metadata for every value of every row costs more than decoding the value itself.
    struct ColumnLayout {
        // The SQL type without its nullable bit, so that it can be compared directly with the SQL_
        // constants.
        unsigned type = 0;
        // Zero or negative: -2 means that the stored integer counts hundredths.
        int scale = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        // The size of the data in bytes. For a varchar it is the greatest size and leaves out the
        // two bytes that hold the current length.
        unsigned length = 0;
    };

    static std::vector<ColumnLayout> layoutOf(ThrowStatusWrapper& st, IMessageMetadata* meta) {
        std::vector<ColumnLayout> layout(meta->getCount(&st));
        for (unsigned i = 0; i < layout.size(); ++i)
            layout[i] = {meta->getType(&st, i) & ~1u, meta->getScale(&st, i), meta->getOffset(&st, i),
                         meta->getNullOffset(&st, i), meta->getLength(&st, i)};
        return layout;
    }

    // For execute(), which reads a single row: there the layout of each column is used once, so it
    // is not kept.
    QVariant readValue(ThrowStatusWrapper& st, IMessageMetadata* meta, unsigned i,
                       const unsigned char* buffer) {
        return readValue(ColumnLayout{meta->getType(&st, i) & ~1u, meta->getScale(&st, i),
                                      meta->getOffset(&st, i), meta->getNullOffset(&st, i),
                                      meta->getLength(&st, i)},
                         buffer);
    }

    // Whether a column holds the same bytes (or null in both) in two fetched messages.
    static bool sameValue(const ColumnLayout& column, const unsigned char* a, const unsigned char* b) {
        // The null flags are compared first, because the data bytes of a null field mean nothing:
        // two nulls are equal, and a null differs from a value.
        const bool nullA = *reinterpret_cast<const short*>(a + column.nullOffset) != 0;
        const bool nullB = *reinterpret_cast<const short*>(b + column.nullOffset) != 0;
        if (nullA || nullB)
            return nullA == nullB;
        const unsigned char* x = a + column.offset;
        const unsigned char* y = b + column.offset;
        // Only the bytes in use are compared. Those behind the current length are not part of the
        // value and may differ between two equal texts.
        if (column.type == SQL_VARYING) {
            unsigned short lengthA, lengthB;
            std::memcpy(&lengthA, x, sizeof lengthA);
            std::memcpy(&lengthB, y, sizeof lengthB);
            return lengthA == lengthB && std::memcmp(x + 2, y + 2, lengthA) == 0;
        }
        return std::memcmp(x, y, column.length) == 0;
    }

    // Decodes one field into the QVariant type callers see: int for unscaled 16-bit and 32-bit
    // columns, qint64 for unscaled 64-bit ones, double for scaled numbers. A null gives an invalid
    // QVariant.
    QVariant readValue(const ColumnLayout& column, const unsigned char* buffer) {
        if (*reinterpret_cast<const short*>(buffer + column.nullOffset))
            return {};
        const unsigned char* field = buffer + column.offset;
        const int scale = column.scale;
        // A NUMERIC(9,2) holding 12.34 arrives as the integer 1234 with scale -2 and is divided by
        // power10(2), which is 100.
        auto scaled = [&](qint64 n) -> QVariant {
            if (scale == 0)
                return n;
            return double(n) / double(power10(-scale));
        };
        switch (column.type) {
        case SQL_VARYING: {
            unsigned short length;
            std::memcpy(&length, field, sizeof length);
            return QString::fromUtf8(reinterpret_cast<const char*>(field + 2), length);
        }
        // A CHAR value comes padded with spaces to its full length. The padding is cut off, and
        // with it any trailing spaces that were stored on purpose.
        case SQL_TEXT: {
            const unsigned length = column.length;
            QString text = QString::fromUtf8(reinterpret_cast<const char*>(field), int(length));
            while (text.endsWith(' '))
                text.chop(1);
            return text;
        }
        case SQL_SHORT: {
            short n;
            std::memcpy(&n, field, sizeof n);
            return scale == 0 ? QVariant(int(n)) : scaled(n);
        }
        case SQL_LONG: {
            ISC_LONG n;
            std::memcpy(&n, field, sizeof n);
            return scale == 0 ? QVariant(int(n)) : scaled(n);
        }
        case SQL_INT64: {
            ISC_INT64 n;
            std::memcpy(&n, field, sizeof n);
            return scaled(n);
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, field, sizeof f);
            return double(f);
        }
        case SQL_DOUBLE: {
            double d;
            std::memcpy(&d, field, sizeof d);
            return d;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE date;
            std::memcpy(&date, field, sizeof date);
            unsigned y, m, d;
            util->decodeDate(date, &y, &m, &d);
            return QDate(int(y), int(m), int(d));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME time;
            std::memcpy(&time, field, sizeof time);
            unsigned h, m, s, f;
            // The fraction is in ten-thousandths of a second, so dividing by 10 gives
            // milliseconds: 2500 become 250. A remainder finer than a millisecond is dropped.
            util->decodeTime(time, &h, &m, &s, &f);
            return QTime(int(h), int(m), int(s), int(f / 10));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, field, sizeof ts);
            unsigned y, mo, d, h, mi, s, f;
            util->decodeDate(ts.timestamp_date, &y, &mo, &d);
            util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
            return QDateTime(QDate(int(y), int(mo), int(d)), QTime(int(h), int(mi), int(s), int(f / 10)));
        }
        case SQL_BOOLEAN:
            return bool(*field);
        default:
            return {}; // blobs and arrays are not read by this layer
        }
    }

    // Fetches the rows of an open cursor. Rows are fetched into two buffers in turn: a value whose
    // bytes are those of the row before is that row's value, shared rather than decoded again (kinds,
    // types, users, dates repeat from row to row).
    class RowReader {
    public:
        // The metadata is read only here; later rows need just the layout. The buffers must fit
        // the same metadata that is given to openCursor(), or the offsets would point at the wrong
        // fields.
        RowReader(Impl& impl, ThrowStatusWrapper& st, IMessageMetadata* out)
            : impl_(impl), layout_(layoutOf(st, out)) {
            buffers_[0].resize(out->getMessageLength(&st));
            buffers_[1].resize(buffers_[0].size());
        }

        // The next row into `row`, which must hold the row before (or be empty); false at the end.
        bool next(ThrowStatusWrapper& st, IResultSet* cursor, QVector<QVariant>& row) {
            // At the end of the rows, `row` and now_ stay as they were.
            if (cursor->fetchNext(&st, buffers_[now_].data()) != IStatus::RESULT_OK)
                return false;
            const unsigned char* buffer = buffers_[now_].data();
            const unsigned char* before = buffers_[1 - now_].data();
            // An empty `row` marks the first fetch, when the other buffer holds no row yet and
            // must not be compared.
            const bool hasPrevious = row.size() == qsizetype(layout_.size());
            // The row is built in a new vector. A caller may have kept the row before, which
            // shares its data with `row`, so writing in place would first copy all of it.
            QVector<QVariant> fetched;
            fetched.resize(qsizetype(layout_.size()));
            for (size_t i = 0; i < layout_.size(); ++i)
                fetched[int(i)] = hasPrevious && sameValue(layout_[i], buffer, before)
                                      ? row[int(i)]
                                      : impl_.readValue(layout_[i], buffer);
            row = std::move(fetched);
            // The buffer just filled becomes the row before, and the next fetch overwrites the
            // older one.
            now_ = 1 - now_;
            return true;
        }

    private:
        Impl& impl_;
        std::vector<ColumnLayout> layout_;
        std::vector<unsigned char> buffers_[2];
        // The buffer that the next fetch fills; the other holds the row fetched last.
        int now_ = 0;
    };

    // Runs one statement in the explicit transaction if there is one, otherwise in its own.
    template <class F> auto inTransaction(bool readOnly, F&& f) {
        // Nothing is committed or rolled back here: a failure passes through, and the Transaction
        // object decides what becomes of the work done so far.
        if (explicitTransaction)
            return f(explicitTransaction);
        ITransaction* tra = begin(readOnly);
        try {
            if constexpr (std::is_void_v<decltype(f(tra))>) {
                f(tra);
                call([&](ThrowStatusWrapper& st) { tra->commit(&st); });
            } else {
                // The result must be complete when f returns, since the commit that follows ends
                // what was opened in the transaction. This is why queryIn() collects its rows
                // instead of handing out a cursor.
                auto r = f(tra);
                call([&](ThrowStatusWrapper& st) { tra->commit(&st); });
                return r;
            }
        } catch (...) {
            // Reached when f fails and also when the commit does. The rollback reports into a
            // status that does not throw, so the caller gets the first error and not one from the
            // rollback.
            IStatus* raw = master->getStatus();
            CheckStatusWrapper status(raw);
            tra->rollback(&status);
            raw->dispose();
            throw;
        }
    }

    Rows query(const QString& sql, const QVariantList& params) {
        return inTransaction(true, [&](ITransaction* tra) { return queryIn(tra, sql, params); });
    }

    // Runs a select in the given transaction and reads all its rows. Cursor::query() uses it too,
    // with the cursor's snapshot in place of a transaction from inTransaction().
    Rows queryIn(ITransaction* tra, const QString& sql, const QVariantList& params) {
        IStatement* stmt = prepare(tra, sql);
        {
            return call([&](ThrowStatusWrapper& st) {
                Rows rows;
                std::vector<QByteArray> utf8;
                Released<IMessageMetadata> in{inputMetadata(st, stmt, params, utf8)};
                std::vector<unsigned char> inBuffer;
                fillInput(st, in.p, params, utf8, inBuffer);
                Released<IMessageMetadata> out{stmt->getOutputMetadata(&st)};
                const unsigned count = out.p->getCount(&st);
                // The alias is the name given with AS, or the column's own name where there is
                // none.
                for (unsigned i = 0; i < count; ++i)
                    rows.columns << QString::fromUtf8(out.p->getAlias(&st, i));
                RowReader reader(*this, st, out.p);
                IResultSet* cursor = stmt->openCursor(&st, tra, in.p, inBuffer.data(), out.p, 0);
                try {
                    // Declared outside the loop because next() reuses the values of the row
                    // before.
                    QVector<QVariant> row;
                    while (reader.next(st, cursor, row))
                        rows.values.push_back(row);
                    cursor->close(&st);
                } catch (...) {
                    // A successful close() also gives up the interface; after a failure it is
                    // still held and must be released by hand.
                    cursor->release();
                    throw;
                }
                return rows;
            });
        }
    }

    // Runs a statement that may write and returns its single row of output, as from RETURNING or a
    // procedure. The result is empty when the statement has no output columns.
    QVector<QVariant> execute(const QString& sql, const QVariantList& params) {
        return inTransaction(false, [&](ITransaction* tra) {
            IStatement* stmt = prepare(tra, sql);
            return call([&](ThrowStatusWrapper& st) {
                std::vector<QByteArray> utf8;
                Released<IMessageMetadata> in{inputMetadata(st, stmt, params, utf8)};
                std::vector<unsigned char> inBuffer;
                fillInput(st, in.p, params, utf8, inBuffer);
                Released<IMessageMetadata> out{stmt->getOutputMetadata(&st)};
                const unsigned count = out.p->getCount(&st);
                // A statement without output has a message of length 0; one byte keeps the vector
                // from being empty.
                std::vector<unsigned char> outBuffer(std::max(1u, out.p->getMessageLength(&st)));
                stmt->execute(&st, tra, in.p, inBuffer.data(), count ? out.p : nullptr,
                              count ? outBuffer.data() : nullptr);
                QVector<QVariant> row;
                row.resize(qsizetype(count));
                for (unsigned i = 0; i < count; ++i)
                    row[int(i)] = readValue(st, out.p, i, outBuffer.data());
                return row;
            });
        });
    }

    // Schema statements are not cached: the cache would keep objects in use.
    void executeImmediate(const QString& sql) {
        const QByteArray text = sql.toUtf8();
        inTransaction(false, [&](ITransaction* tra) {
            call([&](ThrowStatusWrapper& st) {
                attachment->execute(&st, tra, text.size(), text.constData(), 3, nullptr, nullptr, nullptr,
                                    nullptr);
            });
        });
    }

    // A read-only transaction that sees the database as it was at its start, however long the
    // reading takes. It is separate from the explicit transaction, so a cursor does not see
    // changes that one has not yet committed. Cursor::State::end() finishes it.
    ITransaction* beginSnapshot() {
        return call([&](ThrowStatusWrapper& st) {
            const unsigned char snapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency};
            return attachment->startTransaction(&st, sizeof snapshot, snapshot);
        });
    }

    // Defined further down, where Cursor::State is a complete type.
    void endCursors();

    void releaseStatements() {
        // Cursors go first: they run on statements that are freed below, and each still needs the
        // attachment to close its result set and snapshot.
        endCursors();
        IStatus* raw = master->getStatus();
        CheckStatusWrapper status(raw);
        for (IStatement* stmt : prepared)
            stmt->free(&status);
        prepared.clear();
        for (IStatement* stmt : cursorStatements)
            stmt->free(&status);
        cursorStatements.clear();
        raw->dispose();
    }
};

// Counts of Firebird events, re-queued after each delivery; the callback runs on a client thread
// and hands over to the GUI thread.
struct Connection::Impl::Events : public IEventCallbackImpl<Connection::Impl::Events, ThrowStatusWrapper>,
                                  public std::enable_shared_from_this<Connection::Impl::Events> {
    // The connection's Impl, which holds the listener in `events` and cancels it before detaching.
    Impl* owner = nullptr;
    std::vector<unsigned char> block;
    // The block given to the engine: at first the names with counts of zero, later the counts last
    // delivered. The engine compares against these, so an event posted between a delivery and the
    // next queuing still fires.
    std::vector<unsigned char> result;
    std::function<void()> onPosted;
    IEvents* queued = nullptr;
    // The context is read on the client library's thread and destroyed on its own: the mutex keeps it
    // alive while a notification is posted to it, and cancel() takes it before the context goes.
    std::mutex contextMutex;
    QObject* context = nullptr;
    // Atomic because the client library's thread reads it before taking the mutex.
    std::atomic<bool> cancelled = false;

    // The library's reference counting has no effect: the shared_ptr in Impl::events decides how
    // long a listener lives, and release() must never delete it.
    void addRef() override {}
    int release() override { return 1; }

    // Runs on a thread of the client library: only hands the new counts to the context's thread.
    void eventCallbackFunction(unsigned length, const unsigned char* events) override {
        // No counts: the client library says a queue was let go (over a server, releasing the queue
        // that has just fired calls back so); queuing again from it would listen to nothing.
        if (cancelled || !events || length == 0)
            return;
        // The counts are copied, because the library's memory cannot be relied on after the
        // callback returns, and the lambda runs later on another thread.
        std::vector<unsigned char> counts(events, events + length);
        std::weak_ptr<Events> self = weak_from_this();
        // Checked again under the mutex: cancel() may have run since the first test, and the
        // context could then be on its way out.
        const std::lock_guard<std::mutex> lock(contextMutex);
        if (cancelled || !context)
            return;
        // Queued to the context: nothing runs once the context or the connection is gone.
        QMetaObject::invokeMethod(
            context,
            [self, counts = std::move(counts)] {
                // A weak pointer, so that a notification still waiting does not keep a listener
                // alive after close(), nor touch one that is gone.
                auto events = self.lock();
                if (!events || events->cancelled)
                    return;
                events->result = counts;
                try {
                    // The queue fires only once, so it is renewed before the listener is told. An
                    // event posted while onPosted() runs is then caught by the new queue.
                    events->requeue();
                } catch (const Error&) {
                    events->cancelled = true; // the connection is lost: no more notifications
                    return;
                }
                events->onPosted();
            },
            Qt::QueuedConnection);
    }

    void requeue() {
        if (queued)
            owner->firedQueues.push_back(queued);
        // Cleared before the call, which may throw: `queued` would otherwise still point to a
        // queue that now belongs to firedQueues.
        queued = nullptr;
        queued = owner->call([&](ThrowStatusWrapper& st) {
            return owner->attachment->queEvents(&st, this, unsigned(result.size()), result.data());
        });
    }

    // Stops the notifications, either because the connection closes or because the context is
    // being destroyed. A second call finds nothing queued and returns.
    void cancel() {
        {
            // The mutex is held for these two assignments only. A callback waiting for it can then
            // go on and finish while the queue is cancelled below, instead of blocking against it.
            const std::lock_guard<std::mutex> lock(contextMutex);
            cancelled = true;
            context = nullptr;
        }
        if (!queued || !owner->attachment)
            return;
        IStatus* raw = owner->master->getStatus();
        CheckStatusWrapper status(raw);
        queued->cancel(&status);
        raw->dispose();
        queued = nullptr;
    }
};

Connection::Connection() : impl_(std::make_unique<Impl>()) {}

Connection::~Connection() {
    // An exception leaving a destructor would end the program, so a failure while closing is
    // dropped.
    try {
        close();
    } catch (...) {
    }
}

// Builds the parameter block for attaching or creating; the caller disposes of it. Settings that
// are empty or not set are left out, so that the engine's or the database's own values hold.
static IXpbBuilder* attachParameters(Connection::Impl& impl, const ConnectionSettings& s, bool creating) {
    return impl.call([&](ThrowStatusWrapper& st) {
        IXpbBuilder* dpb = impl.util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, s.user.toUtf8().constData());
        if (!s.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, s.password.toUtf8().constData());
        // The connection's character set must stay UTF8: the texts of statements, parameters and
        // results are converted from and to UTF-8 throughout.
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        if (!s.role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, s.role.toUtf8().constData());
        // The database's own cache size, as `gfix -buffers` sets it: the engine takes no smaller
        // per-attachment request once the database is open.
        if (s.pageBuffers > 0)
            dpb->insertInt(&st, isc_dpb_set_page_buffers, s.pageBuffers);
        if (s.forcedWrites)
            dpb->insertInt(&st, isc_dpb_force_write, *s.forcedWrites ? 1 : 0);
        // These shape the new database itself and have no place in an ordinary attachment. The
        // dialect matches the 3 given when statements are prepared.
        if (creating) {
            dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
            dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
            dpb->insertInt(&st, isc_dpb_page_size, 16384);
        }
        return dpb;
    });
}

// The master and util interfaces must be set before anything else, since call() needs the one for
// its status and the other for the error text. When attaching fails, the attachment stays null and
// the connection counts as closed.
static void attach(Connection::Impl& impl, const ConnectionSettings& s, bool creating) {
    ensureWritableLockFolder();
    Library& library = Library::load(s.clientLibrary);
    impl.master = library.master();
    impl.util = impl.master->getUtilInterface();
    IXpbBuilder* dpb = attachParameters(impl, s, creating);
    const QByteArray name = s.database.toUtf8();
    try {
        impl.attachment = impl.call([&](ThrowStatusWrapper& st) {
            IProvider* provider = impl.master->getDispatcher();
            IAttachment* a = creating
                                 ? provider->createDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                            dpb->getBuffer(&st))
                                 : provider->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                            dpb->getBuffer(&st));
            provider->release();
            return a;
        });
    } catch (...) {
        dpb->dispose();
        throw;
    }
    dpb->dispose();
}

void Connection::open(const ConnectionSettings& settings) {
    // Closes an earlier attachment first, so one object can be opened again; on a closed
    // connection this does nothing.
    close();
    settings_ = settings;
    impl_->lockTimeoutSeconds = settings.lockTimeoutSeconds;
    attach(*impl_, settings, false);
}

void Connection::create(const ConnectionSettings& settings) {
    close();
    settings_ = settings;
    impl_->lockTimeoutSeconds = settings.lockTimeoutSeconds;
    attach(*impl_, settings, true);
}

// The order matters. Listeners are cancelled before their fired queues are released, and destroyed
// only after that. Cursors and statements follow, and the detaching comes last because all the
// others need the attachment.
void Connection::close() {
    if (!impl_->attachment)
        return;
    for (auto& e : impl_->events)
        e->cancel();
    // Their callbacks, if any, reach listeners that are cancelled but not yet gone.
    for (IEvents* fired : impl_->firedQueues)
        fired->release();
    impl_->firedQueues.clear();
    impl_->events.clear();
    impl_->releaseStatements();
    IStatus* raw = impl_->master->getStatus();
    CheckStatusWrapper status(raw);
    impl_->attachment->detach(&status);
    // A successful detach also gives up the interface; after a failed one the reference is still
    // held here.
    if (status.getState() & IStatus::STATE_ERRORS)
        impl_->attachment->release();
    raw->dispose();
    impl_->attachment = nullptr;
}

bool Connection::isOpen() const {
    return impl_->attachment != nullptr;
}

static void requireOpen(const Connection& c) {
    if (!c.isOpen())
        throw Error(QStringLiteral("The database connection is not open"));
}

Rows Connection::query(const QString& sql, const QVariantList& params) {
    requireOpen(*this);
    return impl_->query(sql, params);
}

QVector<QVariant> Connection::execute(const QString& sql, const QVariantList& params) {
    requireOpen(*this);
    return impl_->execute(sql, params);
}

// Splits the script line by line and runs each statement as soon as a line ends with the
// terminator. Outside an explicit transaction each statement commits on its own, so a failure
// leaves the earlier ones in force.
void Connection::executeScript(const QString& script) {
    requireOpen(*this);
    QString terminator = QStringLiteral(";");
    QString pending;
    // SET TERM is an instruction to the script reader, not SQL the engine knows. With ";" in
    // force, "SET TERM ^ ;" makes "^" the terminator, so the semicolons inside a procedure body no
    // longer end a statement; "SET TERM ; ^" turns it back.
    const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+?)\\s*(\\S*)\\s*$"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : script.split('\n')) {
        // Comment lines are skipped only between statements; inside one they stay part of its
        // text.
        if (pending.trimmed().isEmpty() && line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        if (auto m = setTerm.match(line); m.hasMatch() && pending.trimmed().isEmpty()) {
            QString t = m.captured(1);
            if (t.endsWith(terminator))
                t.chop(terminator.size());
            terminator = t;
            continue;
        }
        pending += line + '\n';
        const QString trimmed = pending.trimmed();
        if (trimmed.endsWith(terminator)) {
            const QString statement = trimmed.left(trimmed.size() - terminator.size()).trimmed();
            pending.clear();
            if (!statement.isEmpty())
                impl_->executeImmediate(statement);
        }
    }
    // The last statement may lack its terminator.
    if (!pending.trimmed().isEmpty())
        impl_->executeImmediate(pending.trimmed());
}

// Calls onPosted on the thread of `context`, which needs a running event loop, whenever one of the
// named events is posted. Listening ends when the connection closes or the context is destroyed.
void Connection::listen(const QStringList& names, QObject* context, std::function<void()> onPosted) {
    requireOpen(*this);
    auto events = std::make_shared<Impl::Events>();
    events->owner = impl_.get();
    events->context = context;
    events->onPosted = std::move(onPosted);
    events->block.push_back(1); // EPB_version1
    for (const QString& name : names) {
        // An entry is a length byte, the name and a four-byte count. The name "AB" gives 2, 'A',
        // 'B', 0, 0, 0, 0, so with the version byte the block is 8 bytes long. The single length
        // byte limits a name to 255 bytes of UTF-8.
        const QByteArray n = name.toUtf8();
        events->block.push_back(static_cast<unsigned char>(n.size()));
        events->block.insert(events->block.end(), n.begin(), n.end());
        events->block.insert(events->block.end(), 4, 0);
    }
    events->result = events->block;
    // Queued before the listener is entered in the list: if this throws, nothing is left behind in
    // the connection.
    events->requeue();
    // A weak pointer, so that this connection to the context does not keep the listener alive
    // after close().
    std::weak_ptr<Impl::Events> weak = events;
    QObject::connect(context, &QObject::destroyed, [weak] {
        if (auto e = weak.lock())
            e->cancel();
    });
    impl_->events.push_back(std::move(events));
}

// What an open cursor holds: its snapshot, statement, result set and row reader. It is kept apart
// from Cursor so that the connection can end it while the Cursor object lives on; `impl` then
// becomes null, and the column names remain readable.
class Cursor::State {
public:
    Connection::Impl* impl = nullptr; // null once ended
    bool cutShort = false;            // ended by the connection closing, not by its last row
    ITransaction* transaction = nullptr;
    IStatement* statement = nullptr;
    bool ownsStatement = false; // prepared for this cursor alone: the kept one was in use
    IResultSet* resultSet = nullptr;
    IMessageMetadata* output = nullptr;
    std::optional<Connection::Impl::RowReader> reader;
    QStringList columns;

    bool isOpen() const { return impl != nullptr; }

    // Closes the result set and the snapshot; what fails here leaves nothing to keep.
    void end() {
        // A cursor may be ended by its last row, a failure, the connection or its destructor;
        // whichever comes later finds nothing to do.
        if (!impl)
            return;
        IStatus* raw = impl->master->getStatus();
        CheckStatusWrapper status(raw);
        if (resultSet) {
            resultSet->close(&status);
            if (status.getState() & IStatus::STATE_ERRORS)
                resultSet->release();
            // The status is cleared between calls, so that a check sees only the error of the call
            // just before it.
            status.init();
        }
        if (output)
            output->release();
        // A statement from cursorStatements is left there for the next cursor with the same text.
        if (ownsStatement && statement)
            statement->free(&status);
        if (transaction) {
            status.init();
            transaction->commit(&status);
            if (status.getState() & IStatus::STATE_ERRORS) {
                status.init();
                transaction->rollback(&status);
            }
        }
        raw->dispose();
        // Needed for more than tidiness: endCursors() repeats until this list is empty.
        auto& open = impl->cursors;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        resultSet = nullptr;
        output = nullptr;
        statement = nullptr;
        transaction = nullptr;
        reader.reset();
        impl = nullptr;
    }
};

void Connection::Impl::endCursors() {
    while (!cursors.empty()) {
        // Set before end(), so that fetch() reports an error instead of a normal end and a partial
        // reading is not taken for a whole one.
        cursors.back()->cutShort = true;
        cursors.back()->end();
    }
}

Cursor::Cursor(Connection& connection, const QString& sql, const QVariantList& params)
    : state_(std::make_unique<State>()) {
    requireOpen(connection);
    Connection::Impl& impl = connection.impl();
    State& s = *state_;
    s.impl = &impl;
    // Entered before the steps that can fail; the handler below calls end(), which copes with a
    // half-built state and takes the pointer out again.
    impl.cursors.push_back(&s);
    try {
        s.transaction = impl.beginSnapshot();
        // Busy means that another open cursor runs on the kept statement for this text. Opening a
        // second result set on it would fail, so a statement is then prepared for this cursor
        // alone and freed with it.
        const bool busy = std::any_of(impl.cursors.begin(), impl.cursors.end(), [&](const State* other) {
            return other != &s && other->statement && !other->ownsStatement &&
                   other->statement == impl.cursorStatements.value(sql);
        });
        s.statement = busy ? nullptr : impl.cursorStatements.value(sql);
        if (!s.statement) {
            const QByteArray text = sql.toUtf8();
            s.statement = impl.call([&](ThrowStatusWrapper& st) {
                return impl.attachment->prepare(&st, s.transaction, text.size(), text.constData(), 3,
                                                IStatement::PREPARE_PREFETCH_METADATA);
            });
            s.ownsStatement = busy;
            if (!busy)
                impl.cursorStatements.insert(sql, s.statement);
        }
        impl.call([&](ThrowStatusWrapper& st) {
            std::vector<QByteArray> utf8;
            Released<IMessageMetadata> in{impl.inputMetadata(st, s.statement, params, utf8)};
            std::vector<unsigned char> inBuffer;
            impl.fillInput(st, in.p, params, utf8, inBuffer);
            // Kept in the State, unlike the input metadata, which is released as soon as the
            // cursor is open.
            s.output = s.statement->getOutputMetadata(&st);
            for (unsigned i = 0, n = s.output->getCount(&st); i < n; ++i)
                s.columns << QString::fromUtf8(s.output->getAlias(&st, i));
            s.reader.emplace(impl, st, s.output);
            s.resultSet = s.statement->openCursor(&st, s.transaction, in.p, inBuffer.data(), s.output, 0);
        });
    } catch (...) {
        s.end();
        throw;
    }
}

Cursor::~Cursor() {
    // Also works after the connection has closed, because that has already ended the state.
    state_->end();
}

const QStringList& Cursor::columns() const {
    return state_->columns;
}

// Gives the next row, or false after the last. The caller passes the same `row` each time without
// changing it, since values that repeat are taken from it.
bool Cursor::fetch(QVector<QVariant>& row) {
    State& s = *state_;
    // Tested before isOpen(), which is false here too and would make the cut look like the end of
    // the rows.
    if (s.cutShort)
        throw Error(QStringLiteral("The database connection was closed before every row was read"));
    if (!s.isOpen())
        return false;
    try {
        const bool fetched =
            s.impl->call([&](ThrowStatusWrapper& st) { return s.reader->next(st, s.resultSet, row); });
        // The snapshot ends with the last row instead of waiting for the destructor: while it is
        // open, the engine must keep the old row versions it can still see.
        if (!fetched)
            s.end();
        return fetched;
    } catch (...) {
        s.end();
        throw;
    }
}

// Becomes true once fetch() has returned false, not already when the last row has been handed out.
bool Cursor::atEnd() const {
    return !state_->isOpen();
}

// Reads in the cursor's own snapshot, so the rows fit those the cursor delivers even if others
// have committed changes since. It must be called before fetch() reports the end, which closes the
// snapshot.
Rows Cursor::query(const QString& sql, const QVariantList& params) {
    State& s = *state_;
    if (!s.isOpen())
        throw Error(QStringLiteral("The cursor's snapshot has ended"));
    return s.impl->queryIn(s.transaction, sql, params);
}

// The handles are lent, not given: the caller must not release them, and the transaction among
// them is valid only until the Transaction object ends it.
RawHandles rawHandles(Connection& connection) {
    requireOpen(connection);
    Connection::Impl& impl = connection.impl();
    if (!impl.explicitTransaction)
        throw Error(QStringLiteral("No transaction is in progress"));
    return {impl.master, impl.attachment, impl.explicitTransaction};
}

Transaction::Transaction(Connection& connection, Isolation isolation) : connection_(connection) {
    requireOpen(connection);
    auto& impl = connection.impl();
    // One explicit transaction at a time: a second would replace the pointer that the first needs
    // for its commit or rollback.
    if (impl.explicitTransaction)
        throw Error(QStringLiteral("A transaction is already in progress"));
    if (isolation == Isolation::ReadOnlySnapshot)
        impl.explicitTransaction = impl.call([&](ThrowStatusWrapper& st) {
            const unsigned char snapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                              isc_tpb_wait};
            return impl.attachment->startTransaction(&st, sizeof snapshot, snapshot);
        });
    else
        impl.explicitTransaction = impl.begin(false);
}

void Transaction::commit() {
    auto& impl = connection_.impl();
    ITransaction* tra = impl.explicitTransaction;
    // If this throws, the pointer and done_ stay as they are, and the destructor rolls the
    // transaction back.
    impl.call([&](ThrowStatusWrapper& st) { tra->commit(&st); });
    impl.explicitTransaction = nullptr;
    done_ = true;
}

// Rolls back whatever was not committed, as when an exception leaves the scope. An error of the
// rollback is ignored, since a destructor must not throw.
Transaction::~Transaction() {
    if (done_)
        return;
    auto& impl = connection_.impl();
    if (!impl.explicitTransaction)
        return;
    IStatus* raw = impl.master->getStatus();
    CheckStatusWrapper status(raw);
    impl.explicitTransaction->rollback(&status);
    raw->dispose();
    impl.explicitTransaction = nullptr;
}

} // namespace fb
