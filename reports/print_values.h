#pragma once

#include <QDate>
#include <QVariantMap>
#include <memory>

class DataModule1;
class Dataset;
class Localizer;

// What the vouchers, tickets and the tiers statement receive: the four lists of the main window under
// their names ("etat_client1", "CREDIT_SEL", "VERSSEMENT_SEL", "ENTETE_ENTREPRISE"), each with "rows"
// and "current", and the figures a template cannot compute:
//  - every amount as the grids show it, kept left to right inside Arabic text;
//  - etat_client1: per row "credit" and "versement" (empty when nil) and "solde" (the running balance);
//    "total_credit", "total_versement", "solde" (at the last row); with a period, only its rows, after
//    "solde_reporte" (the balance at its first day, "du"), "periode" true;
//  - CREDIT_SEL.current and VERSSEMENT_SEL.current: "montant", "montant_lettres_fr", "montant_lettres_ar",
//    "solde_apres" (the tiers's balance once that entry is counted);
//  - "tiers" (the tiers's row), "solde_actuel" (its balance today), "aujourdhui", "heure".
namespace print_values {

// The query etat_client1: every entry of one tiers with the tiers's columns (those of the same name as
// an entry's column end in "_1"), by date, then time, oldest first.
std::unique_ptr<Dataset> makeStatementQuery(DataModule1& dm);
void readStatement(Dataset& statement, int tiers);

// The days of a statement; a null date leaves that end open.
struct Period {
    QDate from;
    QDate to;
    bool isOpen() const { return from.isNull() && to.isNull(); }
};

QVariantMap reportValues(DataModule1& dm, const Dataset& statement, const Dataset& credits,
                         const Dataset& payments, int tiers, const Localizer& localizer,
                         const Period& period = {});

} // namespace print_values
