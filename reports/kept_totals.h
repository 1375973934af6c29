#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <optional>

// The totals of the ledger over every entry recorded with a tiers type ("CLIENT" or "FOURNISSEUR",
// the type stored on the entry), read from the running totals the database keeps (CREDIT_TOTALS),
// instead of adding up every entry. Null (nullopt) when the type has no entry, as SUM over no row.
struct KeptTotals {
    std::optional<double> sumC; // sum of SOMME_CREDIT
    std::optional<double> sumV; // sum of SOMME_VSERMENT
    std::optional<double> sumT; // sum of SOMME_CREDIT - SOMME_VSERMENT
};

// Reads them as committed now and folds the type's rows into one. Two workstations reading at the
// same instant may conflict while the rows are folded; the read is then retried. Throws fb::Error.
KeptTotals readKeptTotals(fb::Connection& connection, const QString& tiersType);

// Both types' totals as committed now, added up from their rows without folding them: the read
// writes nothing, so it leaves no old record versions behind and never waits on another
// workstation's fold. `rows` is how many rows were added up (fold them elsewhere when many).
struct CashKeptTotals {
    KeptTotals clients;   // "CLIENT"
    KeptTotals suppliers; // "FOURNISSEUR"
    int rows = 0;
};
CashKeptTotals readCashKeptTotals(fb::Connection& connection);
