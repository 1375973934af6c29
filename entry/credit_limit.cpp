/*
 * Reads a tiers's balance and limit, works out what a credit would make of them, and builds the
 * French texts shown about it. read and check are separate, so one Standing can serve many amounts
 * without another query.
 */
#include "entry/credit_limit.h"

#include "data/data_module.h"
#include "platform/localizer.h"

#include <cmath>

namespace credit_limit {

namespace {
// Whole cents keep binary remainders out of the comparison: 0.1 + 0.2 and 0.3 both become 30.
qint64 cents(double amount) {
    return std::llround(amount * 100.0);
}
} // namespace

Standing read(DataModule1& dm, int tiers) {
    // A cursor reads in a snapshot: a fold of the kept sums committed meanwhile cannot count twice.
    fb::Cursor row(
        dm.connection(),
        QStringLiteral("SELECT T.SOLDE_MAX, (SELECT SUM(IIF(S.TYPE_VERSEMENT = 'CREDIT', S.SUM_C, 0) - "
                       "IIF(S.TYPE_VERSEMENT = 'VERSEMENT', S.SUM_V, 0)) FROM CREDIT_TIERS_SUMS S "
                       "WHERE S.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO) "
                       "FROM TIERS T WHERE T.NUM_CLIENT_AUTO = ?"),
        {tiers});
    QVector<QVariant> values;
    Standing standing;
    // An unknown tiers leaves both values at 0, and a tiers without sums has a NULL balance that
    // reads as 0.
    if (row.fetch(values)) {
        standing.limit = values[0].toDouble();
        standing.balance = values[1].toDouble();
    }
    return standing;
}

Check check(const Standing& standing, double amount, double replaced) {
    Check c;
    // With balance 450 and limit 500, a new credit of 60 gives 510 and passes the limit;
    // correcting a credit of 60 to 50 gives 440.
    c.balanceAfter = standing.balance - replaced + amount;
    c.limit = standing.limit;
    c.passed = cents(c.limit) > 0 && cents(c.balanceAfter) > cents(c.limit);
    return c;
}

QString lineText() {
    return QStringLiteral("Solde après ce crédit : %1 — Max crédit : %2");
}

QString questionText() {
    return QStringLiteral("Ce crédit dépasse le Max crédit du client. Enregistrer quand même ?");
}

// A translation may swap %1 and %2 but must keep both.
QString line(const QString& translatedLine, const Check& check, const Localizer& localizer) {
    return translatedLine.arg(localizer.amount(check.balanceAfter), localizer.amount(check.limit));
}

} // namespace credit_limit
