#pragma once

#include <QDate>
#include <QString>

// What the main window points out beside the selected tiers's balance: a balance past the tiers's
// credit limit ("Max crédit"), and a due date in force that has passed while something is still owed.
struct BalanceAlert {
    bool pastLimit = false;
    bool pastDueDate = false;

    bool any() const { return pastLimit || pastDueDate; }
};

// `dueDateSwitch` is CHOIX_DATE_LIMITE ("1" when the due date is in force). A limit of 0 or none is no
// limit; a due date of today is not past.
BalanceAlert balanceAlert(double balance, double limit, const QString& dueDateSwitch, const QDate& dueDate,
                          const QDate& today = QDate::currentDate());

// The short texts shown beside the balance, in French (translated by the window's catalogue).
namespace balance_alert_text {
inline const QString kPastLimit = QStringLiteral("Max crédit dépassé");
inline const QString kPastDueDate = QStringLiteral("Délai dépassé");
// A client reminded: the date of its last reminder in place of %1.
inline const QString kReminded = QStringLiteral("Relancé le %1");
} // namespace balance_alert_text
