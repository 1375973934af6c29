#include "reports/voucher_balances.h"

#include <algorithm>

namespace voucher_balances {

namespace {

// Each kind through the index on the tiers, the kind and the date: only the entries from that day are
// read. Left to itself the optimizer takes the date index, every tiers's entries of those days (at L
// 35,000 fetches for a month against 900).
const QString kFromDaySql = QStringLiteral(
    "SELECT C.NUM_CREDIT_AUTO, C.SOMME_CREDIT, C.SOMME_VSERMENT, C.DATE_CREDIT FROM CREDIT C "
    "WHERE (C.NUM_CLIENT_AUTO = ? AND C.TYPE_VERSEMENT = 'CREDIT' AND C.DATE_CREDIT >= ?) "
    "OR (C.NUM_CLIENT_AUTO = ? AND C.TYPE_VERSEMENT = 'VERSEMENT' AND C.DATE_CREDIT >= ?) "
    "PLAN SORT (C INDEX (IX_CREDIT_TIERS_KIND_DATE, IX_CREDIT_TIERS_KIND_DATE)) "
    "ORDER BY C.DATE_CREDIT, C.TIME_CREDIT, C.NUM_CREDIT_AUTO");

const QString kKeptSumsSql = QStringLiteral(
    "SELECT TYPE_VERSEMENT, SUM(N_ROWS), SUM(SUM_C), SUM(SUM_V) FROM CREDIT_TIERS_SUMS "
    "WHERE NUM_CLIENT_AUTO = ? GROUP BY TYPE_VERSEMENT");

} // namespace

std::optional<fb::Rows> read(fb::Connection& connection, int tiers, const std::vector<Asked>& asked) {
    if (std::any_of(asked.begin(), asked.end(), [](const Asked& a) { return !a.date.isValid(); }))
        return std::nullopt;
    // With nothing asked, today's balance alone: no entry is dated after the largest date.
    QDate from = QDate(9999, 12, 31);
    for (const Asked& a : asked)
        from = std::min(from, a.date);
    fb::Cursor recent(connection, kFromDaySql, {tiers, from, tiers, from});
    const fb::Rows kept = recent.query(kKeptSumsSql, {tiers});
    qint64 keptRows = 0;
    double credits = 0, payments = 0;
    for (const auto& row : kept.values) {
        const QString kind = row[0].toString();
        const qint64 rows = row[1].toLongLong();
        if (kind != QLatin1String("CREDIT") && kind != QLatin1String("VERSEMENT")) {
            if (rows != 0)
                return std::nullopt;
            continue;
        }
        keptRows += rows;
        credits += row[2].toDouble();
        payments += row[3].toDouble();
    }
    fb::Rows rows;
    rows.columns = recent.columns();
    rows.values.push_back(QVector<QVariant>(rows.columns.size()));
    QVector<QVariant> row;
    while (recent.fetch(row))
        rows.values.push_back(row);
    const qint64 fromDay = qint64(rows.values.size()) - 1;
    if (fromDay > keptRows)
        return std::nullopt;
    const int key = rows.columnIndex(QStringLiteral("NUM_CREDIT_AUTO"));
    const int credit = rows.columnIndex(QStringLiteral("SOMME_CREDIT"));
    const int payment = rows.columnIndex(QStringLiteral("SOMME_VSERMENT"));
    for (const Asked& a : asked)
        if (std::none_of(rows.values.begin() + 1, rows.values.end(),
                         [&](const QVector<QVariant>& r) { return r[key].toInt() == a.key; }))
            return std::nullopt;
    for (auto r = rows.values.begin() + 1; r != rows.values.end(); ++r) {
        credits -= (*r)[credit].toDouble();
        payments -= (*r)[payment].toDouble();
    }
    rows.values.front()[credit] = credits;
    rows.values.front()[payment] = payments;
    return rows;
}

} // namespace voucher_balances
