#include "reports/statistics_lists.h"

#include "platform/firebird/fb_error.h"
#include "reports/statistics_balances.h"
#include "reports/statistics_queries.h"

#include <algorithm>

namespace statistics_lists {

namespace sq = statistics_queries;

PeriodFault checkPeriod(const std::optional<QDate>& start, const std::optional<QDate>& end) {
    if (!start)
        return PeriodFault::NoStart;
    if (!end)
        return PeriodFault::NoEnd;
    if (*start > *end)
        return PeriodFault::Reversed;
    return PeriodFault::None;
}

QString message(PeriodFault fault) {
    switch (fault) {
    case PeriodFault::NoStart:
        return QStringLiteral("أدخل تاريخ البداية");
    case PeriodFault::NoEnd:
        return QStringLiteral("أدخل تاريخ النهاية");
    case PeriodFault::Reversed:
        return QStringLiteral("التاريخ خاطئ إعكس التاريخ");
    case PeriodFault::None:
        break;
    }
    return {};
}

namespace {

// The values of an entry list's tiers columns (name, phone, type) held once, in the row of tous_client
// of the same tiers: a tiers of many entries of the period otherwise holds its name once per entry.
// A value read since then (a tiers renamed meanwhile) stays as read.
void shareTiersValues(fb::Rows& entries, const fb::Rows& tous) {
    const int key = entries.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int tousKey = tous.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    if (key < 0 || tousKey < 0)
        return;
    std::vector<std::pair<int, int>> shared; // entry column, tous_client column
    for (int c = 0; c < entries.columns.size(); ++c)
        if (const int t = tous.columnIndex(entries.columns[c]); t >= 0 && c != key)
            shared.emplace_back(c, t);
    // tous_client is in the order of its key.
    const auto byKey = [tousKey](const QVector<QVariant>& row, int k) { return row[tousKey].toInt() < k; };
    for (QVector<QVariant>& row : entries.values) {
        const int k = std::as_const(row)[key].toInt();
        const auto tiers = std::lower_bound(tous.values.begin(), tous.values.end(), k, byKey);
        if (tiers == tous.values.end() || (*tiers)[tousKey].toInt() != k)
            continue;
        for (const auto& [c, t] : shared)
            if (std::as_const(row)[c] == (*tiers)[t])
                row[c] = (*tiers)[t];
    }
}

} // namespace

Lists::Lists(fb::Connection& connection) : connection_(connection) {
    for (const QString& name :
         {kTousClient, kClientCredit, kClientDelai, kFournisseurCredit, kListeCredit, kListeVersement}) {
        lists_.push_back(std::make_unique<Dataset>(connection, name, QString()));
        order_.push_back(lists_.back().get());
    }
    for (const QString& name : {kListeCredit, kListeVersement})
        list(name).setRowsRead([this](fb::Rows& rows) { shareTiersValues(rows, list(kTousClient).rows()); });
}

Lists::~Lists() = default;

Dataset& Lists::list(const QString& name) const {
    for (Dataset* d : order_)
        if (d->name() == name)
            return *d;
    throw fb::Error(QStringLiteral("No statistics list named %1").arg(name));
}

void Lists::showNoPeriod() {
    d1_ = d2_ = QDate();
    entriesPending_ = false;
    creditSum_ = paymentSum_ = std::nullopt;
    // Opened on a null period, each gives no rows but its columns.
    const std::pair<Dataset*, sq::Statement> opened[] = {{order_[0], sq::tousClient({}, {})},
                                                         {order_[1], sq::clientCredit({}, {})},
                                                         {order_[2], sq::clientDelai({}, {}, {})}};
    for (const auto& [list, statement] : opened) {
        list->close();
        list->setStatement(statement.sql, statement.params);
        list->open();
    }
    for (size_t i = 3; i < order_.size(); ++i)
        order_[i]->close();
}

void Lists::filter(const QDate& d1, const QDate& d2, const QDate& today, const fb::Rows* everyTiers) {
    for (Dataset* list : order_)
        list->close();
    entriesPending_ = false;
    d1_ = d1;
    d2_ = d2;
    creditSum_ = paymentSum_ = std::nullopt;

    const fb::Rows tous = everyTiers ? sq::tousClientFrom(connection_, *everyTiers, d1, d2)
                                     : sq::run(connection_, sq::tousClient(d1, d2));
    order_[0]->setRows(tous);
    statistics_balances::BalanceLists balances = statistics_balances::read(connection_, tous, d1, d2, today);
    order_[1]->setRows(std::move(balances.clientCredit));
    order_[2]->setRows(std::move(balances.clientDelai));
    order_[3]->setRows(std::move(balances.fournisseurCredit));
    creditSum_ = balances.creditSum;
    paymentSum_ = balances.paymentSum;

    // By date, the engine gives a period's entries without sorting them first.
    const sq::Statement entries[] = {
        sq::listeCredit(d1, d2, sq::EntryOrder::ByDate, sq::EntryColumns::Shown),
        sq::listeVersement(d1, d2, sq::EntryOrder::ByDate, sq::EntryColumns::Shown)};
    for (int i = 0; i < 2; ++i)
        order_[size_t(4 + i)]->setStatement(entries[i].sql, entries[i].params);
    entriesPending_ = true;
}

void Lists::readEntryLists() {
    if (!entriesPending_)
        return;
    // The first rows show at once, the rest come while idle. A failed read is tried again next time.
    for (const QString& name : {kListeCredit, kListeVersement})
        list(name).refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
    entriesPending_ = false;
}

std::optional<double> Lists::keptSum(const QString& name) const {
    if (name == kListeCredit)
        return creditSum_;
    if (name == kListeVersement)
        return paymentSum_;
    return std::nullopt;
}

} // namespace statistics_lists
