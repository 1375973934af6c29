/*
 * Turns an imported balance into the parameters of one new entry, its sign choosing the kind, then
 * blanks the tiers number passed as 0.
 */
#include "ledger/opening_balance.h"

#include "entry/entry_kind.h"
#include "entry/entry_operations.h"

#include <cmath>

QVariantList openingBalanceEntry(const QString& user, const tiers_import::PreviewRow& row,
                                 const QString& observation, const QTime& time) {
    if (row.balance == 0)
        return {};
    const EntryKind& kind = row.balance > 0 ? EntryKind::credit() : EntryKind::payment();
    EntryValues values;
    // A balance of -250 becomes a payment of 250: the kind carries the sign.
    values.amount = std::abs(row.balance);
    values.date = row.balanceDate;
    values.observation = observation;
    QVariantList parameters =
        newEntryParameters(kind, {0, row.tiers.name, row.tiers.type}, user, values, time);
    parameters[1] = QVariant(); // NUM_CLIENT_AUTO
    return parameters;
}
