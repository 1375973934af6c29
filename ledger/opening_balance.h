#pragma once

#include "tiers/tiers_import.h"

#include <QString>

class DataModule1;

// An imported tiers's opening balance, in the change under way: one credit when the tiers owes it,
// one payment for an advance, recorded as the entry windows record a new entry (the balance's date,
// `observation`, the tiers's type), its log row written by the database.
void recordOpeningBalance(DataModule1& dm, const QString& user, int tiersKey,
                          const tiers_import::PreviewRow& row, const QString& observation);
