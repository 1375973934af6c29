#include "reports/statistics_lists.h"

#include "platform/firebird/fb_error.h"
#include "reports/statistics_balances.h"
#include "reports/statistics_queries.h"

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

Lists::Lists(fb::Connection& connection) : connection_(connection) {
    for (const QString& name :
         {kTousClient, kClientCredit, kClientDelai, kFournisseurCredit, kListeCredit, kListeVersement}) {
        lists_.push_back(std::make_unique<Dataset>(connection, name, QString()));
        order_.push_back(lists_.back().get());
    }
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

    // A year's entries are some 400,000 rows: the first show at once, the rest come while idle.
    // By date, the engine gives them without sorting the period first.
    const sq::Statement entries[] = {sq::listeCredit(d1, d2, sq::EntryOrder::ByDate),
                                     sq::listeVersement(d1, d2, sq::EntryOrder::ByDate)};
    for (int i = 0; i < 2; ++i) {
        Dataset& list = *order_[size_t(4 + i)];
        list.setStatement(entries[i].sql, entries[i].params);
        list.refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
    }
}

std::optional<double> Lists::keptSum(const QString& name) const {
    if (name == kListeCredit)
        return creditSum_;
    if (name == kListeVersement)
        return paymentSum_;
    return std::nullopt;
}

} // namespace statistics_lists
