#include "ledger/opening_balance.h"

#include "data/data_module.h"
#include "entry/entry_kind.h"
#include "entry/entry_operations.h"

#include <QTime>
#include <cmath>

void recordOpeningBalance(DataModule1& dm, const QString& user, int tiersKey,
                          const tiers_import::PreviewRow& row, const QString& observation) {
    if (row.balance == 0)
        return;
    const EntryKind& kind = row.balance > 0 ? EntryKind::credit() : EntryKind::payment();
    EntryValues values;
    values.amount = std::abs(row.balance);
    values.date = row.balanceDate;
    values.observation = observation;
    dm.callProcedure(QStringLiteral("CREDIT_INS"),
                     newEntryParameters(kind, {tiersKey, row.tiers.name, row.tiers.type}, user, values,
                                        QTime::currentTime()));
}
