#include "ledger/totals.h"

#include "app/data_module.h"

CashTotals readCashTotals(DataModule1& dm) {
    const fb::Rows rows = dm.connection().query(
        QStringLiteral("SELECT C.TYPE_TIERS, SUM(C.SOMME_CREDIT - C.SOMME_VSERMENT) AS SUM_T FROM CREDIT C "
                       "WHERE C.TYPE_TIERS IN ('CLIENT', 'FOURNISSEUR') GROUP BY C.TYPE_TIERS"));
    CashTotals totals;
    for (const auto& row : rows.values) {
        const double sum = row[1].isNull() ? 0.0 : row[1].toDouble();
        if (row[0].toString() == QLatin1String("CLIENT"))
            totals.clients = sum;
        else
            totals.suppliers = sum;
    }
    return totals;
}
