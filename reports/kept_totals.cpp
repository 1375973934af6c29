#include "reports/kept_totals.h"

#include "platform/firebird/fb_error.h"

namespace {
std::optional<double> optionalDouble(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}
} // namespace

KeptTotals readKeptTotals(fb::Connection& connection, const QString& tiersType) {
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        try {
            const QVector<QVariant> row =
                connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_TOTALS_READ(?)"), {tiersType});
            return {optionalDouble(row.value(0)), optionalDouble(row.value(1)), optionalDouble(row.value(2))};
        } catch (const fb::Error& e) {
            // Another workstation folded the same rows first: its result is committed, read again.
            const bool conflict = e.text().contains(QStringLiteral("conflict"), Qt::CaseInsensitive) ||
                                  e.text().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive);
            if (!conflict || attempt == kAttempts)
                throw;
        }
    }
}

CashKeptTotals readCashKeptTotals(fb::Connection& connection) {
    // In a snapshot: a fold committed meanwhile (its deletions and its one new row) is wholly in or
    // wholly out, so no row counts twice or not at all.
    fb::Cursor sums(connection,
                    QStringLiteral("SELECT TYPE_TIERS, SUM(SUM_C), SUM(N_C), SUM(SUM_V), SUM(N_V), "
                                   "SUM(SUM_T), SUM(N_T), COUNT(*) FROM CREDIT_TOTALS "
                                   "WHERE TYPE_TIERS IN ('CLIENT', 'FOURNISSEUR') GROUP BY TYPE_TIERS"));
    const auto sum = [](const QVariant& amount, const QVariant& count) {
        return count.toLongLong() > 0 ? optionalDouble(amount) : std::nullopt;
    };
    CashKeptTotals totals;
    QVector<QVariant> row;
    while (sums.fetch(row)) {
        KeptTotals& kept = row[0].toString() == QLatin1String("CLIENT") ? totals.clients : totals.suppliers;
        kept = {sum(row[1], row[2]), sum(row[3], row[4]), sum(row[5], row[6])};
        totals.rows += row[7].toInt();
    }
    return totals;
}
