#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DataModule1;

// The company header printed at the head of the vouchers and statements (ENTETE_ENTREPRISE).
namespace company_header {

// The fourteen texts of a header row, LIBELLE_ENTREPRISE through OBSERVATION_ENTREPRISE, in the
// order of the procedures' parameters after the key.
inline const QStringList kTextColumns{
    QStringLiteral("LIBELLE_ENTREPRISE"),   QStringLiteral("LIBSELLE2_ENTREPRISE"),
    QStringLiteral("ADRESSE_ENTREPRISE"),   QStringLiteral("TEL_ENTREPRISE"),
    QStringLiteral("TEL1_ENTREPRISE"),      QStringLiteral("FAX_ENTREPRISE"),
    QStringLiteral("WILAYA_ENTREPRISE"),    QStringLiteral("RC_ENTREPRISE"),
    QStringLiteral("IF_ENTREPRISE"),        QStringLiteral("NIS_ENTREPRISE"),
    QStringLiteral("ART_ENTREPRISE"),       QStringLiteral("RESONSABLE_ENTREPRISE"),
    QStringLiteral("SIGNATURE_ENTREPRISE"), QStringLiteral("OBSERVATION_ENTREPRISE")};

// Writes a new header row (no key: the database gives it) or changes the row of that key, every text
// as typed (an empty box stores an empty text).
void save(DataModule1& dm, std::optional<int> key, const QStringList& texts);

// The header's row as a print receives it, with two texts made of several columns:
//  - "ADRESSE_WILAYA": the address, then the wilaya after " - ", one text in its own direction
//    ("12, rue Larbi Ben M'hidi - Oran" stays in that order inside an Arabic line);
//  - "TELEPHONES": the phone numbers that are given, " / " between them, left to right.
QVariantMap printedRow(QVariantMap row);

// The key typed in "N°": nothing when it is not a whole number.
std::optional<int> keyOf(const QString& typed);

} // namespace company_header
