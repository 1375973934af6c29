/*
 * Builds once the table that describes the balances and statistics window: for each tab its
 * caption, its lists with their columns and footers, and its print. Two helpers lay out the lists
 * that repeat, one for the sums per tiers and one for the dated entries, and tabs() sets their
 * results beside the first tab's own layout. No data is read here: the field names have to match
 * the columns the statements of statistics_queries select.
 */
#include "reports/statistics_tabs.h"

#include "reports/statistics_lists.h"
#include "reports/statistics_queries.h"

namespace statistics_tabs {

namespace {

using Summary = DataGrid::Summary;

// "N°", code, name and the three sums of a balance list; `who` names the tiers ("Client", "Fournisseur").
List balanceList(const QString& dataset, const QString& who) {
    // The values are positional, in the order of List and then of Column. The two empty ones are
    // the heading, needed only where a tab holds several lists, and the column with kept sums.
    // With `who` "Fournisseur" the captions become "Code Fournisseur" and "Nom Fournisseur".
    return {
        dataset,
        {},
        {},
        {{QStringLiteral("NUM_CLIENT_AUTO"), QStringLiteral("N°"), Format::Number, Summary::Count, true},
         {QStringLiteral("NUM_CLIENT"), QStringLiteral("Code ") + who, Format::Text, Summary::None, false},
         {QStringLiteral("NOM_PRENOM"), QStringLiteral("Nom ") + who, Format::Text, Summary::None, false},
         {QStringLiteral("SUM_C"), QStringLiteral("Total Crédit"), Format::Amount, Summary::Sum, false},
         {QStringLiteral("SUM_V"), QStringLiteral("Total Versement"), Format::Amount, Summary::Sum, false},
         {QStringLiteral("SUM_T"), QStringLiteral("Solde Actuel"), Format::Amount, Summary::Sum, false}}};
}

// `amountField` serves twice, as List::amount and as the field of the summed column, so the footer
// and the kept sums speak of the same column. The fields here are among those EntryColumns::Shown
// selects; a column on NUM_CLIENT or DATE_LIMITE_REGLEMENT would need EntryColumns::All.
List entryList(const QString& dataset, const QString& heading, const QString& number, const QString& who,
               const QString& amountField, const QString& amountCaption) {
    return {dataset,
            heading,
            amountField,
            {{QStringLiteral("NUM_CLIENT_AUTO"), number, Format::Number, Summary::None, true},
             {QStringLiteral("NOM_PRENOM"), who, Format::Text, Summary::None, false},
             {QStringLiteral("DATE_CREDIT"), QStringLiteral("Date"), Format::Date, Summary::None, true},
             {QStringLiteral("TIME_CREDIT"), QStringLiteral("Heure"), Format::Time, Summary::None, true},
             {amountField, amountCaption, Format::Amount, Summary::Sum, false},
             {QStringLiteral("TYPE_TIERS"), QStringLiteral("Type"), Format::Text, Summary::None, false},
             {QStringLiteral("TELEPHONE"), QStringLiteral("Tél"), Format::Text, Summary::None, false}}};
}

} // namespace

// Callers share one table, built on the first call and kept until the program ends, so references
// into it stay valid.
const std::vector<Tab>& tabs() {
    using namespace statistics_lists;
    // The order here is the order of the tabs in the table. The balance tabs leave Print::columns
    // empty, which gives their templates every column of the list; the last tab has an empty
    // Print, hence no template file, which disables its buttons.
    static const std::vector<Tab> all{
        {QStringLiteral("Tous les Tiers"),
         {{kTousClient,
           {},
           {},
           {{QStringLiteral("NUM_CLIENT"), QStringLiteral("Code Tiers"), Format::Text, Summary::Count, false},
            {QStringLiteral("NOM_PRENOM"), QStringLiteral("Nom et Prénom Tiers"), Format::Text, Summary::None,
             false},
            {QStringLiteral("TELEPHONE"), QStringLiteral("Téléphone"), Format::Text, Summary::None, false},
            {QStringLiteral("SOLDE_MAX"), QStringLiteral("Solde Max"), Format::Amount, Summary::None, false},
            {QStringLiteral("DATE_LIMITE_REGLEMENT"), QStringLiteral("Date limite de reglement"),
             Format::Date, Summary::None, true},
            {QStringLiteral("TYPE_TIERS"), QStringLiteral("Type"), Format::Text, Summary::None, false}}}},
         // The list shares the rows of the tiers held in memory, with their other columns.
         {QStringLiteral("tous_clients.html"), QStringLiteral("tous_client1"),
          QStringLiteral("Tous les Tiers"), statistics_queries::tousClientColumns()}},
        {QStringLiteral("Les Clients Avec Crédit"),
         {balanceList(kClientCredit, QStringLiteral("Client"))},
         {QStringLiteral("clients_credit.html"), QStringLiteral("client_credit1"),
          QStringLiteral("Les Clients Avec Crédit")}},
        {QStringLiteral("Liste des Clients Hos délai"),
         {balanceList(kClientDelai, QStringLiteral("Client"))},
         {QStringLiteral("hors_delai_clients.html"), QStringLiteral("client_delai1"),
          QStringLiteral("Liste des Clients Hos délai")}},
        {QStringLiteral("Les Fournisseur Avec Dette"),
         {balanceList(kFournisseurCredit, QStringLiteral("Fournisseur"))},
         {QStringLiteral("fournisseur_dette.html"), QStringLiteral("fournisseur_credit1"),
          QStringLiteral("Dette de Fournisseurs")}},
        {QStringLiteral("Liste des Crédits et versements"),
         {entryList(kListeCredit, QStringLiteral("Liste des Crédits"), QStringLiteral("N° Four"),
                    QStringLiteral("Fournisseur"), QStringLiteral("SOMME_CREDIT"),
                    QStringLiteral("Montant Crédit")),
          entryList(kListeVersement, QStringLiteral("Liste des Versements"), QStringLiteral("N° Client"),
                    QStringLiteral("Client"), QStringLiteral("SOMME_VSERMENT"),
                    QStringLiteral("Montant Versé"))},
         {}},
    };
    return all;
}

} // namespace statistics_tabs
