#include "reports/debt_aging.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <unordered_map>

namespace debt_aging {

namespace {

// Amounts in ten-thousandths, exact as the kept NUMERIC(18, 4) sums.
using Amount = qint64;

Amount scaled(const QVariant& v) {
    return v.isNull() ? 0 : std::llround(v.toDouble() * 10000.0);
}
double asDouble(Amount a) {
    return double(a) / 10000.0;
}
// A balance shown as 0.00 (rounded half away from zero to the cent) is no debt.
bool showsABalance(Amount a) {
    return std::llabs(a) >= 50;
}

struct ClientSums {
    Amount balance = 0;
    std::array<Amount, kBucketCount - 1> recentCredits{}; // the credits of each bucket but the oldest
};

QString exact(const char* column) {
    return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(18, 4))").arg(QLatin1String(column));
}

// The kept balance of every tiers (K, B), less what was recorded after the date (K, -B), read in one
// snapshot. Grouped by a computed key: walking an index in key order would visit every entry.
QString balancesSql() {
    return QStringLiteral("SELECT NUM_CLIENT_AUTO + 0, SUM(IIF(TYPE_VERSEMENT = 'CREDIT', SUM_C, 0) - "
                          "IIF(TYPE_VERSEMENT = 'VERSEMENT', SUM_V, 0)) FROM CREDIT_TIERS_SUMS GROUP BY 1 "
                          "UNION ALL ") +
           QStringLiteral(
               "SELECT NUM_CLIENT_AUTO + 0, -SUM(IIF(TYPE_VERSEMENT = 'CREDIT', %1, 0) - "
               "IIF(TYPE_VERSEMENT = 'VERSEMENT', %2, 0)) FROM CREDIT WHERE DATE_CREDIT > ? GROUP BY 1")
               .arg(exact("SOMME_CREDIT"), exact("SOMME_VSERMENT"));
}

// The credits of the last 180 days added up by age bucket (K, R0..R3).
QString recentCreditsSql() {
    QString sql = QStringLiteral("SELECT NUM_CLIENT_AUTO + 0");
    for (int b = 0; b < kBucketCount - 1; ++b)
        sql += QStringLiteral(", SUM(IIF(DATE_CREDIT BETWEEN ? AND ?, %1, 0))").arg(exact("SOMME_CREDIT"));
    return sql +
           QStringLiteral(" FROM CREDIT WHERE DATE_CREDIT BETWEEN ? AND ? AND TYPE_VERSEMENT = 'CREDIT' "
                          "GROUP BY 1");
}

QVariantList recentCreditsParams(const QDate& asOf) {
    QVariantList params;
    int newest = 0;
    for (int end : kBucketEnds) {
        params << asOf.addDays(-end) << asOf.addDays(-newest);
        newest = end + 1;
    }
    params << asOf.addDays(-kBucketEnds.back()) << asOf;
    return params;
}

} // namespace

int bucketOfAge(int days) {
    for (int b = 0; b < kBucketCount - 1; ++b)
        if (days <= kBucketEnds[size_t(b)])
            return b;
    return kBucketCount - 1;
}

QStringList columns() {
    return {QStringLiteral("NUM_CLIENT_AUTO"), QStringLiteral("NUM_CLIENT"), QStringLiteral("NOM_PRENOM"),
            QStringLiteral("TELEPHONE"),       QStringLiteral("SOLDE"),      QStringLiteral("AGE_0_30"),
            QStringLiteral("AGE_31_60"),       QStringLiteral("AGE_61_90"),  QStringLiteral("AGE_91_180"),
            QStringLiteral("AGE_181"),         QStringLiteral("AVANCE")};
}

Aging read(fb::Connection& connection, const QDate& asOf, const fb::Rows* everyTiers) {
    Aging aging;
    aging.rows.columns = columns();
    if (!asOf.isValid())
        return aging;

    // The recent credits are added up on an attachment of their own meanwhile, so that the engine works
    // on both at once. A credit saved between the two reads may be aged before its balance counts it:
    // the ages never exceed the balance (see below), and the next reading has both.
    std::future<fb::Rows> recent = std::async(std::launch::async, [settings = connection.settings(), asOf] {
        fb::Connection own;
        own.open(settings);
        return own.query(recentCreditsSql(), recentCreditsParams(asOf));
    });
    std::unordered_map<int, ClientSums> clients;
    {
        // A cursor reads in a snapshot: a fold of the kept sums committed meanwhile cannot count twice.
        fb::Cursor balances(connection, balancesSql(), {asOf});
        QVector<QVariant> row;
        while (balances.fetch(row))
            clients[row[0].toInt()].balance += scaled(row[1]);
    }
    for (const auto& row : recent.get().values) {
        ClientSums& client = clients[row[0].toInt()];
        for (int b = 0; b < kBucketCount - 1; ++b)
            client.recentCredits[size_t(b)] = scaled(row[b + 1]);
    }

    fb::Rows readTiers;
    if (!everyTiers) {
        readTiers = connection.query(QStringLiteral(
            "SELECT NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, TYPE_TIERS FROM TIERS"));
        everyTiers = &readTiers;
    }
    const int key = everyTiers->columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int code = everyTiers->columnIndex(QStringLiteral("NUM_CLIENT"));
    const int name = everyTiers->columnIndex(QStringLiteral("NOM_PRENOM"));
    const int phone = everyTiers->columnIndex(QStringLiteral("TELEPHONE"));
    const int type = everyTiers->columnIndex(QStringLiteral("TYPE_TIERS"));

    std::vector<std::pair<Amount, QVector<QVariant>>> lines;
    for (const auto& tiers : everyTiers->values) {
        if (tiers[type].toString() != QLatin1String("CLIENT"))
            continue;
        const auto found = clients.find(tiers[key].toInt());
        if (found == clients.end() || !showsABalance(found->second.balance))
            continue;
        const ClientSums& sums = found->second;
        std::array<Amount, kBucketCount> ages{};
        Amount advance = 0;
        if (sums.balance > 0) {
            // What is owed is the latest credits: the newest buckets are filled first.
            Amount left = sums.balance;
            for (int b = 0; b < kBucketCount - 1; ++b) {
                ages[size_t(b)] = std::min(left, std::max<Amount>(sums.recentCredits[size_t(b)], 0));
                left -= ages[size_t(b)];
            }
            ages[kBucketCount - 1] = left;
        } else {
            advance = -sums.balance;
        }
        // Built at its final size: grown by appending, a row of 84,000 would hold room for more values.
        QVector<QVariant> line;
        line.reserve(5 + kBucketCount + 1);
        line << tiers[key] << tiers[code] << tiers[name] << tiers[phone] << asDouble(sums.balance);
        for (int b = 0; b < kBucketCount; ++b) {
            line << asDouble(ages[size_t(b)]);
            aging.bucketTotals[size_t(b)] += asDouble(ages[size_t(b)]);
        }
        line << asDouble(advance);
        aging.balanceTotal += asDouble(sums.balance);
        aging.advanceTotal += asDouble(advance);
        lines.emplace_back(sums.balance, std::move(line));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    aging.rows.values.reserve(lines.size());
    for (auto& [balance, line] : lines)
        aging.rows.values.push_back(std::move(line));
    return aging;
}

} // namespace debt_aging
