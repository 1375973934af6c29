#include "users/history.h"

#include "data/data_module.h"
#include "platform/dataset.h"

#include <algorithm>
#include <limits>
#include <vector>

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
    // Each row's day and key read once: a step of 1,000 rows is sorted without converting values.
    struct Key {
        qint64 day;
        qint64 key;
        size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.values.size());
    for (size_t r = 0; r < rows.values.size(); ++r) {
        const QDate d = rows.values[r][date].toDate();
        keys.push_back({d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(),
                        rows.values[r][key].toLongLong(), r});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.day != b.day)
            return a.day > b.day;
        return a.key < b.key;
    });
    std::vector<QVector<QVariant>> sorted;
    sorted.reserve(keys.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(rows.values[k.row]));
    rows.values = std::move(sorted);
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
