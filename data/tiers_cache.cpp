#include "data/tiers_cache.h"

#include "data/data_module.h"
#include "platform/firebird/fb_error.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

// Longer than any name: such a text can only match through wildcards, and the database's own
// statement (with its width limit) decides.
constexpr int kLongestName = 60;

// Ends each name in the block of names; a text holding it is searched name by name.
constexpr QChar kNameEnd = QChar(0);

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
        try {
            reload();
        } catch (const fb::Error&) {
            // Unreadable now: the search goes back to the statements, which report the error.
            loaded_ = false;
        }
    });
    listening_ = true;
}

void TiersCache::beginFilling(const QStringList& columns) {
    stopFilling();
    rows_ = {};
    rows_.columns = columns;
    names_.clear();
    nameStart_ = {0};
    hasName_.clear();
    lastText_.clear();
    lastFound_.clear();
    loaded_ = false;
    filling_ = true;
    listen();
}

void TiersCache::appendName(const QVariant& name) {
    names_ += name.toString();
    names_ += kNameEnd;
    nameStart_.push_back(int(names_.size()));
    hasName_.push_back(!name.isNull());
}

void TiersCache::append(const std::vector<QVector<QVariant>>& rows, size_t from, size_t to) {
    if (!filling_)
        return;
    const int nameColumn = rows_.columnIndex(QStringLiteral("NOM_PRENOM"));
    for (size_t r = from; r < to && r < rows.size(); ++r) {
        rows_.values.push_back(rows[r]);
        appendName(rows[r].at(nameColumn));
    }
    // The last search's rows no longer stand for every row held.
    lastText_.clear();
    lastFound_.clear();
}

void TiersCache::readRest() {
    if (!filling_ || rest_)
        return;
    const int key = rows_.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const QVariant after = rows_.values.empty() ? QVariant(0) : rows_.values.back().at(key);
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

void TiersCache::readRestStep() {
    // As long as a list's idle step: a key typed meanwhile waits at most about that.
    constexpr qint64 kStepNs = 3'000'000;
    if (!rest_)
        return;
    const int nameColumn = rows_.columnIndex(QStringLiteral("NOM_PRENOM"));
    QElapsedTimer clock;
    clock.start();
    QVector<QVariant> row;
    try {
        while (clock.nsecsElapsed() < kStepNs) {
            if (!rest_->fetch(row)) {
                rest_.reset();
                finishFilling();
                emit readWhole();
                return;
            }
            rows_.values.push_back(row);
            appendName(row.at(nameColumn));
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

bool TiersCache::holds(int number) const {
    const int key = rows_.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    if (key < 0)
        return false;
    for (const QVector<QVariant>& row : rows_.values)
        if (row[key].toInt() == number)
            return true;
    return false;
}

void TiersCache::adopt(fb::Rows rows) {
    stopFilling();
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
    rows_ = std::move(rows);
    names_ = std::move(names);
    nameStart_ = std::move(starts);
    hasName_ = std::move(hasName);
    lastText_.clear();
    lastFound_.clear();
    loaded_ = true;
    ++reloads_;
    emit reloaded();
}

QStringView TiersCache::nameOf(int row) const {
    return QStringView(names_).mid(nameStart_[size_t(row)],
                                   nameStart_[size_t(row) + 1] - nameStart_[size_t(row)] - 1);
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
    const int rows = int(rows_.values.size());
    const bool plain = !hasWildcard(text) && !text.contains(kNameEnd);
    // Checking many candidates one by one costs more than one scan of the whole block.
    if (among && (!plain || among->size() < size_t(rows) / 16)) {
        for (const int row : *among)
            if (hasName_[size_t(row)] && contains(nameOf(row), text))
                found.push_back(row);
        return found;
    }
    if (!plain) {
        for (int row = 0; row < rows; ++row)
            if (hasName_[size_t(row)] && contains(nameOf(row), text))
                found.push_back(row);
        return found;
    }
    // One scan of the block: each occurrence gives its row (the rows are walked along with the
    // scan), and the scan goes on after that name.
    const QStringView block(names_);
    int row = 0;
    qsizetype at = block.indexOf(text, 0, Qt::CaseSensitive);
    while (at >= 0) {
        while (nameStart_[size_t(row) + 1] <= at)
            ++row;
        if (hasName_[size_t(row)])
            found.push_back(row);
        at = block.indexOf(text, nameStart_[size_t(row) + 1], Qt::CaseSensitive);
    }
    return found;
}

fb::Rows TiersCache::family(int familyKey) const {
    const int column = rows_.columnIndex(QStringLiteral("CLE_FAMILLE_TIERS"));
    fb::Rows found;
    found.columns = rows_.columns;
    for (const auto& row : rows_.values)
        if (!row[column].isNull() && row[column].toInt() == familyKey)
            found.values.push_back(row);
    return found;
}

fb::Rows TiersCache::search(const QString& text) const {
    if (text.isEmpty())
        return rows_;
    if (text.size() > kLongestName)
        return connection_.query(DataModule1::tiersByNameSql(), {DataModule1::tiersNamePattern(text)});
    // A name containing the longer text contains the shorter one: typing on narrows the last result.
    // Kept to plain texts, where that plainly holds.
    const bool narrows =
        !lastText_.isEmpty() && !hasWildcard(lastText_) && !hasWildcard(text) && text.contains(lastText_);
    std::vector<int> rows = matching(text, narrows ? &lastFound_ : nullptr);
    fb::Rows found;
    found.columns = rows_.columns;
    found.values.reserve(rows.size());
    for (const int row : rows)
        found.values.push_back(rows_.values[size_t(row)]);
    lastText_ = text;
    lastFound_ = std::move(rows);
    return found;
}
