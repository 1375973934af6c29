#include "ledger/totals.h"

#include "data/data_module.h"
#include "reports/kept_totals.h"

CashTotals readCashTotals(DataModule1& dm) {
    // The database keeps the running totals by the entry's own tiers type, so a hover costs two
    // small reads instead of adding up the whole ledger; the values are those of SUM over the entries.
    CashTotals totals;
    totals.suppliers = readKeptTotals(dm.connection(), QStringLiteral("FOURNISSEUR")).sumT.value_or(0.0);
    totals.clients = readKeptTotals(dm.connection(), QStringLiteral("CLIENT")).sumT.value_or(0.0);
    return totals;
}
