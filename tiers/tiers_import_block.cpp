/*
 * Builds the text of one EXECUTE BLOCK for a number of rows and the flat list of values that fills
 * its "?" marks. Values meet marks by position alone, so blockStatement and blockParameters walk
 * the same two tables in the same order: the block-wide parameters first, then those of each row.
 * A caller gathers rows with fitsBlock, then asks for the statement and the values with the same
 * number of rows. fitsBlock matters because block-wide values are taken from one row and serve for
 * all.
 */
#include "tiers/tiers_import_block.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace tiers_import {

namespace {

// A procedure's parameters: the columns of its table, in its order. A parameter a row sets for itself
// is sent for each row; the others once for the block.
enum class Sent { OncePerBlock, PerRow, ByTheBlock };
struct Parameter {
    const char* column;
    Sent sent;
};
// ByTheBlock answers false to both tests, so such a parameter is neither declared nor given a
// value.
constexpr bool perRow(const Parameter& p) {
    return p.sent == Sent::PerRow;
}
constexpr bool oncePerBlock(const Parameter& p) {
    return p.sent == Sent::OncePerBlock;
}

// A parameter's index is its place in the procedure's call, in BlockRow::tiers and in the names
// such as :T5. Three go once per block and eleven with each row.
constexpr std::array<Parameter, 14> kTiersParameters{{
    {"NUM_CLIENT_AUTO", Sent::OncePerBlock},
    {"NUM_CLIENT", Sent::PerRow},
    {"NOM_PRENOM", Sent::PerRow},
    {"TELEPHONE", Sent::PerRow},
    {"SOLDE_MAX", Sent::PerRow},
    {"SOLDE_ACTUEL", Sent::OncePerBlock},
    {"OBSERVATION", Sent::PerRow},
    {"DATE_LIMITE_REGLEMENT", Sent::PerRow},
    {"CHOIX_DATE_LIMITE", Sent::PerRow},
    {"TYPE_TIERS", Sent::PerRow},
    {"VALIDER_TIERS", Sent::OncePerBlock},
    {"TELEPHONE2", Sent::PerRow},
    {"FAX", Sent::PerRow},
    {"CLE_FAMILLE_TIERS", Sent::PerRow},
}};

// The entry's kind: a row without it has no opening balance.
constexpr int kBalanceKind = 9;
// Nine go once per block, seven with each row, one is filled by the block. So two rows make 3 + 9
// + 2 * (11 + 7) = 48 marks. kBalanceKind must stay the index of TYPE_VERSEMENT, and that one must
// stay PerRow, because the statement tests it under its row name, :C0_9 for the first row.
constexpr std::array<Parameter, 17> kBalanceParameters{{
    {"NUM_CREDIT_AUTO", Sent::OncePerBlock},
    {"NUM_CLIENT_AUTO", Sent::ByTheBlock}, // the number of the tiers the block has just made
    {"SOMME_CREDIT", Sent::PerRow},
    {"DATE_CREDIT", Sent::PerRow},
    {"OBSERVATION_CREDIT", Sent::OncePerBlock},
    {"CODE_USER_AUTO", Sent::OncePerBlock},
    {"NOM_USER", Sent::OncePerBlock},
    {"TIME_CREDIT", Sent::OncePerBlock},
    {"SOMME_VSERMENT", Sent::PerRow},
    {"TYPE_VERSEMENT", Sent::PerRow},
    {"TYPE_TIERS", Sent::PerRow},
    {"VALIDER_TIERS", Sent::OncePerBlock},
    {"CLE_OBSERVATION_CREDIT", Sent::PerRow},
    {"CLE_OBSERVATION_VERSEMENT", Sent::PerRow},
    {"TYPE_PIECE", Sent::OncePerBlock},
    {"NUM_PIECE", Sent::OncePerBlock},
    {"REMARQUE", Sent::OncePerBlock},
}};

// N comes from the table passed, so the expected count follows the table when it changes.
template <size_t N>
void checkCount(const QVariantList& values, const std::array<Parameter, N>&, const char* procedure) {
    if (values.size() != qsizetype(N))
        throw std::invalid_argument(std::string(procedure) + " takes " + std::to_string(N) + " parameters, " +
                                    std::to_string(values.size()) + " were given");
}

// A balance whose kind is null would be skipped by the block's IF without a word; here it throws
// instead.
void checkRow(const BlockRow& row) {
    checkCount(row.tiers, kTiersParameters, "TIERS_INS");
    if (row.balance.isEmpty())
        return;
    checkCount(row.balance, kBalanceParameters, "CREDIT_INS");
    if (row.balance[kBalanceKind].isNull())
        throw std::invalid_argument("an opening balance without its kind");
}

// The row whose block-wide parameters the block passes: the first, the first with a balance.
const BlockRow* firstWithBalance(const std::vector<BlockRow>& rows) {
    for (const BlockRow& row : rows)
        if (!row.balance.isEmpty())
            return &row;
    return nullptr;
}

// Both lists must already have N values, which checkRow ensures.
template <size_t N>
bool sameOnceForAll(const QVariantList& a, const QVariantList& b,
                    const std::array<Parameter, N>& parameters) {
    for (size_t i = 0; i < N; ++i) {
        if (!oncePerBlock(parameters[i]))
            continue;
        const QVariant& x = a[qsizetype(i)];
        const QVariant& y = b[qsizetype(i)];
        // Two nulls are the same whatever their types, a null and a value never are; values are
        // compared only when both are there.
        if (x.isNull() != y.isNull() || (!x.isNull() && x != y))
            return false;
    }
    return true;
}

// For instance "T0_1 TYPE OF COLUMN TIERS.NUM_CLIENT = ?".
QString declared(const QString& name, const char* table, const char* column) {
    return QStringLiteral("%1 TYPE OF COLUMN %2.%3 = ?")
        .arg(name, QLatin1String(table), QLatin1String(column));
}

} // namespace

// Doubles while both limits allow: 20 gives 16, 100 gives 32, and 0 or less still gives 1.
int blockSize(int wanted) {
    int size = 1;
    while (size * 2 <= wanted && size * 2 <= kMostBlockRows)
        size *= 2;
    return size;
}

// Comparing with the first row is enough, as the others joined by the same test. The number of
// rows is not looked at: keeping to the block's size is the caller's part.
bool fitsBlock(const std::vector<BlockRow>& block, const BlockRow& row) {
    checkRow(row);
    if (block.empty())
        return true;
    if (!sameOnceForAll(block.front().tiers, row.tiers, kTiersParameters))
        return false;
    const BlockRow* balance = firstWithBalance(block);
    // Balance parameters can only clash when both sides have a balance; a row without one fits
    // beside any.
    return row.balance.isEmpty() || !balance ||
           sameOnceForAll(balance->balance, row.balance, kBalanceParameters);
}

// The block's parameters are declared as the columns they are written to: a text too long for its
// column is refused with the column's own width, as the procedure refuses it.
QString blockStatement(int rows) {
    // The order of this list is the order of the marks, and blockParameters must follow it.
    QStringList inputs;
    for (size_t i = 0; i < kTiersParameters.size(); ++i)
        if (oncePerBlock(kTiersParameters[i]))
            inputs << declared(QStringLiteral("T%1").arg(i), "TIERS", kTiersParameters[i].column);
    for (size_t i = 0; i < kBalanceParameters.size(); ++i)
        if (oncePerBlock(kBalanceParameters[i]))
            inputs << declared(QStringLiteral("C%1").arg(i), "CREDIT", kBalanceParameters[i].column);
    QString body;
    for (int r = 0; r < rows; ++r) {
        QStringList tiers;
        for (size_t i = 0; i < kTiersParameters.size(); ++i) {
            // Declared once above and named again in each row's call, so its value travels once.
            if (oncePerBlock(kTiersParameters[i])) {
                tiers << QStringLiteral(":T%1").arg(i);
                continue;
            }
            const QString name = QStringLiteral("T%1_%2").arg(r).arg(i);
            inputs << declared(name, "TIERS", kTiersParameters[i].column);
            tiers << QLatin1Char(':') + name;
        }
        QStringList balance;
        for (size_t i = 0; i < kBalanceParameters.size(); ++i) {
            if (kBalanceParameters[i].sent == Sent::ByTheBlock) {
                // The number TIERS_BI gave the tiers, left in this transaction's context.
                balance << QStringLiteral(
                    "CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LAST_NUM_CLIENT_AUTO') AS INTEGER)");
                continue;
            }
            if (oncePerBlock(kBalanceParameters[i])) {
                balance << QStringLiteral(":C%1").arg(i);
                continue;
            }
            const QString name = QStringLiteral("C%1_%2").arg(r).arg(i);
            inputs << declared(name, "CREDIT", kBalanceParameters[i].column);
            balance << QLatin1Char(':') + name;
        }
        // TIERS_INS runs first, since CREDIT_INS reads the number it has just left in the context.
        // A row without a balance sends a null kind, and the IF passes over its CREDIT_INS.
        body += QStringLiteral("  EXECUTE PROCEDURE TIERS_INS(%1);\n"
                               "  IF (:C%2_%3 IS NOT NULL) THEN EXECUTE PROCEDURE CREDIT_INS(%4);\n")
                    .arg(tiers.join(QStringLiteral(", ")))
                    .arg(r)
                    .arg(kBalanceKind)
                    .arg(balance.join(QStringLiteral(", ")));
    }
    return QStringLiteral("EXECUTE BLOCK (\n  %1)\nAS\nBEGIN\n%2END")
        .arg(inputs.join(QStringLiteral(",\n  ")), body);
}

QVariantList blockParameters(const std::vector<BlockRow>& rows) {
    if (rows.empty())
        throw std::invalid_argument("a block of no rows");
    // All rows are checked before any value is taken, as the indexing below relies on full lists.
    for (const BlockRow& row : rows)
        checkRow(row);
    QVariantList values;
    const BlockRow& first = rows.front();
    for (size_t i = 0; i < kTiersParameters.size(); ++i)
        if (oncePerBlock(kTiersParameters[i]))
            values << first.tiers[qsizetype(i)];
    // Not always the first row, which may have no balance. When no row has one, nulls hold the
    // places.
    const BlockRow* balance = firstWithBalance(rows);
    for (size_t i = 0; i < kBalanceParameters.size(); ++i)
        if (oncePerBlock(kBalanceParameters[i]))
            values << (balance ? balance->balance[qsizetype(i)] : QVariant());
    // A row without a balance still sends its seven nulls; leaving them out would shift the values
    // of the rows after it.
    for (const BlockRow& row : rows) {
        for (size_t i = 0; i < kTiersParameters.size(); ++i)
            if (perRow(kTiersParameters[i]))
                values << row.tiers[qsizetype(i)];
        for (size_t i = 0; i < kBalanceParameters.size(); ++i)
            if (perRow(kBalanceParameters[i]))
                values << (row.balance.isEmpty() ? QVariant() : row.balance[qsizetype(i)]);
    }
    return values;
}

} // namespace tiers_import
