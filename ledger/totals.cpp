#include "ledger/totals.h"

#include "data/data_module.h"
#include "reports/kept_totals.h"

namespace {
// Rows the hover adds up before it asks for them to be folded.
constexpr int kFoldAbove = 32;
} // namespace

CashTotals readCashTotals(DataModule1& dm) {
    // The database keeps the running totals by the entry's own tiers type, so a hover costs one
    // small read instead of adding up the whole ledger; the values are those of SUM over the entries.
    // The hover only reads: the rows other saves appended are folded in the background.
    const CashKeptTotals kept = readCashKeptTotals(dm.connection());
    if (kept.rows > kFoldAbove && dm.keptSumsHousekeeper())
        dm.keptSumsHousekeeper()->foldCashTotals();
    return {kept.suppliers.sumT.value_or(0.0), kept.clients.sumT.value_or(0.0)};
}
