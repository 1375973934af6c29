#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class DataModule1;

// Widest texts the TIERS columns hold; the tiers windows limit their boxes to them.
namespace tiers_width {
inline constexpr int kCode = 20;         // NUM_CLIENT
inline constexpr int kName = 60;         // NOM_PRENOM
inline constexpr int kTelephone = 20;    // TELEPHONE
inline constexpr int kTelephone2 = 30;   // TELEPHONE2
inline constexpr int kFax = 30;          // FAX
inline constexpr int kObservation = 100; // OBSERVATION
} // namespace tiers_width

namespace tiers_type {
inline const QString kClient = QStringLiteral("CLIENT");
inline const QString kSupplier = QStringLiteral("FOURNISSEUR");
} // namespace tiers_type

// What a tiers window holds when the user saves: the boxes' values, as plain data.
struct TiersRecord {
    QString code;                       // NUM_CLIENT
    QString name;                       // NOM_PRENOM, stored in upper case
    QString telephone;                  // TELEPHONE
    double creditLimit = 0;             // SOLDE_MAX
    std::optional<QDate> dueDate;       // DATE_LIMITE_REGLEMENT; none is stored null
    bool dueDateInForce = false;        // CHOIX_DATE_LIMITE "1" / "0"
    QString type = tiers_type::kClient; // TYPE_TIERS
    QString telephone2;                 // TELEPHONE2
    QString fax;                        // FAX
    int family = 0;                     // CLE_FAMILLE_TIERS; 0 for no family
    QString observation;                // OBSERVATION: no window box; kept as read, set by an import
};

// The 14 parameters of TIERS_INS / TIERS_UPD in column order. The columns no window writes
// (SOLDE_ACTUEL, VALIDER_TIERS) are passed null, and the observation when empty; the key is null for a
// new tiers.
QVariantList tiersParameters(std::optional<int> key, const TiersRecord& tiers);

// Creates the tiers (TIERS_INS) and logs "Ajouter Nouveau Client" with its name, together; then the
// shared tiers list is read again and put on its last row.
void saveNewTiers(DataModule1& dm, const QString& currentUser, const TiersRecord& tiers);

// Rewrites the tiers of that key (TIERS_UPD) and logs "Modifier un Client" with the name as typed,
// together; then the shared tiers list is read again and put on its last row.
void saveModifiedTiers(DataModule1& dm, const QString& currentUser, int key, const TiersRecord& tiers);

class Dataset;
// A row of a tiers list (the statement of TIERS_SEL) as a record; "1" alone checks the due-date switch.
TiersRecord tiersFromRow(const Dataset& list, int row);

// The tiers list of the new tiers window: the statement of TIERS_SEL, where SOLDE_ACTUEL is the
// tiers's current balance (its credits less its payments, as the main window shows it), read from
// the sums the database keeps of each tiers's entries; the stored column is never written.
QString tiersListWithBalancesSql();
