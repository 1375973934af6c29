#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/firebird/fb_connection.h"

class DataModule1;
class Dataset;

// The selected tiers's two lists of ledger entries and its current balance.
namespace account_view {

// The statement of the credit list (kind "CREDIT") or the payment list (kind "VERSEMENT"): the
// sixteen columns of CREDIT and the two labels of the observation library of its kind, for the
// tiers given as the one parameter, by date (through the tiers's index, so the oldest rows come
// first without a sort of them all). The list orders each date's rows itself (orderByDateThenLatestTime).
// With `first`, only the first rows in that order (FIRST n).
QString entriesSql(const QString& kind, int first = 0);
// The order of the entry lists: date ascending, then time of day descending.
void orderByDateThenLatestTime(fb::Rows& rows);

// A new, closed list of that kind over the data module's connection ("CREDIT_SEL11" for credits,
// "VERSSEMENT_SEL" for payments).
std::unique_ptr<Dataset> makeEntryList(DataModule1& dm, const QString& kind);

enum class Current { First, Last };
// Re-reads a list for the tiers (0 gives an empty list). The current row becomes the row of
// `currentKey` (NUM_CREDIT_AUTO) when given and listed, otherwise the first or the last row (in the
// list's own order), none when the list is empty.
void readEntries(Dataset& list, int tiers, Current current = Current::First,
                 std::optional<int> currentKey = std::nullopt);

// The rows read at once when a tiers is selected (a grid shows about ten; a key in the search box
// selects the first tiers found, often a busy one); the rest of a longer list is read in steps.
inline constexpr int kFirstRows = 40;
// Re-reads a list for a newly selected tiers: the first rows now (the first becomes current), the
// rest while the application is idle.
void showEntries(Dataset& list, int tiers);

// A tiers's entries as the database keeps them counted and added up (CREDIT_TIERS_SUMS): the
// footers and the balance of lists not yet wholly read.
struct KeptTotals {
    qint64 credits = 0;
    double creditSum = 0.0; // SOMME_CREDIT of the credits
    qint64 payments = 0;
    double paymentSum = 0.0; // SOMME_VSERMENT of the payments
    int keptRows = 0;        // rows the database adds up for them, folded into one per kind when many
};
KeptTotals readKeptTotals(fb::Connection& connection, int tiers);
// The same read in a cursor's snapshot (that of the lists it goes with).
KeptTotals readKeptTotals(fb::Cursor& snapshot, int tiers);
// Above this many kept rows, a tiers's rows are folded: once its lists are read, and after an entry
// of it is changed here.
inline constexpr int kFoldAbove = 8;
void foldKeptTotals(fb::Connection& connection, int tiers);
// Folds the tiers's kept rows when there are more than kFoldAbove (counted, or read first). A fold
// that conflicts with another workstation's leaves them as they are, added up all the same: false
// then, as when they cannot be read; this housekeeping never throws.
bool foldKeptTotalsIfMany(fb::Connection& connection, int tiers, int keptRows);
bool foldKeptTotalsIfMany(fb::Connection& connection, int tiers);

// Sum of a numeric column over the rows of a list (all of them); nulls count as 0, no row gives 0.
double columnSum(const Dataset& list, const QString& column);

// Credits minus payments: a list still being read counts with its kept sum when given, a wholly read
// one with its rows.
double balance(const Dataset& credits, const Dataset& payments,
               const std::optional<KeptTotals>& kept = std::nullopt);

} // namespace account_view
