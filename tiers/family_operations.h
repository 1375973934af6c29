#pragma once

#include <QString>
#include <optional>

class DataModule1;

// Widest texts the FAMILLE_TIERS columns hold; the families window limits its boxes to them.
namespace family_width {
inline constexpr int kCode = 30;  // COD_FAMI
inline constexpr int kName = 100; // NOM_FAMILLE_TIERS
} // namespace family_width

// Creates a family (no key) or gives the family of that key this code and name (FAMILLE_TIERS_IU);
// both are stored in upper case. Nothing is checked: empty or repeated texts are stored as given.
// The statement of a families list, in key order.
QString familiesSql();

void saveFamily(DataModule1& dm, std::optional<int> key, const QString& code, const QString& name);

// True when at least one tiers belongs to the family.
bool familyInUse(DataModule1& dm, int key);

enum class FamilyDeletion { Deleted, InUse };

// Deletes the family (FAMILLE_TIERS_DEL) unless a tiers still belongs to it; the test and the
// deletion run in one transaction.
FamilyDeletion deleteFamily(DataModule1& dm, int key);
