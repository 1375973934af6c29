#pragma once

#include <QString>
#include <vector>

class TMenu_principale;

// The names under which the main window opens the other windows (their class names).
namespace window_name {
inline const QString kNewTiers = QStringLiteral("TFclient");
inline const QString kModifyTiers = QStringLiteral("TFclient_modifier");
inline const QString kNewCredit = QStringLiteral("TNouveau_credit");
inline const QString kNewPayment = QStringLiteral("TNouveau_versemment");
inline const QString kModifyCredit = QStringLiteral("TNouveau_credit_modifier");
inline const QString kModifyPayment = QStringLiteral("TNouveau_versemment_modifier");
inline const QString kUsers = QStringLiteral("TGUtils");
inline const QString kHistory = QStringLiteral("THisto");
inline const QString kPaymentLibrary = QStringLiteral("TFObservation_versement");
inline const QString kCreditLibrary = QStringLiteral("TFObservation_credit");
inline const QString kStatistics = QStringLiteral("Tform_solde");
inline const QString kCompanyHeader = QStringLiteral("TFentete");
inline const QString kImportTiers = QStringLiteral("TFimport_tiers");
inline const QString kTemplateEditor = QStringLiteral("TemplateEditor");

// What the user asks for when opening the window: the French caption of its menu entry or button,
// for the message given while the window is not in this build.
QString askedFor(const QString& windowName);
} // namespace window_name

// The print entries of the main window: the template each opens and the title of its preview.
// The two lists' entries of the same caption open templates of their own.
struct PrintEntry {
    QString templateName;
    QString title;
};
std::vector<PrintEntry> printEntries();

// Registers on the main window the openers of every window that exists in this build.
void installWindowOpeners(TMenu_principale& window);
