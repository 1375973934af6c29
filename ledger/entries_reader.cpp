#include "ledger/entries_reader.h"

#include "data/action_log.h"
#include "platform/dataset.h"
#include "platform/firebird/fb_error.h"
#include "platform/thread_priority.h"

#include <QElapsedTimer>

namespace {

// A later part holds at most this many rows, or what was read in this time (to the end of a date):
// each part costs the interface thread only the rows' hand-over and, once a frame, the grid's telling.
constexpr int kRowsPerPart = 1000;
constexpr qint64 kPartNs = 4'000'000;

// One list's cursor, read a date at a time: the rows of a date are ordered together.
class ListReading {
public:
    ListReading(fb::Connection& connection, const QString& kind, int tiers)
        : cursor_(connection, account_view::entriesSql(kind), {tiers}) {
        columns_ = cursor_.columns();
        date_ = columns_.indexOf(QStringLiteral("DATE_CREDIT"));
    }
    fb::Cursor& cursor() { return cursor_; }
    bool atEnd() const { return atEnd_; }

    // The first rows by a statement of their own in the cursor's snapshot (a server answers it
    // without the whole batch the cursor's first fetch costs): at least `first`, to the end of their
    // date. A date that fills the statement's rows is read by the cursor itself.
    fb::Rows firstRows(const QString& kind, int tiers, int first, const std::function<bool()>& cancelled) {
        fb::Rows head = cursor_.query(account_view::entriesSql(kind, 2 * first), {tiers});
        auto& rows = head.values;
        if (rows.size() < size_t(2 * first)) {
            atEnd_ = true;
            return ordered(std::move(rows));
        }
        size_t end = size_t(first);
        while (end < rows.size() && rows[end][date_] == rows[end - 1][date_])
            ++end;
        if (end == rows.size())
            return next(first, 0, cancelled);
        skipBefore_ = rows[end][date_];
        rows.resize(end);
        return ordered(std::move(rows));
    }

    // The next rows: `wanted`, or fewer when `forNs` (when given) is over first, to the end of a date.
    fb::Rows next(int wanted, qint64 forNs, const std::function<bool()>& cancelled) {
        QElapsedTimer clock;
        clock.start();
        std::vector<QVector<QVariant>> rows;
        QVector<QVariant> row = std::exchange(lookahead_, {});
        if (skipBefore_) {
            // The rows the first statement gave are passed over.
            for (;;) {
                if (cancelled() || !cursor_.fetch(row)) {
                    atEnd_ = true;
                    return ordered({});
                }
                if (row[date_] == *skipBefore_)
                    break;
            }
            skipBefore_.reset();
        }
        if (!row.isEmpty())
            rows.push_back(row);
        for (;;) {
            if (cancelled() || !cursor_.fetch(row)) {
                atEnd_ = true;
                break;
            }
            const bool enough = int(rows.size()) >= wanted || (forNs > 0 && clock.nsecsElapsed() >= forNs);
            if (enough && !rows.empty() && rows.back()[date_] != row[date_]) {
                lookahead_ = row;
                break;
            }
            rows.push_back(row);
        }
        return ordered(std::move(rows));
    }

private:
    fb::Rows ordered(std::vector<QVector<QVariant>> rows) const {
        fb::Rows part{columns_, std::move(rows)};
        account_view::orderByDateThenLatestTime(part);
        return part;
    }

    fb::Cursor cursor_;
    QStringList columns_;
    int date_ = -1;
    bool atEnd_ = false;
    QVector<QVariant> lookahead_;
    std::optional<QVariant> skipBefore_;
};

} // namespace

struct EntriesReader::Part {
    enum class Kind { First, Credits, Payments, Failed };
    quint64 read = 0;
    Kind kind = Kind::First;
    fb::Rows credits;
    fb::Rows payments;
    bool creditsLast = false;
    bool paymentsLast = false;
    std::optional<account_view::KeptTotals> kept;
    QString error;
};

EntriesReader::EntriesReader(fb::ConnectionSettings settings, Dataset& credits, Dataset& payments,
                             QObject* parent)
    : QObject(parent), settings_(std::move(settings)), credits_(credits), payments_(payments),
      thread_([this] { run(); }) {}

EntriesReader::~EntriesReader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        wanted_ = 0;
    }
    wake_.notify_all();
    thread_.join();
}

void EntriesReader::read(int tiers) {
    if (tiers == 0 && (credits_.columns().isEmpty() || payments_.columns().isEmpty())) {
        // Never read yet: the lists' columns come from the statement, read here once (no row).
        cancel();
        account_view::showEntries(credits_, 0);
        account_view::showEntries(payments_, 0);
        return;
    }
    const quint64 read = ++read_;
    wanted_ = read;
    creditsToken_ = credits_.beginFeeding({tiers}, [this] { complete(); });
    paymentsToken_ = payments_.beginFeeding({tiers}, [this] { complete(); });
    {
        const std::lock_guard lock(mutex_);
        parts_.clear(); // of reads no list waits for any more
        if (tiers == 0) {
            finished_ = read;
        } else {
            tiers_ = tiers;
            asked_ = read;
        }
    }
    if (tiers == 0) {
        // No tiers: nothing to read, both lists empty at once.
        credits_.feed(creditsToken_, fb::Rows{credits_.columns(), {}}, true);
        payments_.feed(paymentsToken_, fb::Rows{payments_.columns(), {}}, true);
        return;
    }
    wake_.notify_one();
}

void EntriesReader::cancel() {
    ++read_;
    wanted_ = read_;
    const std::lock_guard lock(mutex_);
    parts_.clear();
    asked_ = 0;
    finished_ = read_;
}

bool EntriesReader::waitsForFirstRows() const {
    return credits_.awaitsFirstPart(creditsToken_) || payments_.awaitsFirstPart(paymentsToken_);
}

void EntriesReader::detach() {
    std::unique_lock lock(mutex_);
    wanted_ = 0; // the read under way is given up
    detach_ = true;
    wake_.notify_one();
    done_.wait(lock, [this] { return !detach_ || stopping_; });
}

void EntriesReader::post(Part part) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        parts_.push_back(std::move(part));
        first = !deliveryPosted_;
        deliveryPosted_ = true;
    }
    if (first)
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
}

void EntriesReader::deliver() {
    {
        const std::lock_guard lock(mutex_);
        deliveryPosted_ = false;
    }
    // One part at a time: a list given its rows may ask for the rest (complete()), which delivers the
    // parts after this one.
    for (;;) {
        Part part;
        {
            const std::lock_guard lock(mutex_);
            if (parts_.empty())
                return;
            part = std::move(parts_.front());
            parts_.pop_front();
        }
        if (part.read != read_)
            continue;
        switch (part.kind) {
        case Part::Kind::First: {
            const bool credits = credits_.feed(creditsToken_, std::move(part.credits), part.creditsLast);
            const bool payments = payments_.feed(paymentsToken_, std::move(part.payments), part.paymentsLast);
            if (credits || payments)
                emit firstRowsGiven(part.kept);
            break;
        }
        case Part::Kind::Credits:
            credits_.feed(creditsToken_, std::move(part.credits), part.creditsLast);
            break;
        case Part::Kind::Payments:
            payments_.feed(paymentsToken_, std::move(part.payments), part.paymentsLast);
            break;
        case Part::Kind::Failed:
            credits_.feedFailed(creditsToken_, part.error);
            payments_.feedFailed(paymentsToken_, part.error);
            break;
        }
    }
}

void EntriesReader::complete() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_ >= read_ || stopping_; });
    }
    deliver();
}

void EntriesReader::run() {
    // Keys and repaints go first; the lists come right after them.
    thread_priority::lowerForBackgroundWork();
    fb::Connection connection;
    for (;;) {
        quint64 read = 0;
        int tiers = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || detach_ || asked_ != 0; });
            if (stopping_)
                break;
            if (detach_) {
                connection.close();
                detach_ = false;
                if (asked_ != 0)
                    finished_ = std::exchange(asked_, 0);
                done_.notify_all();
                continue;
            }
            read = std::exchange(asked_, 0);
            tiers = tiers_;
        }
        if (!cancelled(read))
            readTiers(connection, read, tiers);
        {
            const std::lock_guard lock(mutex_);
            finished_ = std::max(finished_, read);
        }
        done_.notify_all();
    }
    connection.close();
    done_.notify_all();
}

void EntriesReader::readTiers(fb::Connection& connection, quint64 read, int tiers) {
    const std::function<bool()> isCancelled = [this, read] { return cancelled(read); };
    // A connection lost since the last read (a server restarted, the window attached again) is
    // attached again once before the read is said to fail.
    for (int attempt = 0;; ++attempt) {
        try {
            if (!connection.isOpen())
                connection.open(settings_);
            readLists(connection, read, tiers, isCancelled);
            return;
        } catch (const fb::Error& e) {
            connection.close();
            if (e.kind() == fb::Error::Kind::ConnectionLost && attempt == 0 && !cancelled(read))
                continue;
            if (!cancelled(read)) {
                Part failed{read, Part::Kind::Failed};
                failed.error = e.text();
                post(std::move(failed));
            }
            return;
        } catch (const std::exception& e) {
            // Nothing may leave the thread: the lists say it as a failed read.
            connection.close();
            if (!cancelled(read)) {
                Part failed{read, Part::Kind::Failed};
                failed.error = QString::fromUtf8(e.what());
                post(std::move(failed));
            }
            return;
        }
    }
}

void EntriesReader::readLists(fb::Connection& connection, quint64 read, int tiers,
                              const std::function<bool()>& isCancelled) {
    ListReading credits(connection, entry_kind::kCredit, tiers);
    ListReading payments(connection, entry_kind::kPayment, tiers);
    Part first{read, Part::Kind::First};
    first.credits = credits.firstRows(entry_kind::kCredit, tiers, account_view::kFirstRows, isCancelled);
    first.payments = payments.firstRows(entry_kind::kPayment, tiers, account_view::kFirstRows, isCancelled);
    first.creditsLast = credits.atEnd();
    first.paymentsLast = payments.atEnd();
    // The footers and the balance of a list still read come from the sums the database keeps, in the
    // credits' snapshot.
    if (!first.creditsLast || !first.paymentsLast)
        first.kept = account_view::readKeptTotals(credits.cursor(), tiers);
    if (isCancelled())
        return;
    post(std::move(first));
    for (const auto& [list, kind] :
         {std::pair{&credits, Part::Kind::Credits}, std::pair{&payments, Part::Kind::Payments}}) {
        while (!list->atEnd()) {
            Part part{read, kind};
            const bool ofCredits = kind == Part::Kind::Credits;
            (ofCredits ? part.credits : part.payments) = list->next(kRowsPerPart, kPartNs, isCancelled);
            if (isCancelled())
                return;
            (ofCredits ? part.creditsLast : part.paymentsLast) = list->atEnd();
            post(std::move(part));
        }
    }
}
