#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QStringList>
#include <array>

// How old each client's debt is at a date: its balance split by the age of the credits that make it
// up, payments paying the oldest credits first. What a client still owes is then its latest credits,
// so only the credits of the last 180 days need to be read one by one; the balance itself comes from
// the sums the database keeps per tiers, less the entries dated after the report's date. A client is a
// tiers of type "CLIENT", and its balance is every entry of its account, as "Solde Actuel" shows it.
namespace debt_aging {

// Ages in days counted at the date of the report: up to 30, 31 to 60, 61 to 90, 91 to 180, over 180.
constexpr int kBucketCount = 5;
constexpr std::array<int, kBucketCount - 1> kBucketEnds{30, 60, 90, 180};
// The bucket of a credit that is `days` old (0 for a credit of the day, or dated later).
int bucketOfAge(int days);

// The columns of the list, in this order. Amounts are doubles exact to the ten-thousandth.
//   NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, SOLDE, AGE_0_30, AGE_31_60, AGE_61_90,
//   AGE_91_180, AGE_181, AVANCE
// SOLDE is what the client owes (negative when it paid more than its credits: AVANCE then holds
// that amount and every age is 0). One row per client whose balance shows as other than 0.00,
// largest debt first.
QStringList columns();

struct Aging {
    fb::Rows rows;
    std::array<double, kBucketCount> bucketTotals{};
    double balanceTotal = 0.0;
    double advanceTotal = 0.0;
};

// Every client's debt at `asOf` (entries dated later are left out). `everyTiers` is the tiers list the
// main window holds (NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, TYPE_TIERS among its
// columns); without it the tiers are read. Throws fb::Error.
Aging read(fb::Connection& connection, const QDate& asOf, const fb::Rows* everyTiers = nullptr);

} // namespace debt_aging
