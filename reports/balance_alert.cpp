/*
 * Decides two warnings from a balance, comparing amounts as whole cents so that floating-point
 * noise cannot raise one.
 */
#include "reports/balance_alert.h"

#include <cmath>

namespace {
qint64 cents(double amount) {
    return std::llround(amount * 100.0);
}
const QDate kZeroDate(1899, 12, 30); // the date an empty due date was once stored as
} // namespace

BalanceAlert balanceAlert(double balance, double limit, const QString& dueDateSwitch, const QDate& dueDate,
                          const QDate& today) {
    BalanceAlert alert;
    // 1000.004 against a limit of 1000 compares 100000 with 100000: no warning.
    alert.pastLimit = cents(limit) > 0 && cents(balance) > cents(limit);
    alert.pastDueDate = dueDateSwitch == QLatin1String("1") && dueDate.isValid() && dueDate != kZeroDate &&
                        dueDate < today && cents(balance) > 0;
    return alert;
}
