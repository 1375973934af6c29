#include "data/tiers_cache.h"

#include "data/data_module.h"
#include "platform/firebird/fb_error.h"
#include "platform/rows_disposal.h"

#include <QElapsedTimer>
#include <algorithm>
#include <numeric>

namespace {

// Longer than any name: such a text can only match through wildcards, and the database's own
// statement (with its width limit) decides.
constexpr int kLongestName = 60;

// Ends each name in the block of names; a text holding it is searched name by name.
constexpr QChar kNameEnd = QChar(0);

// The bit of a character in a name's bits (multiplicative hashing, top six bits).
quint64 bitOf(QChar c) {
    return quint64(1) << ((quint32(c.unicode()) * 2654435761u) >> 26);
}

quint64 bitsOf(QStringView text) {
    quint64 bits = 0;
    for (const QChar c : text)
        bits |= bitOf(c);
    return bits;
}

bool hasWildcard(const QString& text) {
    return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'));
}

// Matches `pattern` against the whole of `name`, code point by code point: "%" any run, "_" one.
bool likeMatch(const std::u32string& name, const std::u32string& pattern) {
    size_t n = 0, p = 0, starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'%') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

} // namespace

TiersCache::TiersCache(fb::Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    restStep_.setParent(this);
    restStep_.setSingleShot(true);
    restStep_.setInterval(0);
    connect(&restStep_, &QTimer::timeout, this, [this] { readRestStep(); });
    rereadStep_.setParent(this);
    rereadStep_.setSingleShot(true);
    rereadStep_.setInterval(0);
    connect(&rereadStep_, &QTimer::timeout, this, [this] { rereadStep(); });
}

void TiersCache::start() {
    start(connection_.query(DataModule1::tiersSelectSql()));
}

void TiersCache::start(fb::Rows everyTiers) {
    adopt(std::move(everyTiers));
    listen();
}

void TiersCache::listen() {
    if (listening_)
        return;
    // The first call back comes at once with the present counts: the list was just read.
    bool first = true;
    connection_.listen({QStringLiteral("TIERS_CHANGED")}, this, [this, first]() mutable {
        if (first) {
            first = false;
            return;
        }
        reloadInSteps();
    });
    listening_ = true;
}

void TiersCache::beginFilling(const QStringList& columns) {
    stopFilling();
    // Rows no list shows any more are let go of while the application is idle.
    std::shared_ptr<fb::Rows> before = std::exchange(rows_, std::make_shared<fb::Rows>());
    if (before.use_count() == 1)
        rows_disposal::dispose(std::move(*before));
    rows_->columns = columns;
    names_ = Names{};
    lastText_.clear();
    lastFound_.clear();
    loaded_ = false;
    filling_ = true;
    listen();
}

// A row read while the list is filled or read anew: its name and its characters' rows kept as
// adopt() keeps them.
void TiersCache::Names::append(const QVariant& name) {
    const int row = int(hasName.size());
    const qsizetype from = text.size();
    text += name.toString();
    text += kNameEnd;
    start.push_back(int(text.size()));
    hasName.push_back(!name.isNull());
    const QStringView added = QStringView(text).mid(from, text.size() - from - 1);
    if (charSlot.empty())
        charSlot.assign(0x10000, -1);
    for (const QChar c : added) {
        int& slot = charSlot[c.unicode()];
        if (slot < 0) {
            slot = int(charRows.size());
            charRows.emplace_back();
        }
        std::vector<int>& with = charRows[size_t(slot)];
        if (with.empty() || with.back() != row)
            with.push_back(row);
    }
    bits.push_back(bitsOf(added));
}

void TiersCache::append(const std::vector<QVector<QVariant>>& rows, size_t from, size_t to) {
    if (!filling_)
        return;
    const int nameColumn = rows_->columnIndex(QStringLiteral("NOM_PRENOM"));
    for (size_t r = from; r < to && r < rows.size(); ++r) {
        rows_->values.push_back(rows[r]);
        appendName(rows[r].at(nameColumn));
    }
    // The last search's rows no longer stand for every row held.
    lastText_.clear();
    lastFound_.clear();
}

void TiersCache::readRest() {
    if (!filling_ || rest_)
        return;
    const int key = rows_->columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const QVariant after = rows_->values.empty() ? QVariant(0) : rows_->values.back().at(key);
    try {
        rest_ = std::make_unique<fb::Cursor>(
            connection_, DataModule1::tiersSelectSql(QStringLiteral("T.NUM_CLIENT_AUTO > ?")),
            QVariantList{after});
    } catch (const fb::Error&) {
        // Unreadable now: the search goes back to the statements, which report the error.
        stopFilling();
        return;
    }
    restStep_.start();
}

bool TiersCache::readOneStep(fb::Cursor& cursor, fb::Rows& rows, Names& names) {
    // As long as a list's idle step: a key typed meanwhile waits at most about that.
    constexpr qint64 kStepNs = 3'000'000;
    const int nameColumn = rows.columnIndex(QStringLiteral("NOM_PRENOM"));
    QElapsedTimer clock;
    clock.start();
    QVector<QVariant> row;
    while (clock.nsecsElapsed() < kStepNs) {
        if (!cursor.fetch(row))
            return true;
        rows.values.push_back(row);
        names.append(row.at(nameColumn));
    }
    return false;
}

void TiersCache::readRestStep() {
    if (!rest_)
        return;
    try {
        if (readOneStep(*rest_, *rows_, names_)) {
            rest_.reset();
            finishFilling();
            emit readWhole();
            return;
        }
    } catch (const fb::Error&) {
        stopFilling();
        return;
    }
    lastText_.clear();
    lastFound_.clear();
    restStep_.start();
}

void TiersCache::finishFilling() {
    if (!filling_)
        return;
    filling_ = false;
    lastText_.clear();
    lastFound_.clear();
    loaded_ = true;
    searchedMeanwhile_ = bool(reread_) && searchedMeanwhile_;
}

void TiersCache::stopFilling() {
    rest_.reset();
    restStep_.stop();
    filling_ = false;
}

void TiersCache::restart() {
    listening_ = false; // the event was queued on the attachment that was lost
    start();
}

void TiersCache::reload() {
    adopt(connection_.query(DataModule1::tiersSelectSql()));
}

void TiersCache::reloadInSteps() {
    ++changes_;
    // A reading under way began before this change: another follows it (see finishReread()).
    if (!reread_)
        beginReread();
}

void TiersCache::beginReread() {
    rereadFrom_ = changes_;
    try {
        reread_ = std::make_unique<fb::Cursor>(connection_, DataModule1::tiersSelectSql());
    } catch (const fb::Error&) {
        // Unreadable now: the search goes back to the statements, which report the error.
        loaded_ = false;
        stopFilling();
        return;
    }
    nextRows_ = std::make_shared<fb::Rows>();
    nextRows_->columns = reread_->columns();
    nextRows_->values.reserve(rows_->values.size() + 64);
    nextNames_ = Names{};
    rereadStep_.start();
}

void TiersCache::rereadStep() {
    if (!reread_)
        return;
    try {
        if (readOneStep(*reread_, *nextRows_, nextNames_)) {
            finishReread();
            return;
        }
    } catch (const fb::Error&) {
        stopReread();
        loaded_ = false;
        stopFilling();
        return;
    }
    rereadStep_.start();
}

void TiersCache::finishReread() {
    reread_.reset();
    // The rows read are newer than those held, even when a change came during the reading; the
    // names are trusted only when none came (nor one of this workstation's own) since it began.
    const bool upToDate = rereadFrom_ == changes_;
    stopFilling();
    replaceRows(std::move(nextRows_), std::move(nextNames_));
    nextNames_ = Names{};
    if (upToDate)
        loaded_ = true;
    const bool searchAgain = std::exchange(searchedMeanwhile_, false);
    ++reloads_;
    if (searchAgain && loaded_)
        emit readWhole();
    else
        emit reloaded();
    if (!upToDate)
        beginReread();
}

void TiersCache::stopReread() {
    reread_.reset();
    rereadStep_.stop();
    nextRows_.reset();
    nextNames_ = Names{};
}

void TiersCache::replaceRows(std::shared_ptr<fb::Rows> rows, Names names) {
    std::shared_ptr<fb::Rows> before = std::exchange(rows_, std::move(rows));
    if (before.use_count() == 1)
        rows_disposal::dispose(std::move(*before));
    names_ = std::move(names);
    lastText_.clear();
    lastFound_.clear();
}

bool TiersCache::holds(int number) const {
    const int key = rows_->columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    if (key < 0)
        return false;
    for (const QVector<QVariant>& row : rows_->values)
        if (row[key].toInt() == number)
            return true;
    return false;
}

void TiersCache::adopt(fb::Rows rows) {
    stopFilling();
    stopReread();
    searchedMeanwhile_ = false;
    const int nameColumn = rows.columnIndex(QStringLiteral("NOM_PRENOM"));
    QString names;
    std::vector<int> starts;
    std::vector<bool> hasName;
    starts.reserve(rows.values.size() + 1);
    hasName.reserve(rows.values.size());
    for (const auto& row : rows.values) {
        const QVariant& v = row.at(nameColumn);
        starts.push_back(int(names.size()));
        names += v.toString();
        names += kNameEnd;
        hasName.push_back(!v.isNull());
    }
    starts.push_back(int(names.size()));
    // The rows of each character, each row once per character, in row order; counted first so
    // that each list takes no more room than its rows (at L about 4 MB in all).
    std::vector<int> slot(0x10000, -1);
    std::vector<int> counts, lastRow;
    std::vector<quint64> nameBits(rows.values.size());
    const auto nameAt = [&](size_t row) {
        return QStringView(names).mid(starts[row], starts[row + 1] - starts[row] - 1);
    };
    for (size_t row = 0; row < rows.values.size(); ++row) {
        for (const QChar c : nameAt(row)) {
            int& s = slot[c.unicode()];
            if (s < 0) {
                s = int(counts.size());
                counts.push_back(0);
                lastRow.push_back(-1);
            }
            if (lastRow[size_t(s)] != int(row)) {
                lastRow[size_t(s)] = int(row);
                ++counts[size_t(s)];
            }
        }
        nameBits[row] = bitsOf(nameAt(row));
    }
    std::vector<std::vector<int>> charRows(counts.size());
    for (size_t s = 0; s < counts.size(); ++s)
        charRows[s].reserve(size_t(counts[s]));
    for (size_t row = 0; row < rows.values.size(); ++row)
        for (const QChar c : nameAt(row)) {
            std::vector<int>& with = charRows[size_t(slot[c.unicode()])];
            if (with.empty() || with.back() != int(row))
                with.push_back(int(row));
        }
    Names held;
    held.text = std::move(names);
    held.start = std::move(starts);
    held.hasName = std::move(hasName);
    held.charSlot = std::move(slot);
    held.charRows = std::move(charRows);
    held.bits = std::move(nameBits);
    replaceRows(std::make_shared<fb::Rows>(std::move(rows)), std::move(held));
    loaded_ = true;
    ++reloads_;
    emit reloaded();
}

QStringView TiersCache::nameOf(int row) const {
    return QStringView(names_.text)
        .mid(names_.start[size_t(row)], names_.start[size_t(row) + 1] - names_.start[size_t(row)] - 1);
}

bool TiersCache::contains(QStringView name, const QString& text) {
    if (!hasWildcard(text))
        return name.contains(text, Qt::CaseSensitive);
    std::u32string pattern = U"%";
    pattern += text.toStdU32String();
    pattern += U"%";
    return likeMatch(name.toString().toStdU32String(), pattern);
}

std::vector<int> TiersCache::matching(const QString& text, const std::vector<int>* among) const {
    std::vector<int> found;
    const int rows = int(rows_->values.size());
    const bool plain = !hasWildcard(text) && !text.contains(kNameEnd);
    if (among && !plain) {
        for (const int row : *among)
            if (names_.hasName[size_t(row)] && contains(nameOf(row), text))
                found.push_back(row);
        return found;
    }
    if (!plain) {
        for (int row = 0; row < rows; ++row)
            if (names_.hasName[size_t(row)] && contains(nameOf(row), text))
                found.push_back(row);
        return found;
    }
    // A name holding the text holds each of its characters: one character is answered by its rows,
    // a longer text looks at the rows of its rarest character (or the last key's rows, when fewer),
    // reading the names of those that have every one of its bits.
    if (text.size() == 1)
        return rowsWith(text.front());
    const std::vector<int>* candidates = among;
    for (const QChar c : text) {
        const std::vector<int>& with = rowsWith(c);
        if (!candidates || with.size() < candidates->size())
            candidates = &with;
    }
    const quint64 bits = bitsOf(text);
    for (const int row : *candidates)
        if ((names_.bits[size_t(row)] & bits) == bits && nameOf(row).contains(text, Qt::CaseSensitive))
            found.push_back(row);
    return found;
}

const std::vector<int>& TiersCache::rowsWith(QChar c) const {
    static const std::vector<int> none;
    const int slot = names_.charSlot.empty() ? -1 : names_.charSlot[c.unicode()];
    return slot < 0 ? none : names_.charRows[size_t(slot)];
}

fb::Rows TiersCache::family(int familyKey) const {
    noteSearch();
    const int column = rows_->columnIndex(QStringLiteral("CLE_FAMILLE_TIERS"));
    fb::Rows found;
    found.columns = rows_->columns;
    for (const auto& row : rows_->values)
        if (!row[column].isNull() && row[column].toInt() == familyKey)
            found.values.push_back(row);
    return found;
}

fb::Rows TiersCache::search(const QString& text) const {
    if (text.isEmpty())
        return *rows_;
    const std::optional<std::vector<int>> rows = searchRows(text);
    if (!rows)
        return connection_.query(DataModule1::tiersByNameSql(), {DataModule1::tiersNamePattern(text)});
    fb::Rows found;
    found.columns = rows_->columns;
    found.values.reserve(rows->size());
    for (const int row : *rows)
        found.values.push_back(rows_->values[size_t(row)]);
    return found;
}

std::optional<std::vector<int>> TiersCache::searchRows(const QString& text) const {
    noteSearch();
    if (text.isEmpty()) {
        std::vector<int> every(rows_->values.size());
        std::iota(every.begin(), every.end(), 0);
        return every;
    }
    if (text.size() > kLongestName)
        return std::nullopt;
    // A name containing the longer text contains the shorter one: typing on narrows the last result.
    // Kept to plain texts, where that plainly holds.
    const bool narrows =
        !lastText_.isEmpty() && !hasWildcard(lastText_) && !hasWildcard(text) && text.contains(lastText_);
    std::vector<int> rows = matching(text, narrows ? &lastFound_ : nullptr);
    lastText_ = text;
    lastFound_ = rows;
    return rows;
}
