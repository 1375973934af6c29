#pragma once

#include "platform/language.h"
#include "reports/print_values.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class LedgerHub;
class QWidget;

namespace report {
class Report;
class ReportPreview;
} // namespace report

// The vouchers, tickets and statement printed from the main window: each fills its template of the
// working folder's "etat" with the selected tiers's lists as the main window holds them (their
// current rows are the entries printed) and shows it in a modal preview. Nothing is written.
namespace printing {

// Base names of the templates (file "etat/NAME.html" of the working folder, in Arabic; "etat/NAME_fr.html"
// in French): the print's language is the shop's (print_language.h).
inline const QString kCredit6cm = QStringLiteral("bon_credit_6cm");
inline const QString kCredit8cm = QStringLiteral("bon_credit_8cm");
inline const QString kCreditA6 = QStringLiteral("bon_credit");
inline const QString kCreditA5 = QStringLiteral("bon_credit_A5");
inline const QString kPayment6cm = QStringLiteral("bon_versement_6cm");
inline const QString kPayment8cm = QStringLiteral("bon_versement_8cm");
inline const QString kPaymentA6 = QStringLiteral("bon_versement");
inline const QString kPaymentA5 = QStringLiteral("bon_versement_A5");
inline const QString kStatement = QStringLiteral("un_client");

QString templatePath(const QString& workingFolder, const QString& baseName);
// The language the shop prints its vouchers, tickets and statements in.
Language languageOf(LedgerHub& hub);

// What a print acts on, taken from the main window when the user chooses it: the selected tiers and
// its two lists with their current rows, as they were then. The print keeps it; the main window's
// selection follows other workstations afterwards.
struct Shown {
    int tiers = 0; // NUM_CLIENT_AUTO; 0 when none was selected
    print_values::ShownList credits;
    print_values::ShownList payments;
    // A voucher's or ticket's entry: the current row of its list (credits for a credit's template).
    std::optional<int> entry;
    // The shop's print language for vouchers, tickets and statements, read once at the choice.
    Language language = Language::Arabic;
};
Shown shownNow(LedgerHub& hub, const QString& baseName = {});

// What a template receives for that tiers and those lists (the statement read again). Only the lists
// the template's text names are given row by row.
QVariantMap valuesFor(LedgerHub& hub, const Shown& shown, const QString& templateText,
                      const print_values::Period& period = {});

// The report of that template for the tiers shown (its statement read again). Throws the database's
// error, or report::ReportError for a template missing or faulty. A tiers or an entry deleted
// elsewhere since is refused (fb::Error of row_checks' sentences): nothing is printed.
std::shared_ptr<report::Report> makeReport(LedgerHub& hub, const QString& workingFolder,
                                           const QString& baseName, const Shown& shown,
                                           const print_values::Period& period = {});
// The same for what the main window shows now.
std::shared_ptr<report::Report> makeReport(LedgerHub& hub, const QString& workingFolder,
                                           const QString& baseName, const print_values::Period& period = {});

// The preview of a voucher or ticket, or of the statement with its two optional dates "Du" and "Au"
// above the pages (the statement is then made again for that period, of the same tiers). `title` is
// French. What the main window shows is taken at the call; when it is gone from the database the
// sentence says so and no preview opens. The preview says when the shop's copy of the template is
// older than the one the application ships.
// Calls `shown` with the preview once its first page shows (tests and benchmarks look at it there).
void preview(LedgerHub& hub, const QString& workingFolder, const QString& baseName, const QString& title,
             const std::function<void(report::ReportPreview&)>& shown = {});

} // namespace printing
