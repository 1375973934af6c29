#pragma once
// The periods the statistics cases filter, and the statements "Filtrage" runs for one of them, shared
// by the cases of the statements (statistics_bench.cpp) and of the window (statistics_window_bench.cpp).
#include "platform/firebird/fb_connection.h"
#include "reports/statistics_balances.h"
#include "reports/statistics_queries.h"

#include <QDate>

namespace bench {

struct Period {
    const char* name;
    QDate from, to;
};

// The last `days` days, today included (the books end today).
inline Period lastDays(const char* name, int days) {
    const QDate today = QDate::currentDate();
    return {name, today.addDays(-(days - 1)), today};
}

// Twelve whole months without a whole calendar year: the slowest year for the kept sums.
inline Period julyToJune() {
    const QDate today = QDate::currentDate();
    return {"JulyToJune", QDate(today.year() - 1, 7, 1), QDate(today.year(), 6, 30)};
}

// The statements of "Filtrage" alone: tous_client, the kept sums folded, the period's sums.
class FiltrageStatements {
public:
    explicit FiltrageStatements(const Period& period)
        : tous_(statistics_queries::tousClient(period.from, period.to)),
          sums_(statistics_balances::periodSums(period.from, period.to)) {}

    // Runs them; the rows they returned.
    double run(fb::Connection& connection) const {
        double rows = double(statistics_queries::run(connection, tous_).values.size());
        statistics_balances::foldKeptSums(connection);
        rows += double(connection.query(sums_.sql, sums_.params).values.size());
        return rows;
    }

private:
    statistics_queries::Statement tous_;
    statistics_balances::SumsStatement sums_;
};

} // namespace bench
