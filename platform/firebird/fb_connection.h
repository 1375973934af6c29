#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb {

class Library;

// Rows read by a query: column names in select order, then one list of values per row.
// Values are Qt types: int, qlonglong, double, QString, QDate, QTime, QDateTime, bool; null is a null
// QVariant.
struct Rows {
    QStringList columns;
    std::vector<QVector<QVariant>> values;

    int columnIndex(const QString& name) const { return columns.indexOf(name); }
};

struct ConnectionSettings {
    QString database; // file path or server:path, passed to the engine unchanged
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;               // the SQL role to connect with (its rights join the user's); empty: none
    QString clientLibrary;      // empty: the system's default client library
    int pageBuffers = 0;        // pages of the engine's cache for this database; 0: the engine's own setting
    int lockTimeoutSeconds = 5; // longest wait for a row another transaction holds (1 to 255)
    // Whether the database's writes wait for the disk (`gfix -write sync|async`), set in its header at
    // this attachment (owner or SYSDBA only); unset: left as the database has it.
    std::optional<bool> forcedWrites;
};

// One attachment to a Firebird database. Each statement is committed on its own unless a
// Transaction object is alive, in which case every statement joins it.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionSettings& settings);
    // Creates a new database file and stays attached to it.
    void create(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;
    const ConnectionSettings& settings() const { return settings_; }

    Rows query(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns at most one row (EXECUTE PROCEDURE, UPDATE, INSERT ... RETURNING).
    QVector<QVariant> execute(const QString& sql, const QVariantList& params = {});
    // Runs a script of statements separated by the terminator; SET TERM lines change the terminator.
    void executeScript(const QString& script);

    // Calls back on the context's thread each time one of the events is posted and committed, for as
    // long as the context and the connection live. The first call back comes at once when queued.
    void listen(const QStringList& events, QObject* context, std::function<void()> onPosted);

    class Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Transaction;
    std::unique_ptr<Impl> impl_;
    ConnectionSettings settings_;
};

// An explicit transaction: statements run while it lives join it. It rolls back on destruction
// unless commit() was called, so an exception leaves nothing half written. A read-only snapshot sees
// the database as it was when the transaction began, whatever is committed meanwhile.
enum class Isolation { ReadCommitted, ReadOnlySnapshot };
class Transaction {
public:
    explicit Transaction(Connection& connection, Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

// Rows read a few at a time from a statement left open between calls, for a long list shown before
// it is wholly read. The cursor reads in a read-only snapshot of its own: its rows agree with one
// another however long it stays open, and statements run meanwhile on the connection are not part
// of it. It ends after its last row, when destroyed, or when the connection closes.
class Cursor {
public:
    Cursor(Connection& connection, const QString& sql, const QVariantList& params = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const QStringList& columns() const;
    // The next row into `row`, which holds the row this cursor gave before or is empty; false at
    // the end. Values equal to the row before are shared with it. Throws fb::Error when the
    // connection closed before the last row.
    bool fetch(QVector<QVariant>& row);
    bool atEnd() const;
    // Runs another statement in this cursor's snapshot, its rows read at once: they agree with the
    // cursor's. A short statement (a list's first rows) answers before the cursor's first fetch,
    // for which a server reads and sends a whole batch of rows. Throws fb::Error.
    Rows query(const QString& sql, const QVariantList& params = {});

    class State;

private:
    std::unique_ptr<State> state_;
};

} // namespace fb
