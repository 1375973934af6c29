#include "reports/statistics_periods.h"

namespace statistics_periods {

namespace {

// Rows read per piece, relative to one day of entries, measured at shop scale (100,000 tiers,
// 400,000 entries a year): a year of kept sums has ~90,000 rows, a month ~25,000, a day ~1,100.
constexpr int kYearCost = 80;
constexpr int kMonthCost = 22;
constexpr int kDayCost = 1;

struct Plan {
    std::vector<Piece> pieces;
    int cost = 0;

    void add(const Plan& other, int sign) {
        for (Piece p : other.pieces) {
            p.sign *= sign;
            pieces.push_back(p);
        }
        cost += other.cost;
    }
};

QDate monthStart(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}
QDate monthEnd(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}

Plan days(const QDate& a, const QDate& b) {
    Plan plan;
    if (a <= b) {
        plan.pieces.push_back({Piece::Days, a, b, 1});
        plan.cost = int(a.daysTo(b) + 1) * kDayCost;
    }
    return plan;
}

// [a, b] inside the span [first, last] that `whole` reads: the whole span, or what `parts` reads for
// [a, b], or the whole span less what `parts` reads outside [a, b], whichever reads fewer rows.
Plan wholeOrParts(const Plan& whole, const QDate& first, const QDate& last, const QDate& a, const QDate& b,
                  Plan (*parts)(const QDate&, const QDate&)) {
    if (a == first && b == last)
        return whole;
    const Plan direct = parts(a, b);
    Plan complement = whole;
    complement.add(parts(first, a.addDays(-1)), -1); // nothing when [a, b] starts the span
    complement.add(parts(b.addDays(1), last), -1);   // nothing when it ends it
    return complement.cost < direct.cost ? complement : direct;
}

Plan wholeSpan(Piece::Kind kind, const QDate& first, int cost) {
    Plan whole;
    whole.pieces.push_back({kind, first, first, 1});
    whole.cost = cost;
    return whole;
}

// [a, b] inside one month: its days, or the whole month less the days outside.
Plan withinMonth(const QDate& a, const QDate& b) {
    const QDate first = monthStart(a), last = monthEnd(a);
    return wholeOrParts(wholeSpan(Piece::Months, first, kMonthCost), first, last, a, b, days);
}

// [a, b] inside one year, month by month; nothing when b is before a.
Plan monthByMonth(const QDate& a, const QDate& b) {
    Plan plan;
    for (QDate m = monthStart(a); a <= b && m <= b; m = m.addMonths(1))
        plan.add(withinMonth(std::max(a, m), std::min(b, monthEnd(m))), 1);
    return plan;
}

// [a, b] inside one year: its months and days, or the whole year less what lies outside.
Plan withinYear(const QDate& a, const QDate& b) {
    const QDate first(a.year(), 1, 1), last(a.year(), 12, 31);
    return wholeOrParts(wholeSpan(Piece::Year, first, kYearCost), first, last, a, b, monthByMonth);
}

// Neighbouring months (or days) of the same sign become one range: fewer branches in the statement.
std::vector<Piece> merged(const std::vector<Piece>& pieces) {
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
        if (!out.empty()) {
            Piece& last = out.back();
            if (last.kind == p.kind && last.sign == p.sign &&
                ((p.kind == Piece::Months && last.to.addMonths(1) == p.from) ||
                 (p.kind == Piece::Days && last.to.addDays(1) == p.from))) {
                last.to = p.to;
                continue;
            }
        }
        out.push_back(p);
    }
    return out;
}

} // namespace

std::vector<Piece> decompose(const QDate& d1, const QDate& d2) {
    if (!d1.isValid() || !d2.isValid() || d1 > d2)
        return {};
    Plan plan;
    for (int year = d1.year(); year <= d2.year(); ++year)
        plan.add(withinYear(std::max(d1, QDate(year, 1, 1)), std::min(d2, QDate(year, 12, 31))), 1);
    return merged(plan.pieces);
}

} // namespace statistics_periods
