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
