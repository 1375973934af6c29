/*
 * Connects the names in window_name, and the print template names, to functions that open the
 * matching window. installWindowOpeners stores one opener per name on the main window; no dialog
 * is created until its opener runs and receives the hub to work with. The print openers come from
 * printEntries, whose template name serves both as the opener's name and as the template to
 * preview. askedFor stands apart: it only turns a window name into a French caption.
 */
#include "ledger/window_openers.h"

#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "ledger/opening_balance.h"
#include "reports/TFentete.h"
#include "reports/Tform_solde.h"
#include "reports/printing.h"
#include "reports/template_editor.h"
#include "tiers/TFclient.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/TFimport_tiers.h"
#include "users/TGUtils.h"
#include "users/THisto.h"

#include <QMap>

namespace {

// Each window is created anew at each opening and shown modally over the main window.
template <class Window> void openModal(TMenu_principale& window, const QString& name) {
    // The dialog is local to the opener: exec returns once it is closed and it is destroyed there,
    // so the next opening starts from a new object.
    window.setOpener(name, [](LedgerHub& hub) {
        Window dialog(hub, hub.hubWindow());
        dialog.exec();
    });
}

// A print of the main window: its preview over the selected tiers's lists, titled with the menu entry.
void openPrint(TMenu_principale& window, const QString& templateName, const QString& title) {
    // The strings are copied because the list they come from is gone when the opener runs. The
    // window is held by reference, so it must outlive this opener; its working folder is read at
    // each print, not at registration.
    window.setOpener(templateName, [&window, templateName, title](LedgerHub& hub) {
        printing::preview(hub, window.workingFolder(), templateName, title);
    });
}

} // namespace

std::vector<PrintEntry> printEntries() {
    // Captions may repeat, such as the 6 cm ticket for credits and for payments. The template name
    // is what tells entries apart, so a new entry needs one of its own.
    return {{printing::kCredit6cm, QStringLiteral("Ticket de Caisse ( 6 cm )")},
            {printing::kCredit8cm, QStringLiteral("Ticket de Caisse ( 8 cm )")},
            {printing::kCreditA6, QStringLiteral("Bon de Crédit A6")},
            {printing::kCreditA5, QStringLiteral("Bon de Crédit A5")},
            {printing::kPayment6cm, QStringLiteral("Ticket de Caisse ( 6 cm )")},
            {printing::kPayment8cm, QStringLiteral("Ticket de Caisse ( 8 cm )")},
            {printing::kPaymentA6, QStringLiteral("Bon de Versement A6")},
            {printing::kPaymentA5, QStringLiteral("Bon de Versement A5")},
            {printing::kStatement, QStringLiteral("Mouvement Client")}};
}

QString window_name::askedFor(const QString& windowName) {
    static const QMap<QString, QString> captions = {
        {kNewTiers, QStringLiteral("Nouveau Client")},
        {kModifyTiers, QStringLiteral("Modifer un Client")},
        {kNewCredit, QStringLiteral("Nouveau Crédit")},
        {kNewPayment, QStringLiteral("Nouveau versement")},
        {kModifyCredit, QStringLiteral("Crédits F4")},
        {kModifyPayment, QStringLiteral("Versements F5")},
        {kUsers, QStringLiteral("Gestion des Utilisateurs")},
        {kHistory, QStringLiteral("Actions")},
        {kPaymentLibrary, QStringLiteral("Observations de Versement")},
        {kCreditLibrary, QStringLiteral("Observations de Crédit")},
        {kStatistics, QStringLiteral("Statistiques")},
        {kCompanyHeader, QStringLiteral("Entreprise")},
        {kImportTiers, QStringLiteral("Importer des tiers…")},
    };
    // A name without a caption comes back as it is: kTemplateEditor gives "TemplateEditor".
    return captions.value(windowName, windowName);
}

void installWindowOpeners(TMenu_principale& window) {
    openModal<TFclient>(window, window_name::kNewTiers);
    openModal<TFclient_modifier>(window, window_name::kModifyTiers);
    openModal<TNouveau_credit>(window, window_name::kNewCredit);
    openModal<TNouveau_versemment>(window, window_name::kNewPayment);
    openModal<TNouveau_credit_modifier>(window, window_name::kModifyCredit);
    openModal<TNouveau_versemment_modifier>(window, window_name::kModifyPayment);
    openModal<TFObservation_versement>(window, window_name::kPaymentLibrary);
    openModal<TFObservation_credit>(window, window_name::kCreditLibrary);
    openModal<TGUtils>(window, window_name::kUsers);
    openModal<THisto>(window, window_name::kHistory);
    openModal<Tform_solde>(window, window_name::kStatistics);
    openModal<TFentete>(window, window_name::kCompanyHeader);
    // openModal does not fit here: this constructor also takes openingBalanceEntry, the function
    // that makes the entry for a row's balance.
    window.setOpener(window_name::kImportTiers, [](LedgerHub& hub) {
        TFimport_tiers dialog(hub, openingBalanceEntry, hub.hubWindow());
        dialog.exec();
    });
    for (const auto& [templateName, title] : printEntries())
        openPrint(window, templateName, title);
    // The editor also needs the working folder, read when it opens.
    window.setOpener(window_name::kTemplateEditor, [&window](LedgerHub& hub) {
        TemplateEditor editor(hub, window.workingFolder(), hub.hubWindow());
        editor.exec();
    });
}
