#include "platform/dataset.h"

#include "platform/firebird/fb_error.h"
#include "platform/rows_disposal.h"

#include <limits>
#include <utility>

namespace {
// One idle step reads at most this many rows, and for no longer than this (to the end of a group):
// a key or a click waits at most about that for the interface thread, on a slow or busy machine as
// on a fast one.
constexpr int kRowsPerStep = 1000;
constexpr qint64 kStepNs = 3'000'000;
// The steps read are told to the views at most this often (about a frame): each telling costs the
// views their work (a scroll bar repainted, a sorted grid's new rows placed), whatever its rows.
constexpr qint64 kAnnounceEveryMs = 16;
} // namespace

Dataset::Dataset(fb::Connection& connection, QString name, QString sql, QObject* parent)
    : QObject(parent), connection_(connection), name_(std::move(name)), sql_(std::move(sql)) {
    lastAnnounced_.start();
    stepTimer_.setParent(this); // so that its steps are told by the list's name
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(0);
    connect(&stepTimer_, &QTimer::timeout, this, [this] {
        if (!cursor_)
            return;
        try {
            readStep(kRowsPerStep, true, kStepNs);
        } catch (const std::exception& e) {
            dropPartialRows();
            const auto* error = dynamic_cast<const fb::Error*>(&e);
            emit loadFailed(error ? error->text() : QString::fromUtf8(e.what()));
            return;
        }
        if (cursor_)
            stepTimer_.start();
    });
}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql, const QVariantList& params) {
    sql_ = sql;
    params_ = params;
    if (open_)
        refresh();
}

void Dataset::setParams(const QVariantList& params) {
    params_ = params;
}

void Dataset::setStatement(const QString& sql, const QVariantList& params) {
    sql_ = sql;
    params_ = params;
}

void Dataset::open() {
    if (open_)
        return;
    stopLoading();
    read();
    open_ = true;
    current_ = heldRows() == 0 ? -1 : 0;
    currentPending_ = lazy_;
    endReset();
    emit currentRowChanged(current_);
}

void Dataset::close() {
    stopLoading();
    emit rowsAboutToBeReset();
    open_ = false;
    stale_ = false;
    dropPicked();
    rows_ = {};
    current_ = -1;
    currentPending_ = false;
    endReset();
    emit currentRowChanged(current_);
}

void Dataset::read() {
    if (lazy_) {
        emit rowsAboutToBeReset();
        dropPicked();
        stale_ = true;
        return;
    }
    fb::Rows rows = fetch();
    emit rowsAboutToBeReset();
    dropPicked();
    rows_ = std::move(rows);
    stale_ = false;
}

fb::Rows Dataset::fetch() const {
    fb::Rows rows = connection_.query(sql_, params_);
    if (rowsRead_)
        rowsRead_(rows);
    if (order_)
        order_(rows);
    return rows;
}

void Dataset::ensureFetched() const {
    if (stale_) {
        dropPicked();
        rows_ = fetch();
        announced_ = rows_.values.size();
        stale_ = false;
    }
    if (currentPending_) {
        currentPending_ = false;
        current_ = heldRows() == 0 ? -1 : 0;
    }
}

int Dataset::currentRow() const {
    if (currentPending_)
        ensureFetched();
    return current_;
}

void Dataset::refresh(const QString& keyColumn) {
    const QVariant key = keyColumn.isEmpty() ? QVariant() : field(keyColumn);
    stopLoading();
    read();
    open_ = true;
    if (lazy_ && key.isNull()) {
        // Nothing is read until someone asks: a log re-read after each save costs nothing.
        current_ = -1;
        currentPending_ = true;
        endReset();
        emit currentRowChanged(current_);
        return;
    }
    try {
        current_ = rowCount() > 0 ? 0 : -1;
        if (!key.isNull())
            if (auto row = find(keyColumn, key))
                current_ = *row;
    } catch (...) {
        // A lazy list read here: its reset is ended all the same.
        current_ = -1;
        endReset();
        emit currentRowChanged(current_);
        throw;
    }
    endReset();
    emit currentRowChanged(current_);
}

void Dataset::refreshInSteps(int firstRows, const QString& groupColumn) {
    stopLoading();
    open_ = true;
    stale_ = false;
    currentPending_ = false;
    bool resetBegun = false;
    try {
        cursor_ = std::make_unique<fb::Cursor>(connection_, sql_, params_);
        emit rowsAboutToBeReset();
        resetBegun = true;
        dropPicked();
        rows_disposal::dispose(std::move(rows_));
        rows_ = {};
        rows_.columns = cursor_->columns();
        groupColumn_ = rows_.columns.indexOf(groupColumn);
        if (!readFirstRows(firstRows))
            readStep(firstRows, false);
    } catch (...) {
        stopLoading();
        if (!resetBegun)
            emit rowsAboutToBeReset();
        rows_ = {};
        current_ = -1;
        endReset();
        emit currentRowChanged(current_);
        throw;
    }
    current_ = rows_.values.empty() ? -1 : 0;
    endReset();
    emit currentRowChanged(current_);
    if (cursor_)
        stepTimer_.start();
}

bool Dataset::readFirstRows(int firstRows) {
    if (firstRowsSql_.isEmpty() || groupColumn_ < 0)
        return false;
    fb::Rows head = cursor_->query(firstRowsSql_, params_);
    if (head.columns != rows_.columns)
        return false;
    auto& rows = head.values;
    if (rows.size() < size_t(2 * firstRows)) {
        // The whole list: it is read.
        cursor_.reset();
    } else {
        // At least firstRows, to the end of a group; the cursor goes on from the next group.
        size_t end = size_t(firstRows);
        while (end < rows.size() && rows[end][groupColumn_] == rows[end - 1][groupColumn_])
            ++end;
        if (end == rows.size())
            return false; // one group fills the head: read by the cursor itself
        skipBefore_ = rows[end][groupColumn_];
        rows.resize(end);
    }
    if (rowsRead_)
        rowsRead_(head);
    if (order_)
        order_(head);
    rows_.values = std::move(rows);
    return true;
}

bool Dataset::skipFirstRows() const {
    QVector<QVariant> row;
    for (;;) {
        if (!cursor_->fetch(row)) {
            cursor_.reset();
            return false;
        }
        if (row[groupColumn_] == *skipBefore_)
            break;
    }
    skipBefore_.reset();
    lookahead_ = row;
    return true;
}

void Dataset::readStep(int wanted, bool announce, qint64 forNs) const {
    QElapsedTimer clock;
    clock.start();
    if (skipBefore_ && !skipFirstRows()) {
        auto* self = const_cast<Dataset*>(this);
        self->stepTimer_.stop();
        if (announce) {
            announceRead();
            emit self->loaded();
        }
        return;
    }
    fb::Rows step;
    step.columns = rows_.columns;
    // The row read past the last step is the cursor's last: its next row shares values with it.
    QVector<QVariant> row = std::exchange(lookahead_, {});
    if (!row.isEmpty())
        step.values.push_back(row);
    const auto sameGroup = [this](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        return groupColumn_ < 0 || a[groupColumn_] == b[groupColumn_];
    };
    for (;;) {
        if (!cursor_->fetch(row)) {
            cursor_.reset();
            break;
        }
        const bool enough = int(step.values.size()) >= wanted || (forNs > 0 && clock.nsecsElapsed() >= forNs);
        if (enough && !step.values.empty() && !sameGroup(step.values.back(), row)) {
            lookahead_ = row;
            break;
        }
        step.values.push_back(row);
    }
    if (rowsRead_)
        rowsRead_(step);
    if (order_)
        order_(step);
    // No reserve of the exact size: that would move every row read so far at each step.
    for (auto& r : step.values)
        rows_.values.push_back(std::move(r));
    if (announce && (!cursor_ || lastAnnounced_.elapsed() >= kAnnounceEveryMs))
        announceRead();
    if (!cursor_) {
        auto* self = const_cast<Dataset*>(this);
        self->stepTimer_.stop();
        if (announce)
            emit self->loaded();
    }
}

void Dataset::announceRead() const {
    if (announced_ == rows_.values.size())
        return;
    auto* self = const_cast<Dataset*>(this);
    const int first = int(announced_);
    const int last = int(rows_.values.size()) - 1;
    emit self->rowsAboutToBeAppended(first, last);
    announced_ = rows_.values.size();
    lastAnnounced_.start();
    emit self->rowsAppended(first, last);
}

void Dataset::endReset() {
    announced_ = heldRows();
    lastAnnounced_.start();
    emit rowsReset();
}

void Dataset::stopLoading() {
    // A reading by another reader ends too: its later parts are refused by their token.
    feeding_ = false;
    fedFirst_ = false;
    ++feedToken_;
    completeFeed_ = nullptr;
    cursor_.reset();
    lookahead_.clear();
    skipBefore_.reset();
    stepTimer_.stop();
}

void Dataset::dropPartialRows() {
    // Part of a list would show wrong footers and balances: none of it is kept.
    stopLoading();
    emit rowsAboutToBeReset();
    dropPicked();
    rows_.values.clear();
    current_ = -1;
    endReset();
    emit currentRowChanged(current_);
}

void Dataset::ensureLoaded() const {
    ensureFetched();
    if (feeding_) {
        // The reader gives the rest now (or says it failed, which empties the list).
        const std::function<void()> complete = completeFeed_;
        if (complete)
            complete();
        if (feeding_) {
            const_cast<Dataset*>(this)->dropPartialRows();
            throw fb::Error(QStringLiteral("The rows of %1 were not read").arg(name_));
        }
        return;
    }
    if (!cursor_)
        return;
    try {
        readStep(std::numeric_limits<int>::max(), true);
    } catch (...) {
        const_cast<Dataset*>(this)->dropPartialRows();
        throw;
    }
}

quint64 Dataset::beginFeeding(const QVariantList& params, std::function<void()> complete) {
    stopLoading();
    params_ = params;
    open_ = true;
    stale_ = false;
    currentPending_ = false;
    emit rowsAboutToBeReset();
    dropPicked();
    rows_disposal::dispose(fb::Rows{{}, std::move(rows_.values)});
    rows_.values = {};
    current_ = -1;
    feeding_ = true;
    completeFeed_ = std::move(complete);
    endReset();
    emit currentRowChanged(current_);
    return feedToken_;
}

bool Dataset::feed(quint64 token, fb::Rows part, bool last) {
    if (!feeding_ || token != feedToken_)
        return false;
    if (!fedFirst_) {
        // As a list read in steps shows its first rows: the rows reset, the first one current.
        fedFirst_ = true;
        emit rowsAboutToBeReset();
        rows_ = std::move(part);
        current_ = rows_.values.empty() ? -1 : 0;
        if (last) {
            feeding_ = false;
            completeFeed_ = nullptr;
        }
        endReset();
        emit currentRowChanged(current_);
        return true;
    }
    for (auto& r : part.values)
        rows_.values.push_back(std::move(r));
    if (last) {
        feeding_ = false;
        completeFeed_ = nullptr;
    }
    if (last || lastAnnounced_.elapsed() >= kAnnounceEveryMs)
        announceRead();
    if (last)
        emit loaded();
    return true;
}

void Dataset::feedFailed(quint64 token, const QString& message) {
    if (!feeding_ || token != feedToken_)
        return;
    dropPartialRows();
    emit loadFailed(message);
}

int Dataset::loadedRowCount() const {
    ensureFetched();
    return int(announced_);
}

QVariant Dataset::loadedValue(int row, int column) const {
    ensureFetched();
    if (row < 0 || row >= int(announced_) || column < 0 || column >= rows_.columns.size())
        return {};
    return heldRow(size_t(row))[column];
}

const std::vector<QVector<QVariant>>& Dataset::loadedRows() const {
    ensureFetched();
    return rows_.values;
}

void Dataset::setRows(fb::Rows rows) {
    stopLoading();
    emit rowsAboutToBeReset();
    dropPicked();
    rows_disposal::dispose(std::exchange(rows_, std::move(rows)));
    stale_ = false;
    currentPending_ = false;
    open_ = true;
    current_ = rows_.values.empty() ? -1 : 0;
    endReset();
    emit currentRowChanged(current_);
}

void Dataset::setRows(std::shared_ptr<fb::Rows> table, std::vector<int> picked) {
    stopLoading();
    emit rowsAboutToBeReset();
    rows_disposal::dispose(std::exchange(rows_, fb::Rows{table->columns, {}}));
    dropPicked();
    pickedFrom_ = std::move(table);
    picked_ = std::move(picked);
    stale_ = false;
    currentPending_ = false;
    open_ = true;
    current_ = picked_.empty() ? -1 : 0;
    endReset();
    emit currentRowChanged(current_);
}

void Dataset::copyPicked() const {
    if (!pickedFrom_)
        return;
    rows_.values.reserve(picked_.size());
    for (const int row : picked_)
        rows_.values.push_back(pickedFrom_->values[size_t(row)]);
    dropPicked();
}

void Dataset::dropPicked() const {
    picked_ = {};
    if (pickedFrom_ && pickedFrom_.use_count() == 1)
        rows_disposal::dispose(std::move(*pickedFrom_));
    pickedFrom_.reset();
}

int Dataset::rowCount() const {
    ensureLoaded();
    return int(heldRows());
}

const fb::Rows& Dataset::rows() const {
    ensureLoaded();
    copyPicked();
    return rows_;
}

const QStringList& Dataset::columns() const {
    ensureFetched();
    return rows_.columns;
}

int Dataset::columnIndex(const QString& column) const {
    return columns().indexOf(column);
}

QVariant Dataset::value(int row, int column) const {
    ensureLoaded();
    return loadedValue(row, column);
}

QVariant Dataset::value(int row, const QString& column) const {
    return value(row, columnIndex(column));
}

QVariant Dataset::field(const QString& column) const {
    // The current row is always one already read: the rest of a list read in steps is not needed.
    return loadedValue(currentRow(), columnIndex(column));
}

void Dataset::setCurrentRow(int row) {
    // A loaded row may be made current while the rest of the list is still being read.
    if (row < -1 || row >= loadedRowCount())
        return;
    if (row == currentRow())
        return;
    current_ = row;
    emit currentRowChanged(current_);
}

bool Dataset::first() {
    if (loadedRowCount() == 0)
        return false;
    setCurrentRow(0);
    return true;
}

bool Dataset::last() {
    if (isEmpty())
        return false;
    setCurrentRow(rowCount() - 1);
    return true;
}

std::optional<int> Dataset::find(const QString& column, const QVariant& value) const {
    const int c = columnIndex(column);
    if (c < 0)
        return std::nullopt;
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant& v = heldRow(size_t(r))[c];
        if (!v.isNull() && v == value)
            return r;
        if (!v.isNull() && v.toString() == value.toString() && v.typeId() != value.typeId())
            return r;
    }
    return std::nullopt;
}

bool Dataset::locate(const QString& column, const QVariant& value) {
    if (auto row = find(column, value)) {
        setCurrentRow(*row);
        return true;
    }
    return false;
}
