#include "ledger/account_view.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "platform/dataset.h"
#include "platform/firebird/fb_error.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <limits>
#include <vector>

namespace account_view {

QString entriesSql(const QString& kind, int first) {
    const bool credit = kind == entry_kind::kCredit;
    const QString library =
        credit ? QStringLiteral("BIB_OBSERVATION_CREDIT") : QStringLiteral("BIB_OBSERVATION_VERSEMENT");
    const QString key =
        credit ? QStringLiteral("CLE_OBSERVATION_CREDIT") : QStringLiteral("CLE_OBSERVATION_VERSEMENT");
    const QString suffix = credit ? QStringLiteral("CREDIT") : QStringLiteral("VERSEMENT");
    // The kind is one of two constants of the program, never typed text.
    // The labels come by a join on the library's key (at most one row): the same rows as a sub-select
    // per label, without two look-ups per entry.
    return QStringLiteral(
               "SELECT %4C.NUM_CREDIT_AUTO, C.NUM_CLIENT_AUTO, C.SOMME_CREDIT, C.DATE_CREDIT, "
               "C.OBSERVATION_CREDIT, C.CODE_USER_AUTO, C.NOM_USER, C.TIME_CREDIT, C.SOMME_VSERMENT, "
               "C.TYPE_VERSEMENT, C.TYPE_TIERS, C.VALIDER_TIERS, C.TYPE_PIECE, C.NUM_PIECE, "
               "C.CLE_OBSERVATION_CREDIT, C.REMARQUE, B.OBSERVATION1_%3, B.OBSERVATION2_%3 "
               "FROM CREDIT C LEFT JOIN %1 B ON B.%2 = C.%2 "
               "WHERE C.NUM_CLIENT_AUTO = ? AND C.TYPE_VERSEMENT = '%3' ORDER BY C.DATE_CREDIT")
        .arg(library, key, suffix, first > 0 ? QStringLiteral("FIRST %1 ").arg(first) : QString());
}

void orderByDateThenLatestTime(fb::Rows& rows) {
    const int date = rows.columnIndex(QStringLiteral("DATE_CREDIT"));
    const int time = rows.columnIndex(QStringLiteral("TIME_CREDIT"));
    // As the database orders: dates ascending with no date first, then times descending with no
    // time last. Each row's key is read once; the sort then compares two integers.
    constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();
    constexpr int kNoTime = -1;
    struct Key {
        qint64 day;
        int msecs;
        size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.values.size());
    for (size_t r = 0; r < rows.values.size(); ++r) {
        const QVariant& d = rows.values[r][date];
        const QVariant& t = rows.values[r][time];
        keys.push_back({d.isNull() ? kNoDate : d.toDate().toJulianDay(),
                        t.isNull() ? kNoTime : t.toTime().msecsSinceStartOfDay(), r});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.day != b.day)
            return a.day < b.day;
        return a.msecs > b.msecs;
    });
    std::vector<QVector<QVariant>> sorted;
    sorted.reserve(keys.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(rows.values[k.row]));
    rows.values = std::move(sorted);
}

std::unique_ptr<Dataset> makeEntryList(DataModule1& dm, const QString& kind) {
    const QString name =
        kind == entry_kind::kCredit ? QStringLiteral("CREDIT_SEL11") : QStringLiteral("VERSSEMENT_SEL");
    auto list = std::make_unique<Dataset>(dm.connection(), name, entriesSql(kind));
    // Ordering the rows of one date here costs less than the engine's sort of whole records.
    list->setRowOrder(orderByDateThenLatestTime);
    // The first step of a selection by a statement of its own: through a server, the cursor's first
    // fetch alone took 6 ms for a busy tiers (a whole batch read and sent), its first rows 0.7 ms.
    list->setFirstRowsSql(entriesSql(kind, 2 * kFirstRows));
    list->setParams({0});
    return list;
}

void readEntries(Dataset& list, int tiers, Current current, std::optional<int> currentKey) {
    list.setParams({tiers});
    list.refresh();
    if (currentKey && list.locate(QStringLiteral("NUM_CREDIT_AUTO"), *currentKey))
        return;
    if (current == Current::Last)
        list.last();
}

void showEntries(Dataset& list, int tiers) {
    list.setParams({tiers});
    list.refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
}

namespace {
const QString& keptTotalsSql() {
    static const QString sql =
        QStringLiteral("SELECT TYPE_VERSEMENT, SUM(N_ROWS), SUM(SUM_C), SUM(SUM_V), COUNT(*) "
                       "FROM CREDIT_TIERS_SUMS WHERE NUM_CLIENT_AUTO = ? GROUP BY TYPE_VERSEMENT");
    return sql;
}

void addKeptRow(KeptTotals& totals, const QVector<QVariant>& row) {
    totals.keptRows += row[4].toInt();
    if (row[0].toString() == entry_kind::kCredit) {
        totals.credits = row[1].toLongLong();
        totals.creditSum = row[2].toDouble();
    } else if (row[0].toString() == entry_kind::kPayment) {
        totals.payments = row[1].toLongLong();
        totals.paymentSum = row[3].toDouble();
    }
}
} // namespace

KeptTotals readKeptTotals(fb::Connection& connection, int tiers) {
    // Read in a snapshot: a fold committed by another workstation while the rows are added up cannot
    // make a row count twice.
    fb::Cursor sums(connection, keptTotalsSql(), {tiers});
    KeptTotals totals;
    QVector<QVariant> row;
    while (sums.fetch(row))
        addKeptRow(totals, row);
    return totals;
}

KeptTotals readKeptTotals(fb::Cursor& snapshot, int tiers) {
    KeptTotals totals;
    for (const QVector<QVariant>& row : snapshot.query(keptTotalsSql(), {tiers}).values)
        addKeptRow(totals, row);
    return totals;
}

void foldKeptTotals(fb::Connection& connection, int tiers) {
    connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_TIERS_SUMS_FOLD(?)"), {tiers});
}

bool foldKeptTotalsIfMany(fb::Connection& connection, int tiers, int keptRows) {
    if (keptRows <= kFoldAbove)
        return true;
    try {
        foldKeptTotals(connection, tiers);
        return true;
    } catch (const fb::Error& e) {
        qWarning("Kept sums of tiers %d not folded: %s", tiers, qPrintable(e.text()));
        return false;
    }
}

bool foldKeptTotalsIfMany(fb::Connection& connection, int tiers) {
    int keptRows = 0;
    try {
        keptRows = readKeptTotals(connection, tiers).keptRows;
    } catch (const fb::Error& e) {
        qWarning("Kept sums of tiers %d not read: %s", tiers, qPrintable(e.text()));
        return false;
    }
    return foldKeptTotalsIfMany(connection, tiers, keptRows);
}

double columnSum(const Dataset& list, const QString& column) {
    const int c = list.columnIndex(column);
    if (c < 0)
        return 0.0;
    double sum = 0.0;
    for (int r = 0; r < list.rowCount(); ++r)
        sum += list.value(r, c).toDouble();
    return sum;
}

double balance(const Dataset& credits, const Dataset& payments, const std::optional<KeptTotals>& kept) {
    const auto sum = [&](const Dataset& list, const QString& column, double keptSum) {
        return list.isLoading() && kept ? keptSum : columnSum(list, column);
    };
    return sum(credits, QStringLiteral("SOMME_CREDIT"), kept ? kept->creditSum : 0.0) -
           sum(payments, QStringLiteral("SOMME_VSERMENT"), kept ? kept->paymentSum : 0.0);
}

} // namespace account_view
