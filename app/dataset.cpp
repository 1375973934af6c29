/*
 * Runs a query over a connection and keeps its rows in memory with one current row; a new set of
 * rows is announced by rowsReset, then currentRowChanged. A lazy dataset puts the query off:
 * read() just marks the rows stale, and the first accessor that needs them fetches them through
 * ensureFetched(). That is why const accessors can run SQL, and can throw. A new accessor has to
 * call ensureFetched() before it touches rows_.
 */
#include "app/dataset.h"

Dataset::Dataset(fb::Connection& connection, QString name, QString sql, QObject* parent)
    : QObject(parent), connection_(connection), name_(std::move(name)), sql_(std::move(sql)) {}

// On an open dataset the new query takes effect at once; setStatement() stores the same two values
// and waits for the next read.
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
    read();
    open_ = true;
    current_ = rows_.values.empty() ? -1 : 0;
    // When lazy, the first row is not known yet: -1 is announced now, and currentRow() settles on
    // 0 or -1 once asked.
    currentPending_ = lazy_;
    emit rowsReset();
    emit currentRowChanged(current_);
}

void Dataset::close() {
    open_ = false;
    stale_ = false;
    rows_ = {};
    current_ = -1;
    currentPending_ = false;
    emit rowsReset();
    emit currentRowChanged(current_);
}

void Dataset::read() {
    if (lazy_) {
        stale_ = true;
        return;
    }
    rows_ = fetch();
    stale_ = false;
}

fb::Rows Dataset::fetch() const {
    fb::Rows rows = connection_.query(sql_, params_);
    if (order_)
        order_(rows);
    return rows;
}

void Dataset::ensureFetched() const {
    if (stale_) {
        // If the query throws, stale_ stays set and the next access tries again.
        rows_ = fetch();
        stale_ = false;
    }
    if (currentPending_) {
        currentPending_ = false;
        current_ = rows_.values.empty() ? -1 : 0;
    }
}

int Dataset::currentRow() const {
    if (currentPending_)
        ensureFetched();
    return current_;
}

void Dataset::refresh(const QString& keyColumn) {
    // Read before the rows are replaced. With key 7 on row 2 before and on row 5 after, current_
    // becomes 5; if 7 is gone it falls to row 0, or to -1 without rows. Looking for a key makes
    // even a lazy dataset fetch now.
    const QVariant key = keyColumn.isEmpty() ? QVariant() : field(keyColumn);
    read();
    open_ = true;
    if (lazy_ && key.isNull()) {
        // Nothing is read until someone asks: a log re-read after each save costs nothing.
        current_ = -1;
        currentPending_ = true;
        emit rowsReset();
        emit currentRowChanged(current_);
        return;
    }
    current_ = rowCount() > 0 ? 0 : -1;
    if (!key.isNull())
        if (auto row = find(keyColumn, key))
            current_ = *row;
    emit rowsReset();
    emit currentRowChanged(current_);
}

void Dataset::setRows(fb::Rows rows) {
    // The rows are taken as the caller gives them: no query runs and order_ is not applied.
    rows_ = std::move(rows);
    stale_ = false;
    currentPending_ = false;
    open_ = true;
    current_ = rows_.values.empty() ? -1 : 0;
    emit rowsReset();
    emit currentRowChanged(current_);
}

int Dataset::rowCount() const {
    ensureFetched();
    return int(rows_.values.size());
}

const fb::Rows& Dataset::rows() const {
    ensureFetched();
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
    ensureFetched();
    // An unknown column and a missing current row both arrive as -1, and give an invalid QVariant
    // instead of a bad index.
    if (row < 0 || row >= int(rows_.values.size()) || column < 0 || column >= rows_.columns.size())
        return {};
    return rows_.values[size_t(row)][column];
}

QVariant Dataset::value(int row, const QString& column) const {
    return value(row, columnIndex(column));
}

QVariant Dataset::field(const QString& column) const {
    return value(currentRow(), column);
}

void Dataset::setCurrentRow(int row) {
    // -1 is accepted and means no current row.
    if (row < -1 || row >= rowCount())
        return;
    if (row == currentRow())
        return;
    current_ = row;
    emit currentRowChanged(current_);
}

bool Dataset::first() {
    if (isEmpty())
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
        const QVariant& v = rows_.values[size_t(r)][c];
        if (!v.isNull() && v == value)
            return r;
        // The types of the caller and the database can differ: a stored number 12 is found by the
        // text "12". Null cells never match, and of duplicates the first row wins.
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
