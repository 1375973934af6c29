#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>

// The three balance lists of the statistics window (client_credit, client_delai, fournisseur_credit),
// built from one read of the period's sums per tiers and tiers type, kept by the database by month and
// by year (CREDIT_SUMS), and from the rows of tous_client, which hold every tiers column they show.
// The rows, values and order are those of statistics_queries::clientCredit, clientDelai and
// fournisseurCredit; amounts are exact to the ten-thousandth, as the kept sums are.
namespace statistics_balances {

struct BalanceLists {
    fb::Rows clientCredit;
    fb::Rows clientDelai;
    fb::Rows fournisseurCredit;
    // SOMME_CREDIT and SOMME_VSERMENT added up over every entry of the period (of a listed tiers): the
    // totals of the credit and payment lists, known before those lists are read. A credit carries 0 as
    // SOMME_VSERMENT and a payment 0 as SOMME_CREDIT, so each is the sum of its own list.
    double creditSum = 0.0;
    double paymentSum = 0.0;
};

// `tousClient` is what statistics_queries::tousClient(d1, d2) read (the list shown in the first tab).
// A null date gives three empty lists. Adds the sums appended since the last reading into their
// month and year rows first (see CREDIT_SUMS_FOLD); another workstation doing the same at that moment
// only means the rows stay pending for the next reading. Throws fb::Error.
BalanceLists read(fb::Connection& connection, const fb::Rows& tousClient, const QDate& d1, const QDate& d2,
                  const QDate& today = QDate::currentDate());

// The statement reading the period's sums, with its parameters: one row per tiers and kind of tiers
// type (1 "CLIENT", 2 "FOURNISSEUR", 0 any other) with entries in the period: K, KIND, SUM_C, SUM_V,
// SUM_T (exact decimals; null when no entry of the group has that amount).
struct SumsStatement {
    QString sql;
    QVariantList params;
};
SumsStatement periodSums(const QDate& d1, const QDate& d2);

// Folds the pending kept sums; false when another workstation was folding the same rows.
bool foldKeptSums(fb::Connection& connection);

// The entries of a period that readEntryList reads, for the parameters (d1, d2, kind): the tiers key,
// TIME_CREDIT, the kind's amount, DATE_CREDIT, in entry order.
QString periodEntriesSql(const QString& kind);

// One row per credit (`kind` "CREDIT", amount SOMME_CREDIT) or payment ("VERSEMENT", SOMME_VSERMENT)
// of the period, with the columns and order of statistics_queries::listeCredit / listeVersement; the
// tiers columns come from `tousClient` rows (read again from TIERS for a tiers they do not hold).
fb::Rows readEntryList(fb::Connection& connection, const fb::Rows& tousClient, const QDate& d1,
                       const QDate& d2, const QString& kind);

} // namespace statistics_balances
