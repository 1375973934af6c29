#include "ledger/window_openers.h"

#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "tiers/TFclient.h"
#include "tiers/TFclient_modifier.h"

#include <QMap>

namespace {

// Each window is created anew at each opening and shown modally over the main window.
template <class Window> void openModal(TMenu_principale& window, const QString& name) {
    window.setOpener(name, [](LedgerHub& hub) {
        Window dialog(hub, hub.hubWindow());
        dialog.exec();
    });
}

} // namespace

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
    };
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
}
