#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

// Imported rows sent to the database many at a time: one statement (an EXECUTE BLOCK) creates each
// row's tiers through TIERS_INS, as the tiers window creates it, and records its opening balance
// through CREDIT_INS for the number the tiers was just given. Through a server a round trip costs more
// than the rows it carries; the block makes one trip for dozens of tiers. Each row's parameters are the
// procedures' own, in their order; the block runs with the rights of whoever runs it.
namespace tiers_import {

// One row of a block: the 14 parameters of TIERS_INS and, for an opening balance, the 17 of CREDIT_INS
// (its NUM_CLIENT_AUTO is left to the block: the number the tiers is given). No balance: empty.
struct BlockRow {
    QVariantList tiers;
    QVariantList balance;
};

// The most rows a block holds. Through a server, blocks of 16 to 128 rows import as fast as one
// another (the engine's own work is then the time); 32 rows at the columns' widest make a message of
// about 40 KB and a statement of about 40 KB of text, well within what the engine takes.
inline constexpr int kMostBlockRows = 32;

// The rows a block of at most `wanted` rows takes: a power of two, so that the statements prepared
// stay few (32, 16, 8, 4, 2, 1) whatever the count of rows.
int blockSize(int wanted);

// Whether a row may join the rows of a block: the parameters a block passes once for all its rows
// (those no row sets for itself: nulls, the user, the time, the observation) are the same.
bool fitsBlock(const std::vector<BlockRow>& block, const BlockRow& row);

// The statement of a block of `rows` rows, and its parameters for these rows (as many as it was made
// for). Throws std::invalid_argument for rows whose parameters are not the procedures'.
QString blockStatement(int rows);
QVariantList blockParameters(const std::vector<BlockRow>& rows);

} // namespace tiers_import
