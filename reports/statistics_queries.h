#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// The six lists of the balances and statistics window, each over a period whose two ends are
// included. A null date (the window before its first filtering) gives no rows. Each function returns
// the statement and its parameters, ready for a Dataset (setSql) or for run().
// At shop scale the window reads the three balance lists through statistics_balances::read (from
// sums kept by month and year, over the rows of tousClient), which gives the rows of these statements,
// and the two entry lists, when their tab is shown, through these statements by date with the columns
// the tab shows.
namespace statistics_queries {

struct Statement {
    QString sql;
    QVariantList params;
};

// Every tiers, once the period holds any ledger entry of any tiers; no rows otherwise.
Statement tousClient(const QDate& d1, const QDate& d2);
// The columns of tousClient, in their order.
const QStringList& tousClientColumns();
// Per tiers, the credits, payments and balance (SUM_C, SUM_V, SUM_T) of its entries of the period
// recorded as client entries (the entry's own type); tiers whose balance is 0.00 are left out.
Statement clientCredit(const QDate& d1, const QDate& d2);
// As clientCredit, whatever the entry's type, for tiers whose due date is before `today`.
Statement clientDelai(const QDate& d1, const QDate& d2, const QDate& today = QDate::currentDate());
// As clientCredit for entries recorded as supplier entries.
Statement fournisseurCredit(const QDate& d1, const QDate& d2);
// One row per credit (liste_credit) or per payment (liste_versement) of the period, with its tiers,
// in the order of the entries; or by date (the entries of a date in the order the date index keeps
// them), which the engine gives from its first row without sorting the period first: a list read in
// steps shows its first rows at once.
enum class EntryOrder { ByEntry, ByDate };
// Every column above, or only those the window's tab shows (without NUM_CLIENT and
// DATE_LIMITE_REGLEMENT): a year's 400,000 rows then hold two values fewer each.
enum class EntryColumns { All, Shown };
Statement listeCredit(const QDate& d1, const QDate& d2, EntryOrder order = EntryOrder::ByEntry,
                      EntryColumns columns = EntryColumns::All);
Statement listeVersement(const QDate& d1, const QDate& d2, EntryOrder order = EntryOrder::ByEntry,
                         EntryColumns columns = EntryColumns::All);

fb::Rows run(fb::Connection& connection, const Statement& statement);

// The rows of tousClient(d1, d2) taken from `everyTiers`, the tiers list as DataModule1::tiersSelectSql()
// returns it without condition (the main window holds it in memory, fresh on the tiers change event):
// only whether the period holds an entry is read. The rows are those of `everyTiers`, shared rather
// than copied, with all their columns (tousClient's among them). Throws fb::Error.
fb::Rows tousClientFrom(fb::Connection& connection, const fb::Rows& everyTiers, const QDate& d1,
                        const QDate& d2);

} // namespace statistics_queries
