/*
 * Reads the books' known names and families, and writes the good rows of an import preview to the
 * database in multi-row statements under one transaction. step() spends a budget of rows on calls
 * to writeBlock(), which sends one block, adds up the counts and moves next_ past the rows it has
 * dealt with. commit() runs the steps that remain, logs the totals, commits, then reads the shared
 * lists again. next_ is an index into the preview, so it also passes over rows left out, while
 * counts_.tiers counts written rows only.
 */
#include "tiers/tiers_import_writer.h"

#include "data/data_module.h"
#include "data/finite_amount.h"
#include "platform/dataset.h"
#include "platform/firebird/fb_connection.h"
#include "tiers/tiers_import_block.h"

#include <cmath>
#include <utility>

namespace tiers_import {

KnownBooks readKnownBooks(DataModule1& dm) {
    KnownBooks books;
    const fb::Rows names = dm.connection().query(QStringLiteral("SELECT NOM_PRENOM FROM TIERS"));
    books.names.reserve(static_cast<qsizetype>(names.values.size()));
    // Trimmed and in upper case, the form in which tiersParameters() stores names; a lookup must
    // use the same form.
    for (const auto& row : names.values)
        books.names.insert(row[0].toString().trimmed().toUpper());
    const fb::Rows families = dm.connection().query(
        QStringLiteral("SELECT CLE_FAMILLE_TIERS, COD_FAMI, NOM_FAMILLE_TIERS FROM FAMILLE_TIERS"));
    for (const auto& row : families.values) {
        // A name stands before a code that happens to read the same.
        const QString code = row[1].toString().trimmed().toUpper();
        if (!code.isEmpty() && !books.families.contains(code))
            books.families.insert(code, row[0].toInt());
        // insert() replaces an equal key, so a name wins in either row order: if code "A" came
        // first its entry is overwritten, and if name "A" came first the check above keeps the
        // code out. Of two equal names the later row wins.
        const QString name = row[2].toString().trimmed().toUpper();
        if (!name.isEmpty())
            books.families.insert(name, row[0].toInt());
    }
    return books;
}

// The preview is held by reference and must outlive the writer.
ImportWriter::ImportWriter(DataModule1& dm, const QString& user, const Preview& preview,
                           BalanceEntry balanceEntry, const QString& observation)
    : dm_(dm), user_(user), preview_(preview), balanceEntry_(std::move(balanceEntry)),
      observation_(observation) {
    dm_.setLedgerUser(user_);
    transaction_ = std::make_unique<fb::Transaction>(dm_.connection());
}

ImportWriter::~ImportWriter() = default;

bool ImportWriter::step(int rows) {
    for (int left = rows; left > 0 && next_ < preview_.rows.size();) {
        // A block can come out smaller than asked for, so the budget is charged with the rows
        // really written.
        const int before = counts_.tiers;
        writeBlock(blockSize(left));
        left -= counts_.tiers - before;
    }
    return next_ >= preview_.rows.size();
}

// The next good rows, as many as `rows` (fewer at the end, or where a row's once-for-all parameters
// differ from the block's): the largest power of two of them goes in one statement.
void ImportWriter::writeBlock(int rows) {
    const QTime time = QTime::currentTime();
    std::vector<BlockRow> block;
    std::vector<size_t> positions;
    for (size_t at = next_; at < preview_.rows.size() && int(block.size()) < rows; ++at) {
        const PreviewRow& row = preview_.rows[at];
        if (!row.ok())
            continue;
        requireFiniteAmount(row.tiers.creditLimit);
        requireFiniteAmount(row.balance);
        BlockRow made{tiersParameters(std::nullopt, row.tiers),
                      row.balance == 0 ? QVariantList() : balanceEntry_(user_, row, observation_, time)};
        // next_ is not moved here, so the row that does not fit opens the next block.
        if (!fitsBlock(block, made))
            break;
        block.push_back(std::move(made));
        positions.push_back(at);
    }
    if (block.empty()) { // only rows left out remain
        next_ = preview_.rows.size();
        return;
    }
    // Rows cut off here are built again by the next call. With 5 good rows gathered, the block
    // keeps 4 and next_ stops just after the fourth.
    block.resize(size_t(blockSize(int(block.size()))));
    dm_.connection().execute(blockStatement(int(block.size())), blockParameters(block));
    for (size_t i = 0; i < block.size(); ++i) {
        const PreviewRow& row = preview_.rows[positions[i]];
        ++counts_.tiers;
        if (row.balance == 0)
            continue;
        (row.balance > 0 ? counts_.credits : counts_.payments) += 1;
        counts_.balanceSum += row.balance;
    }
    next_ = positions[block.size() - 1] + 1;
}

ImportCounts ImportWriter::commit() {
    while (!step(1000)) {
    }
    // Adding doubles leaves tiny binary remainders; the logged and returned sum is rounded to two
    // decimals.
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
                       const BalanceEntry& balanceEntry, const QString& observation) {
    ImportWriter writer(dm, user, preview, balanceEntry, observation);
    return writer.commit();
}

} // namespace tiers_import
