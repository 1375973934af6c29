#pragma once

#include "data/row_checks.h"

#include <QString>

class DataModule1;
class LedgerHub;

// Deleting a credit, a payment or a tiers from the main window's lists.
namespace deletions {

// Texts the user sees.
inline const QString kCreditPromptTitle = QStringLiteral("supprimer ce Crédit");
inline const QString kPaymentPromptTitle = QStringLiteral("supprimer ce versement");
inline const QString kPasswordPrompt = QStringLiteral("Mot de Passe");
inline const QString kConfirmCredit = QStringLiteral("Voulez-vous supprimer ce Crédit?");
inline const QString kConfirmPayment = QStringLiteral("Voulez-vous supprimer ce versement?");
inline const QString kTiersHasEntries = row_checks::kTiersHasEntries;
inline const QString kConfirmTiers = QStringLiteral("Voulez Vous Supprimer Ce Client ....?");

enum class Outcome {
    Deleted,
    NothingSelected,  // empty list: nothing asked
    WrongPassword,    // wrong, cancelled or closed prompt: nothing shown
    Declined,         // No to the confirmation
    Refused,          // a tiers that still has entries
    ChangedElsewhere, // deleted or given entries on another workstation meanwhile: said, lists read again
};

// The database writes: the row deleted, its log row written by the database (naming the tiers as it holds
// it), in one transaction. A row already deleted elsewhere is neither deleted nor logged (row_checks).
void deleteEntry(DataModule1& dm, const QString& currentUser, int numCreditAuto);
void deleteTiers(DataModule1& dm, const QString& currentUser, int numClientAuto);

// What the user lives: the deletion password, the confirmation, the deletion, the list re-read and
// the balance recomputed. `kind` is "CREDIT" (the credit list's current row) or "VERSEMENT" (the
// payment list's). Errors of the database reach the caller (the window's guard shows them).
Outcome deleteSelectedEntry(LedgerHub& hub, const QString& kind);
// Refused while the selected tiers's lists (as last loaded) hold any entry, even of 0.00.
Outcome deleteSelectedTiers(LedgerHub& hub);

} // namespace deletions
