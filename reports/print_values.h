#pragma once

#include "platform/firebird/fb_connection.h"
#include "platform/language.h"

#include <QDate>
#include <QVariantMap>
#include <optional>

class DataModule1;
class Dataset;

// What the vouchers, tickets and the tiers statement receive: the four lists of the main window under
// their names ("etat_client1", "CREDIT_SEL", "VERSSEMENT_SEL", "ENTETE_ENTREPRISE"), each with "rows"
// and "current", and the figures a template cannot compute:
//  - every amount as the windows write it ("1011595,17"), kept left to right inside Arabic text;
//  - etat_client1: per row "credit" and "versement" (empty when nil) and "solde" (the running balance);
//    "total_credit", "total_versement", "solde" (at the last row); with a period, only its rows, after
//    "solde_reporte" (the balance at its first day, "du"; "reporte" true when it has a first day),
//    "periode" true;
//  - CREDIT_SEL.current and VERSSEMENT_SEL.current: "montant", "montant_lettres_fr", "montant_lettres_ar",
//    "montant_lettres" (in the print's language), "solde_apres" (the tiers's balance once that entry is
//    counted);
//  - "tiers" (the tiers's row), "solde_actuel" (its balance today), "aujourdhui", "heure";
//  - "arabic" / "french" (bools) and "langue" ("ar" or "fr"): the print's language.
namespace print_values {

// The query etat_client1 (one parameter, the tiers): every entry of the tiers with the tiers's columns
// (those of the same name as an entry's column end in "_1"), by date, then time, oldest first.
QString statementSql();
// The same entries with only their keys and amounts: enough for the balances of a voucher.
QString balancesSql();

// The days of a statement; a null date leaves that end open.
struct Period {
    QDate from;
    QDate to;
    bool isOpen() const { return from.isNull() && to.isNull(); }
};

// Which lists a template shows row by row: the others are given without their rows (their current
// row, count and figures stay), so a voucher of a tiers of thousands of entries costs what another does.
struct Listed {
    bool statement = true; // the entries are the statement's (statementSql), listed in etat_client1
    bool credits = true;
    bool payments = true;
    // What the template's text names.
    static Listed by(const QString& templateText);
    bool operator==(const Listed&) const = default;
};

// A list of the main window as the user saw it when choosing the print: its rows and its current row
// (-1 for none). Kept by the print, so that a print made again (a statement's period) shows the same.
struct ShownList {
    fb::Rows rows;
    int current = -1;
    static ShownList of(const Dataset& list);
    // The key (NUM_CREDIT_AUTO) of the current row, if any.
    std::optional<int> currentKey() const;
};

// `entries` are the rows of one of the two queries above, the statement's when `listed.statement`.
QVariantMap reportValues(DataModule1& dm, const fb::Rows& entries, const Listed& listed,
                         const ShownList& credits, const ShownList& payments, int tiers, Language language,
                         const Period& period = {});

} // namespace print_values
