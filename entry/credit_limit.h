#pragma once

#include <QString>

class DataModule1;
class Localizer;

// A credit that would take its tiers past its credit limit ("Max crédit", SOLDE_MAX) is pointed out
// while it is typed and confirmed before it is saved. Payments never are. A limit of 0 or none means
// the tiers has no limit.
namespace credit_limit {

// The tiers's balance (credits less payments, every entry) and limit, read when a credit window opens.
struct Standing {
    double balance = 0.0;
    double limit = 0.0;
};
// Read in one snapshot, from the sums the database keeps per tiers. Throws fb::Error.
Standing read(DataModule1& dm, int tiers);

struct Check {
    double balanceAfter = 0.0;
    double limit = 0.0;
    bool passed = false; // the balance after the credit is above the limit, to the cent
};
// `replaced` is the amount the credit had before a correction (0 for a new credit): a corrected credit
// counts once, with its new amount.
Check check(const Standing& standing, double amount, double replaced = 0.0);

// "Solde après ce crédit : … — Max crédit : …" and the question asked before saving past the limit,
// in French; the windows translate them through their catalogue.
QString lineText();
QString questionText();
// The line with its two amounts, in the culture of `localizer`.
QString line(const QString& translatedLine, const Check& check, const Localizer& localizer);

} // namespace credit_limit
