#pragma once

#include "tiers/tiers_import.h"

#include <QString>
#include <QTime>
#include <QVariantList>

// An imported tiers's opening balance: the CREDIT_INS parameters of one credit when the tiers owes it,
// one payment for an advance, as the entry windows record a new entry (the balance's date,
// `observation`, the tiers's type, `time`), its log row written by the database; none for a balance
// of 0. The tiers's number is left null: the import's statement gives the number of the tiers it makes.
QVariantList openingBalanceEntry(const QString& user, const tiers_import::PreviewRow& row,
                                 const QString& observation, const QTime& time);
