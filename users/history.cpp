#include "users/history.h"

#include "data/data_module.h"
#include "platform/dataset.h"

#include <algorithm>

namespace history {

namespace {
const QString kDate = QStringLiteral("DATE_ACTION");
const QString kKey = QStringLiteral("CODE_ACTION_AUTO");
} // namespace

QString periodSql() {
    // Left to itself the optimizer filters through the ascending index and sorts the whole period
    // before the first row; the plan walks the descending index within the period instead.
    return QStringLiteral("SELECT * FROM ACTION_UTILISATEUR_SEL WHERE (DATE_ACTION BETWEEN ? AND ?) "
                          "PLAN (ACTION_UTILISATEUR_SEL ACTION_UTILISATEUR ORDER IX_ACTION_DATE_DESC) "
                          "ORDER BY DATE_ACTION DESC");
}

void orderLatestDayFirst(fb::Rows& rows) {
    const int date = rows.columnIndex(kDate);
    const int key = rows.columnIndex(kKey);
    if (date < 0 || key < 0)
        return;
    std::stable_sort(rows.values.begin(), rows.values.end(), [date, key](const auto& a, const auto& b) {
        const QDate da = a[date].toDate();
        const QDate db = b[date].toDate();
        if (da != db)
            return da > db;
        return a[key].toLongLong() < b[key].toLongLong();
    });
}

std::unique_ptr<Dataset> makeList(DataModule1& dm) {
    auto list =
        std::make_unique<Dataset>(dm.connection(), QStringLiteral("ACTION_UTILISATEUR_SEL"), periodSql());
    list->setRowOrder(orderLatestDayFirst);
    return list;
}

void showPeriod(Dataset& list, const QDate& from, const QDate& to) {
    list.close();
    list.setStatement(periodSql(), {from, to});
    list.refreshInSteps(kFirstRows, kDate);
}

PeriodCheck checkPeriod(const std::optional<QDate>& from, const std::optional<QDate>& to) {
    if (!from)
        return PeriodCheck::NoStart;
    if (!to)
        return PeriodCheck::NoEnd;
    if (*from > *to)
        return PeriodCheck::Reversed;
    return PeriodCheck::Ok;
}

} // namespace history
