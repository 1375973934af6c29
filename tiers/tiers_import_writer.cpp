#include "tiers/tiers_import_writer.h"

#include "data/data_module.h"
#include "platform/dataset.h"
#include "platform/firebird/fb_connection.h"

#include <cmath>
#include <utility>

namespace tiers_import {

KnownBooks readKnownBooks(DataModule1& dm) {
    KnownBooks books;
    const fb::Rows names = dm.connection().query(QStringLiteral("SELECT NOM_PRENOM FROM TIERS"));
    books.names.reserve(static_cast<qsizetype>(names.values.size()));
    for (const auto& row : names.values)
        books.names.insert(row[0].toString().trimmed().toUpper());
    const fb::Rows families = dm.connection().query(
        QStringLiteral("SELECT CLE_FAMILLE_TIERS, COD_FAMI, NOM_FAMILLE_TIERS FROM FAMILLE_TIERS"));
    for (const auto& row : families.values) {
        // A name stands before a code that happens to read the same.
        const QString code = row[1].toString().trimmed().toUpper();
        if (!code.isEmpty() && !books.families.contains(code))
            books.families.insert(code, row[0].toInt());
        const QString name = row[2].toString().trimmed().toUpper();
        if (!name.isEmpty())
            books.families.insert(name, row[0].toInt());
    }
    return books;
}

ImportWriter::ImportWriter(DataModule1& dm, const QString& user, const Preview& preview,
                           BalanceRecorder recordBalance, const QString& observation)
    : dm_(dm), user_(user), preview_(preview), recordBalance_(std::move(recordBalance)),
      observation_(observation) {
    dm_.setLedgerUser(user_);
    transaction_ = std::make_unique<fb::Transaction>(dm_.connection());
}

ImportWriter::~ImportWriter() = default;

bool ImportWriter::step(int rows) {
    for (int n = 0; n < rows && next_ < preview_.rows.size(); ++next_) {
        const PreviewRow& row = preview_.rows[next_];
        if (!row.ok())
            continue;
        ++n;
        const int key = insertNewTiers(dm_, row.tiers);
        ++counts_.tiers;
        if (row.balance == 0)
            continue;
        recordBalance_(dm_, user_, key, row, observation_);
        (row.balance > 0 ? counts_.credits : counts_.payments) += 1;
        counts_.balanceSum += row.balance;
    }
    return next_ >= preview_.rows.size();
}

ImportCounts ImportWriter::commit() {
    while (!step(1000)) {
    }
    counts_.balanceSum = std::round(counts_.balanceSum * 100.0) / 100.0;
    dm_.callProcedure(QStringLiteral("IMPORT_TIERS_LOG"), {counts_.tiers, counts_.balanceSum});
    transaction_->commit();
    transaction_.reset();
    dm_.ACTION_UTILISATEUR_SEL().refresh();
    Dataset& list = dm_.TIERS_SEL();
    list.close();
    list.open();
    list.last();
    return counts_;
}

ImportCounts importAll(DataModule1& dm, const QString& user, const Preview& preview,
                       const BalanceRecorder& recordBalance, const QString& observation) {
    ImportWriter writer(dm, user, preview, recordBalance, observation);
    return writer.commit();
}

} // namespace tiers_import
