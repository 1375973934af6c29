#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <optional>
#include <vector>

// The entries a voucher's balances need ("solde_apres" of the current credit and payment, "solde_actuel"),
// read without the tiers's older entries: a busy tiers's thousands of entries cost a read of the
// per-tiers sums the database keeps (CREDIT_TIERS_SUMS) and of its latest days.
namespace voucher_balances {

// An entry whose balance after it is asked for: its key and its date as the list shows it.
struct Asked {
    int key = 0;
    QDate date;
};

// Rows with the columns of print_values::balancesSql that give the same balances as all of its rows:
// a first row standing for every entry before the earliest date asked (its amounts their sums, no key
// and no date), then every entry from that day on in the statement's order, all in one snapshot.
// nullopt when they could not stand for the whole read (an entry asked without a date or no longer
// from that day on, entries of another kind than credit or payment, sums that disagree with the
// entries): the caller then reads every entry. Throws fb::Error.
std::optional<fb::Rows> read(fb::Connection& connection, int tiers, const std::vector<Asked>& asked);

} // namespace voucher_balances
