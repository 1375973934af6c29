#pragma once

#include <QDate>
#include <vector>

// A period of days cut into pieces the database reads cheaply: whole calendar years and runs of whole
// months from the kept sums (CREDIT_SUMS), the remaining days from the entries themselves. A piece
// may be subtracted: 2 January to 31 December is the year minus 1 January, which reads far fewer rows
// than eleven months and thirty days. The pieces, added with their signs, cover every day of the
// period exactly once and no other day.
namespace statistics_periods {

struct Piece {
    enum Kind { Year, Months, Days };
    Kind kind;
    QDate from; // Year: 1 January; Months: first day of the first month; Days: first day
    QDate to;   // Year: 1 January; Months: first day of the last month; Days: last day
    int sign;   // +1 or -1
};

// Empty when either date is null or d1 is after d2.
std::vector<Piece> decompose(const QDate& d1, const QDate& d2);

} // namespace statistics_periods
