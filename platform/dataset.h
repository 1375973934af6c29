#pragma once

#include "platform/firebird/fb_connection.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A statement with its parameters, the rows it read and one current row, shared by the windows
// that show it. Rows are read when the dataset is opened or refreshed; a lazy dataset waits until
// its rows are first asked for, so a list that no window shows costs nothing to keep "fresh".
// A list read in steps shows its first rows at once and reads the rest while the application is idle;
// asking for anything but those loaded rows (the count, a value, a search) reads the rest first, so
// every reader but the grid showing it sees the whole list.
class Dataset : public QObject {
    Q_OBJECT
public:
    Dataset(fb::Connection& connection, QString name, QString sql, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return name_; }
    const QString& sql() const { return sql_; }
    // Replaces the statement (and its parameters); an open dataset is read again at once.
    void setSql(const QString& sql, const QVariantList& params = {});
    void setParams(const QVariantList& params);
    // Replaces the statement without reading; the rows stay until the next read or setRows.
    void setStatement(const QString& sql, const QVariantList& params);
    const QVariantList& params() const { return params_; }
    void setLazy(bool lazy) { lazy_ = lazy; }
    // Puts the rows of every read in this order, for a statement that leaves ordering to the program.
    void setRowOrder(std::function<void(fb::Rows&)> order) { order_ = std::move(order); }
    // Called with every batch of rows read (the whole list, the first rows of a list read in steps,
    // each later step) before it is ordered and kept: to share values the program already holds.
    void setRowsRead(std::function<void(fb::Rows&)> rowsRead) { rowsRead_ = std::move(rowsRead); }
    // For a list read in steps: the same statement limited to its first rows (FIRST n, n at least
    // twice the first step). It gives the first step at once, where a server would read and send a
    // whole batch for the cursor's first fetch; the cursor then goes on after those rows.
    void setFirstRowsSql(const QString& sql) { firstRowsSql_ = sql; }

    void open();
    void close();
    // Reads the rows again; the current row stays on the same key when `keyColumn` is given and the
    // key is still there, otherwise on the first row.
    void refresh(const QString& keyColumn = {});
    // Reads the first rows (at least `firstRows`, more to end on a change of `groupColumn`, so that
    // the row order sees every row of a group) and the rest in steps while the application is idle.
    // The first row becomes current. The statement must give the rows grouped by that column.
    void refreshInSteps(int firstRows, const QString& groupColumn);
    bool isLoading() const { return cursor_ != nullptr || feeding_; }

    // Rows another reader reads (on a thread of its own) for these parameters: the rows are let go of
    // at once (the columns stay) and the list stays loading until its last part is given. Asking for
    // the whole list meanwhile calls `complete`, which gives every part before it returns. Returns the
    // token the parts are given with; any other read of the list ends this one.
    quint64 beginFeeding(const QVariantList& params, std::function<void()> complete);
    // A part of the rows, in the list's order and ending on a whole group: the first replaces the rows
    // and the columns (its first row current), the later ones are added after them (the last one emits
    // loaded()).
    // False when the list no longer waits for that reading.
    bool feed(quint64 token, fb::Rows part, bool last);
    // The reading failed: the list is emptied and loadFailed emitted, as for a step read here.
    void feedFailed(quint64 token, const QString& message);
    // Whether the list waits for the first part of the reading given by `token`.
    bool awaitsFirstPart(quint64 token) const { return feeding_ && token == feedToken_ && !fedFirst_; }
    bool isOpen() const { return open_; }

    int rowCount() const;
    const fb::Rows& rows() const;
    bool isEmpty() const { return rowCount() == 0; }
    const QStringList& columns() const;
    int columnIndex(const QString& column) const;
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;

    int currentRow() const;
    // The current row's value of a column; null when there is no current row. Reads nothing more of
    // a list read in steps (its current row is one already read).
    QVariant field(const QString& column) const;
    void setCurrentRow(int row);
    bool first();
    bool last();
    // Makes the first row whose column equals the value current; false (current row unchanged) if none.
    bool locate(const QString& column, const QVariant& value);
    std::optional<int> find(const QString& column, const QVariant& value) const;

    // Replaces the rows without reading them (for rows built in memory, e.g. from a cache).
    void setRows(fb::Rows rows);
    // The same with the rows of `table` at those indexes, in that order, shared rather than copied
    // (tens of thousands of tiers found by a key): only rows() copies them, when first asked for.
    void setRows(std::shared_ptr<fb::Rows> table, std::vector<int> picked);

    // The rows read so far (and told to the views), for the grid that shows them: these never read
    // the rest of the list.
    int loadedRowCount() const;
    QVariant loadedValue(int row, int column) const;
    // The rows read so far, of which the first loadedRowCount() are told (to follow a list being read).
    const std::vector<QVector<QVariant>>& loadedRows() const;

signals:
    // The rows are about to be replaced (read again, emptied, set): rowsReset follows.
    void rowsAboutToBeReset();
    void rowsReset();
    void currentRowChanged(int row);
    // Rows read in later steps, added after the rows already loaded (told about once a frame).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended(int first, int last);
    // The last step of a list read in steps is done (its rows are all loaded).
    void loaded();
    // A step read in the background failed: the list is emptied (part of it would mislead).
    void loadFailed(const QString& message);

private:
    void ensureFetched() const;
    // The rows held, picked from a shared table or read.
    size_t heldRows() const { return pickedFrom_ ? picked_.size() : rows_.values.size(); }
    const QVector<QVariant>& heldRow(size_t row) const {
        return pickedFrom_ ? pickedFrom_->values[size_t(picked_[row])] : rows_.values[row];
    }
    // Copies the rows picked into rows_; lets go of the pick (the table freed while idle when no
    // one else holds it).
    void copyPicked() const;
    void dropPicked() const;
    void ensureLoaded() const;
    // Reads `rows` rows, or fewer when `forNs` nanoseconds (when given) are over first, to the end of a
    // group.
    void readStep(int rows, bool announce, qint64 forNs = 0) const;
    // Tells the views of the rows read since they were last told (loadedRowCount then counts them).
    void announceRead() const;
    // Ends a replacement of the rows: all of them are told.
    void endReset();
    bool readFirstRows(int firstRows);
    bool skipFirstRows() const;
    void stopLoading();
    void dropPartialRows();
    void read();
    fb::Rows fetch() const;

    fb::Connection& connection_;
    QString name_;
    QString sql_;
    QVariantList params_;
    bool open_ = false;
    bool lazy_ = false;
    std::function<void(fb::Rows&)> order_;
    std::function<void(fb::Rows&)> rowsRead_;
    mutable bool stale_ = false;
    mutable fb::Rows rows_;
    // Rows given by setRows(table, picked): rows_ then holds their columns only.
    mutable std::shared_ptr<fb::Rows> pickedFrom_;
    mutable std::vector<int> picked_;
    mutable int current_ = -1;
    mutable bool currentPending_ = false; // lazy: the first row becomes current when the rows are read
    // Reading in steps: the open cursor, the row it read past the last step, the grouping column.
    mutable std::unique_ptr<fb::Cursor> cursor_;
    // The rows the views were told of; the steps read after them are told about once a frame.
    mutable size_t announced_ = 0;
    mutable QElapsedTimer lastAnnounced_;
    mutable QVector<QVariant> lookahead_;
    int groupColumn_ = -1;
    QString firstRowsSql_;
    // The first step came from firstRowsSql_: the cursor's rows before this group are already read.
    mutable std::optional<QVariant> skipBefore_;
    QTimer stepTimer_;
    // Rows read by another reader: the token of its reading, whether the first part came, and what
    // gives the rest at once.
    bool feeding_ = false;
    bool fedFirst_ = false;
    quint64 feedToken_ = 0;
    std::function<void()> completeFeed_;
};
