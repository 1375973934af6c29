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

void changeWithLog(DataModule1& dm, const QString& currentUser, const LogRow& row,
                   const std::function<void()>& change) {
    changeWithLog(dm, currentUser, row, [&](LogRow&) { change(); });
}

void changeWithLog(DataModule1& dm, const QString& currentUser, LogRow row,
                   const std::function<void(LogRow&)>& change) {
    {
        fb::Transaction transaction(dm.connection());
        change(row);
        insertLogRow(dm, currentUser, row);
        transaction.commit();
    }
    dm.ACTION_UTILISATEUR_SEL().refresh();
}
