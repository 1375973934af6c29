/*
 * Writes action log rows directly through a stored procedure, or runs a change whose rows the
 * triggers write, then refreshes the log's list.
 */
#include "data/action_log.h"

#include "data/data_module.h"

#include <QDate>
#include <QTime>

namespace {
void insertLogRow(DataModule1& dm, const QString& currentUser, const LogRow& row) {
    dm.callProcedure(QStringLiteral("ACTION_UTILISATEUR_INS"),
                     {QVariant(), QVariant(), row.action, QDate::currentDate(), QTime::currentTime(),
                      currentUser, row.tiersName,
                      row.entryKind.isEmpty() ? QVariant() : QVariant(row.entryKind)});
}
} // namespace

void writeLogRow(DataModule1& dm, const QString& currentUser, const LogRow& row) {
    insertLogRow(dm, currentUser, row);
    dm.ACTION_UTILISATEUR_SEL().refresh();
}

void changeLogged(DataModule1& dm, const QString& currentUser, const std::function<void()>& change) {
    dm.setLedgerUser(currentUser);
    {
        fb::Transaction transaction(dm.connection());
        change();
        transaction.commit();
    }
    // Reached only after the commit: an exception from change() leaves the block first and skips
    // this refresh.
    dm.ACTION_UTILISATEUR_SEL().refresh();
}

void loadingWithoutLog(fb::Connection& connection) {
    // RDB$DATABASE holds one row, so the function runs once; Firebird drops USER_TRANSACTION
    // variables when the transaction ends, so each loading transaction needs its own call.
    connection.query(QStringLiteral(
        "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', '1') FROM RDB$DATABASE"));
}
