/*
 * Adds up a period's amounts per tiers and spreads them over the balance lists in memory.
 * periodSums turns the signed pieces of statistics_periods::decompose into one UNION ALL
 * statement; read runs it after foldKeptSums, in the same transaction, then looks up each row of
 * tousClient by its key in the result. In between, amounts are whole ten-thousandths, so adding
 * and comparing them is exact, and they become doubles again only when stored in a list.
 * readEntryList is a separate path: it reads the single entries and completes them with the tiers
 * columns already in memory.
 */
#include "reports/statistics_balances.h"

#include "platform/firebird/fb_error.h"
#include "reports/statistics_periods.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace statistics_balances {

namespace {

using statistics_periods::Piece;

// Sums in ten-thousandths, exact as the kept NUMERIC(18, 4) sums; null as SUM over no amount.
using Amount = std::optional<qint64>;

// Null stays apart from zero: 12.5 becomes 125000, a null stays without value. Rounding is needed
// because the product of a double can fall just under the whole number, where truncating would
// lose a unit.
Amount scaled(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return std::llround(v.toDouble() * 10000.0);
}

// A missing amount is neutral, not zero: null plus 125000 is 125000, and the result is null only
// when both are.
Amount plus(const Amount& a, const Amount& b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return *a + *b;
}

QVariant asValue(const Amount& a) {
    return a ? QVariant(double(*a) / 10000.0) : QVariant();
}

// The lists leave out a balance shown as 0.00: rounded half away from zero to the cent, as ROUND.
bool showsABalance(const Amount& t) {
    // 50 is 0.0050, the smallest amount that rounds to 0.01; 49 (0.0049) would show as 0.00. The
    // absolute value treats negative balances alike, and a null balance is left out.
    return t && std::llabs(*t) >= 50;
}

// Filled by position from SUM_C, SUM_V and SUM_T, here and in the braces of read, so the order of
// the members matters.
struct Sums {
    Amount c, v, t;
};
// Per tiers: [0] other types, [1] "CLIENT", [2] "FOURNISSEUR".
using TiersSums = std::array<Sums, 3>;

// A negative sign negates the counts as well as the sums, so that a subtracted piece also takes
// away its entries from the count. The condition's question marks stay for the caller to bind.
QString keptBranch(const char* condition, int sign) {
    const QString s = sign < 0 ? QStringLiteral("-") : QString();
    return QStringLiteral("SELECT NUM_CLIENT_AUTO AS K, TYPE_TIERS AS TT, %1SUM_C AS SC, %1N_C AS NC, "
                          "%1SUM_V AS SV, %1N_V AS NV, %1SUM_T AS ST, %1N_T AS NT FROM CREDIT_SUMS WHERE %2")
        .arg(s, QLatin1String(condition));
}

// The days are read from the entries, each amount made exact as the kept sums make it.
QString daysBranch(int sign) {
    // The columns must keep the order of keptBranch, since UNION ALL matches them by position. An
    // entry with a null amount gives 0 to the sum and 0 to the count, so it cannot turn a null
    // total into 0.
    const QString s = sign < 0 ? QStringLiteral("-") : QString();
    return QStringLiteral("SELECT NUM_CLIENT_AUTO AS K, TYPE_TIERS AS TT, "
                          "%1CAST(COALESCE(SOMME_CREDIT, 0) AS NUMERIC(18, 4)) AS SC, "
                          "%1IIF(SOMME_CREDIT IS NULL, 0, 1) AS NC, "
                          "%1CAST(COALESCE(SOMME_VSERMENT, 0) AS NUMERIC(18, 4)) AS SV, "
                          "%1IIF(SOMME_VSERMENT IS NULL, 0, 1) AS NV, "
                          "%1CAST(COALESCE(SOMME_CREDIT - SOMME_VSERMENT, 0) AS NUMERIC(18, 4)) AS ST, "
                          "%1IIF(SOMME_CREDIT - SOMME_VSERMENT IS NULL, 0, 1) AS NT "
                          "FROM CREDIT WHERE DATE_CREDIT BETWEEN ? AND ?")
        .arg(s);
}

// Only these two column names can reach the SQL text; any kind other than "CREDIT" gets the
// payment column.
QString amountColumn(const QString& kind) {
    return kind == QLatin1String("CREDIT") ? QStringLiteral("SOMME_CREDIT")
                                           : QStringLiteral("SOMME_VSERMENT");
}

bool isConflict(const fb::Error& e) {
    return e.text().contains(QStringLiteral("conflict"), Qt::CaseInsensitive) ||
           e.text().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive);
}

} // namespace

SumsStatement periodSums(const QDate& d1, const QDate& d2) {
    QStringList branches;
    QVariantList params;
    // Branches and parameters are appended together, because binding is by position. For 2 January
    // to 31 December the year is added and the day 1 January subtracted: two branches, with 1
    // January bound three times.
    for (const Piece& p : statistics_periods::decompose(d1, d2)) {
        switch (p.kind) {
        case Piece::Year:
            // SPAN_MONTHS tells a year's row from that of its January, as both start on the same
            // day.
            branches << keptBranch("SPAN_MONTHS = 12 AND PERIOD_START = ?", p.sign);
            params << p.from;
            break;
        case Piece::Months:
            branches << keptBranch("SPAN_MONTHS = 1 AND PERIOD_START BETWEEN ? AND ?", p.sign);
            params << p.from << p.to;
            break;
        case Piece::Days:
            branches << daysBranch(p.sign);
            params << p.from << p.to;
            break;
        }
    }
    // Joining no branches would leave an empty FROM (), which is not valid SQL.
    if (branches.isEmpty()) // no period: a statement that reads nothing
        return {
            QStringLiteral("SELECT 0 AS K, 0 AS KIND, CAST(NULL AS DOUBLE PRECISION) AS SUM_C, "
                           "CAST(NULL AS DOUBLE PRECISION) AS SUM_V, CAST(NULL AS DOUBLE PRECISION) AS SUM_T "
                           "FROM RDB$DATABASE WHERE 1 = 0"),
            {}};
    // The counts decide between null and a sum, since amounts can cancel out to zero while entries
    // exist. A tiers whose only entry of the year is on 1 January counts 1 - 1 = 0 once that day
    // is subtracted, and HAVING drops its group.
    const QString sql =
        QStringLiteral("SELECT K, KIND, IIF(SUM(NC) <> 0, SUM(SC), NULL) AS SUM_C, "
                       "IIF(SUM(NV) <> 0, SUM(SV), NULL) AS SUM_V, IIF(SUM(NT) <> 0, SUM(ST), NULL) AS SUM_T "
                       "FROM (SELECT K, IIF(TT = 'CLIENT', 1, IIF(TT = 'FOURNISSEUR', 2, 0)) AS KIND, "
                       "SC, NC, SV, NV, ST, NT FROM (") +
        branches.join(QStringLiteral(" UNION ALL ")) +
        QStringLiteral(")) GROUP BY K, KIND HAVING SUM(NC) <> 0 OR SUM(NV) <> 0 OR SUM(NT) <> 0");
    return {sql, params};
}

bool foldKeptSums(fb::Connection& connection) {
    try {
        connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_SUMS_FOLD"));
        return true;
    } catch (const fb::Error& e) {
        // Only a conflict is turned into false; any other error goes on to the caller.
        if (!isConflict(e))
            throw;
        return false;
    }
}

BalanceLists read(fb::Connection& connection, const fb::Rows& tousClient, const QDate& d1, const QDate& d2,
                  const QDate& today) {
    const QStringList columns{QStringLiteral("NUM_CLIENT_AUTO"), QStringLiteral("NUM_CLIENT"),
                              QStringLiteral("NOM_PRENOM"),      QStringLiteral("SUM_C"),
                              QStringLiteral("SUM_V"),           QStringLiteral("SUM_T")};
    BalanceLists lists;
    lists.clientCredit.columns = lists.clientDelai.columns = lists.fournisseurCredit.columns = columns;
    if (tousClient.values.empty())
        return lists; // no entry in the period (or no period): nothing to add up

    std::unordered_map<int, TiersSums> sums;
    {
        // Our folding holds its rows until the sums are read, so no other workstation's folding of
        // them can be seen half done.
        fb::Transaction transaction(connection);
        // The result is not needed: after a conflict the sums are still read, in the same
        // transaction.
        foldKeptSums(connection);
        const SumsStatement statement = periodSums(d1, d2);
        const fb::Rows rows = connection.query(statement.sql, statement.params);
        // The rows are already in memory, so the transaction ends before they are worked on.
        transaction.commit();
        sums.reserve(rows.values.size());
        for (const auto& row : rows.values) {
            const int kind = row[1].toInt();
            // KIND is used directly as an index, so the statement must give only 0, 1 or 2. GROUP
            // BY gives each tiers and kind once, which is why this assigns instead of adding.
            sums[row[0].toInt()][size_t(kind)] = {scaled(row[2]), scaled(row[3]), scaled(row[4])};
        }
    }

    // These four columns must exist in tousClient: the indexes are used below without a test for
    // -1.
    const int key = tousClient.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int code = tousClient.columnIndex(QStringLiteral("NUM_CLIENT"));
    const int name = tousClient.columnIndex(QStringLiteral("NOM_PRENOM"));
    const int due = tousClient.columnIndex(QStringLiteral("DATE_LIMITE_REGLEMENT"));
    auto add = [&](fb::Rows& list, const QVector<QVariant>& tiers, const Sums& s) {
        if (showsABalance(s.t))
            list.values.push_back(
                {tiers[key], tiers[code], tiers[name], asValue(s.c), asValue(s.v), asValue(s.t)});
    };
    Amount creditSum, paymentSum;
    // Going through tousClient, not the unordered map, gives the lists its order. The totals are
    // taken before any balance is tested, so a tiers whose credits and payments cancel out still
    // counts in them.
    for (const auto& tiers : tousClient.values) {
        const auto found = sums.find(tiers[key].toInt());
        if (found == sums.end())
            continue;
        const TiersSums& s = found->second;
        for (const Sums& kind : s) {
            creditSum = plus(creditSum, kind.c);
            paymentSum = plus(paymentSum, kind.v);
        }
        add(lists.clientCredit, tiers, s[1]);
        add(lists.fournisseurCredit, tiers, s[2]);
        const QDate dueDate = tiers[due].toDate();
        // A tiers due today is not late yet, and one without a due date never is. The late balance
        // joins the three kinds: null, 100.00 and -40.00 give 60.00.
        if (dueDate.isValid() && dueDate < today)
            add(lists.clientDelai, tiers,
                {plus(plus(s[0].c, s[1].c), s[2].c), plus(plus(s[0].v, s[1].v), s[2].v),
                 plus(plus(s[0].t, s[1].t), s[2].t)});
    }
    // With no amount at all the null becomes 0.0 here.
    lists.creditSum = asValue(creditSum).toDouble();
    lists.paymentSum = asValue(paymentSum).toDouble();
    return lists;
}

// The "+ 0" keeps Firebird from walking the index of NUM_CREDIT_AUTO for the order, leaving it to
// find the period by date and sort the result.
QString periodEntriesSql(const QString& kind) {
    // The kind's amount column is one of two constants of the program, never typed text.
    return QStringLiteral(
               "SELECT C.NUM_CLIENT_AUTO, C.TIME_CREDIT, C.%1, C.DATE_CREDIT FROM CREDIT C "
               "WHERE C.DATE_CREDIT BETWEEN ? AND ? AND C.TYPE_VERSEMENT = ? ORDER BY C.NUM_CREDIT_AUTO + 0")
        .arg(amountColumn(kind));
}

fb::Rows readEntryList(fb::Connection& connection, const fb::Rows& tousClient, const QDate& d1,
                       const QDate& d2, const QString& kind) {
    const QString amount = amountColumn(kind);
    const QStringList tiersColumns{QStringLiteral("NUM_CLIENT_AUTO"),
                                   QStringLiteral("NUM_CLIENT"),
                                   QStringLiteral("NOM_PRENOM"),
                                   QStringLiteral("TELEPHONE"),
                                   QStringLiteral("DATE_LIMITE_REGLEMENT"),
                                   QStringLiteral("TYPE_TIERS")};
    fb::Rows list;
    list.columns = tiersColumns;
    list.columns << QStringLiteral("TIME_CREDIT") << amount << QStringLiteral("DATE_CREDIT");
    // Without a full period the list still has its columns, only no rows.
    if (!d1.isValid() || !d2.isValid())
        return list;
    const fb::Rows entries = connection.query(periodEntriesSql(kind), {d1, d2, kind});

    // The tiers columns of each key, as tous_client holds them (values are shared, not copied).
    std::vector<int> from;
    for (const QString& c : tiersColumns)
        from.push_back(tousClient.columnIndex(c));
    std::unordered_map<int, QVector<QVariant>> tiers;
    tiers.reserve(tousClient.values.size());
    // If tousClient lacks one of the columns, the map stays empty and each tiers is read from
    // TIERS when first met.
    const bool complete = std::find(from.begin(), from.end(), -1) == from.end();
    if (complete)
        for (const auto& row : tousClient.values) {
            QVector<QVariant> values;
            values.reserve(int(from.size()));
            for (int i : from)
                values << row[i];
            tiers.emplace(row[from[0]].toInt(), std::move(values));
        }

    list.values.reserve(entries.values.size());
    for (const auto& entry : entries.values) {
        const int key = entry[0].toInt();
        auto found = tiers.find(key);
        if (found == tiers.end()) {
            // A tiers made after the first list was read; a key without a tiers lists nothing.
            const fb::Rows one =
                connection.query(QStringLiteral("SELECT ") + tiersColumns.join(QStringLiteral(", ")) +
                                     QStringLiteral(" FROM TIERS WHERE NUM_CLIENT_AUTO = ?"),
                                 {key});
            // An empty result is stored too, so a key without a tiers is queried once, however
            // many entries carry it.
            found = tiers.emplace(key, one.values.empty() ? QVector<QVariant>() : one.values.front()).first;
        }
        if (found->second.isEmpty())
            continue;
        // Built at its final size: copying the tiers columns and appending would copy them twice.
        const QVector<QVariant>& t = found->second;
        QVector<QVariant> row;
        row.reserve(t.size() + 3);
        row.append(t);
        // Same order as the three columns added after the tiers columns above.
        row << entry[1] << entry[2] << entry[3];
        list.values.push_back(std::move(row));
    }
    return list;
}

} // namespace statistics_balances
