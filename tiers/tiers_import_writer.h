#pragma once

#include "tiers/tiers_import.h"

#include <QString>
#include <QTime>
#include <QVariantList>
#include <functional>
#include <memory>

class DataModule1;
namespace fb {
class Transaction;
}

namespace tiers_import {

// The names and families the books hold now, to check a file's rows against.
KnownBooks readKnownBooks(DataModule1& dm);

// The observation of an opening balance's entry, in French; the windows show it in their language.
inline const QString kOpeningBalance = QStringLiteral("Solde initial");

// The CREDIT_INS parameters of a row's opening balance, none when it has none: one credit when the
// balance is owed, one payment for an advance, with `observation`, at `time`; its NUM_CLIENT_AUTO is
// given by the database (the tiers is made in the same statement). Given by the main window's layer,
// where the entries are recorded as the entry windows record them.
using BalanceEntry = std::function<QVariantList(const QString& user, const PreviewRow& row,
                                                const QString& observation, const QTime& time)>;

struct ImportCounts {
    int tiers = 0;
    int credits = 0;  // opening balances owed by the tiers
    int payments = 0; // opening advances
    double balanceSum = 0;
};

// Writes the good rows of a preview, all or none, in one transaction, a few rows at a time so that a
// window can show its progress and be cancelled between steps. Each tiers is created as the tiers
// window creates it, its opening balance recorded as one credit (owed) or one payment (an advance)
// with `observation`, dated as given; the database's triggers write their log rows and keep the sums.
// Rows go to the database in blocks of up to kMostBlockRows, one round trip each.
// Destroyed before commit(), nothing stays of it.
class ImportWriter {
public:
    ImportWriter(DataModule1& dm, const QString& user, const Preview& preview, BalanceEntry balanceEntry,
                 const QString& observation);
    ~ImportWriter();
    ImportWriter(const ImportWriter&) = delete;
    ImportWriter& operator=(const ImportWriter&) = delete;

    // Writes up to `rows` more good rows (in blocks: a step of a few hundred makes a few round trips);
    // true once every good row is written. Throws fb::Error (the transaction is then rolled back when
    // the writer is destroyed).
    bool step(int rows);
    // Writes the import's own log row with its counts and commits; the lists are read again.
    ImportCounts commit();

    int written() const { return static_cast<int>(next_); }
    int total() const { return static_cast<int>(preview_.rows.size()); }

private:
    void writeBlock(int rows);

    DataModule1& dm_;
    QString user_;
    const Preview& preview_;
    BalanceEntry balanceEntry_;
    QString observation_;
    std::unique_ptr<fb::Transaction> transaction_;
    size_t next_ = 0;
    ImportCounts counts_;
};

// Every step at once, then commit: what a test or the bench runs.
ImportCounts importAll(DataModule1& dm, const QString& user, const Preview& preview,
                       const BalanceEntry& balanceEntry, const QString& observation = kOpeningBalance);

} // namespace tiers_import
