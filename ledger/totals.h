#pragma once

class DataModule1;

// The totals shown while the pointer rests on "Caisse": the balance of every entry recorded for a
// client and of every entry recorded for a supplier, by the entry's own tiers type.
struct CashTotals {
    double suppliers = 0.0;
    double clients = 0.0;
    // "La différence" is the sum of the two totals.
    double difference() const { return clients + suppliers; }
};

// Reads both totals fresh from the database (as committed now); no entry of a type gives 0.
CashTotals readCashTotals(DataModule1& dm);
