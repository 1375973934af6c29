/*
 * Turns what the main window shows into a printed voucher, ticket or statement. `preview` takes
 * one snapshot with `shownNow`, and each report it shows, the first as well as those made again
 * for a period, is built from that snapshot by `makeReport`. That reads the template, lets its
 * text decide which entries `valuesRead` fetches, and fills it. Entries come from the database at
 * each making, while the credit and payment lists stay as they were at the choice. A tiers or an
 * entry deleted meanwhile ends as a warning from `reportOrSaid`.
 */
#include "reports/printing.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "data/report_templates.h"
#include "data/row_checks.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/error_wording.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/print_language.h"
#include "reports/voucher_balances.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace printing {

namespace {

// `shownNow` uses these two lists to tell whose current row is the entry printed. A voucher
// template in neither list gets no `entry`, and the check in `valuesRead` that the entry still
// exists is then skipped. The statement is in neither, as it prints no single entry.
const QStringList kCreditTemplates = {kCredit6cm, kCredit8cm, kCreditA6, kCreditA5};
const QStringList kPaymentTemplates = {kPayment6cm, kPayment8cm, kPaymentA6, kPaymentA5};

// Makes the report; a tiers or an entry gone since it was shown is said, and nothing is given.
std::shared_ptr<report::Report> reportOrSaid(QWidget* parent,
                                             const std::function<std::shared_ptr<report::Report>()>& make) {
    // Stays null when `make` throws, since the assignment is never reached; callers take null as
    // "already told to the user".
    std::shared_ptr<report::Report> made;
    const std::optional<fb::Error> refused = row_checks::refusedAsChangedElsewhere([&] { made = make(); });
    if (refused)
        Dialogs::current().warning(parent, error_wording::shown(*refused));
    return made;
}

// "Du" and "Au" above the pages of the statement; "Filtrage" makes it again for those days.
void addPeriodBoxes(report::ReportPreview& preview, LedgerHub& hub, const QString& workingFolder,
                    const Shown& shown) {
    QWidget* area = preview.headerArea();
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    const Localizer& localizer = hub.currentLocalizer();
    auto label = [&](const QString& french) {
        auto* l = new QLabel(localizer.text("ReportPreview", french), area);
        row->addWidget(l);
    };
    label(QStringLiteral("Du"));
    auto* from = new DateBox(area);
    from->setObjectName(QStringLiteral("periodFrom"));
    row->addWidget(from);
    label(QStringLiteral("Au"));
    auto* to = new DateBox(area);
    to->setObjectName(QStringLiteral("periodTo"));
    row->addWidget(to);
    auto* apply = new QPushButton(localizer.text("ReportPreview", QStringLiteral("Filtrage")), area);
    apply->setObjectName(QStringLiteral("periodApply"));
    // In a dialog, Enter would otherwise press this button while the user is still typing in a
    // date box.
    apply->setAutoDefault(false);
    row->addWidget(apply);
    row->addStretch();
    // The click comes after this function has returned, so the folder, the box pointers and the
    // snapshot are captured by value. `preview` and `hub` can be references: the preview runs
    // inside `exec()` in the caller, and being the connection's context, it ends the connection
    // with itself.
    QObject::connect(
        apply, &QPushButton::clicked, &preview, [&preview, &hub, workingFolder, from, to, shown] {
            if (from->holdsAPartDate() || to->holdsAPartDate()) {
                Dialogs::current().warning(&preview, DateBox::invalidDateText());
                return;
            }
            // An empty box gives a null date, which leaves that end open; with both empty, the
            // whole statement comes back.
            const print_values::Period period{from->date().value_or(QDate()), to->date().value_or(QDate())};
            // `setReport` is called only with a report: when the tiers has been deleted, the pages
            // already shown stay.
            guarded(&preview, [&] {
                // The tiers of the preview, whatever the main window selects now.
                if (auto report = reportOrSaid(
                        &preview, [&] { return makeReport(hub, workingFolder, kStatement, shown, period); }))
                    preview.setReport(std::move(report));
            });
        });
}

} // namespace

// `workingFolder` must end with its separator, since "etat/" is appended directly. The language
// suffix is already part of `baseName`: for "bon_credit_fr" the path ends in
// "etat/bon_credit_fr.html".
QString templatePath(const QString& workingFolder, const QString& baseName) {
    return workingFolder + QStringLiteral("etat/") + baseName + QStringLiteral(".html");
}

Language languageOf(LedgerHub& hub) {
    return print_language::ofVouchers(print_language::read(hub.dataModule()));
}

// With no tiers selected, only the language is filled: both lists stay empty and `entry` unset. An
// empty `baseName`, the default, gives the lists without an entry.
Shown shownNow(LedgerHub& hub, const QString& baseName) {
    Shown shown;
    shown.language = languageOf(hub);
    const auto tiers = hub.selectedTiers();
    shown.tiers = tiers ? tiers->number : 0;
    if (shown.tiers == 0)
        return shown; // the lists of no tiers: nothing to print
    shown.credits = print_values::ShownList::of(hub.creditList());
    shown.payments = print_values::ShownList::of(hub.paymentList());
    if (kCreditTemplates.contains(baseName))
        shown.entry = shown.credits.currentKey();
    else if (kPaymentTemplates.contains(baseName))
        shown.entry = shown.payments.currentKey();
    return shown;
}

namespace {

// The current credit and payment shown, whose balances after them a voucher prints.
std::vector<voucher_balances::Asked> askedBalances(const Shown& shown) {
    std::vector<voucher_balances::Asked> asked;
    // Both lists are asked about whatever the template, so up to two balances are wanted. A list
    // without a current row is left out.
    for (const print_values::ShownList* list : {&shown.credits, &shown.payments}) {
        const std::optional<int> key = list->currentKey();
        if (!key)
            continue;
        const int date = list->rows.columnIndex(QStringLiteral("DATE_CREDIT"));
        // A list without the date column passes a null date with its key.
        asked.push_back({*key, date < 0 ? QDate() : list->rows.values[size_t(list->current)][date].toDate()});
    }
    return asked;
}

// Reads the entries by the cheapest of three ways, then computes the values from them.
// `refuseWhatIsGone` separates a print, which must not show a deleted tiers or entry, from a plain
// request for values.
QVariantMap valuesRead(LedgerHub& hub, const Shown& shown, const QString& templateText,
                       const print_values::Period& period, bool refuseWhatIsGone) {
    DataModule1& dm = hub.dataModule();
    // A voucher's balances need the entries' amounts only: the whole statement is read for a template
    // that names it.
    const auto listed = print_values::Listed::by(templateText);
    std::optional<fb::Rows> recent;
    // Tried only for a voucher without period. When it gives no result, or was not tried, the
    // query below reads all the entries of the tiers, with their full columns only if the template
    // lists the statement.
    if (!listed.statement && period.isOpen())
        recent = voucher_balances::read(dm.connection(), shown.tiers, askedBalances(shown));
    const fb::Rows entries =
        recent ? std::move(*recent)
               : dm.connection().query(
                     listed.statement ? print_values::statementSql() : print_values::balancesSql(), {shown.tiers});
    // The entry is looked for in the rows just read, so no further query is needed. A statement
    // has no `entry` and passes straight on to the check of the tiers.
    if (refuseWhatIsGone && shown.entry) {
        const int key = entries.columnIndex(QStringLiteral("NUM_CREDIT_AUTO"));
        const bool held =
            std::any_of(entries.values.begin(), entries.values.end(),
                        [&](const QVector<QVariant>& row) { return row[key].toInt() == *shown.entry; });
        if (!held)
            row_checks::nothingChanged(row_checks::kEntryDeletedElsewhere);
    }
    QVariantMap values = print_values::reportValues(dm, entries, listed, shown.credits, shown.payments,
                                                    shown.tiers, shown.language, period);
    // The tiers's row is read there in any case: its absence costs no further look.
    if (refuseWhatIsGone && shown.tiers != 0 && values.value(QStringLiteral("tiers")).toMap().isEmpty())
        row_checks::nothingChanged(row_checks::kTiersDeletedElsewhere);
    return values;
}

} // namespace

QVariantMap valuesFor(LedgerHub& hub, const Shown& shown, const QString& templateText,
                      const print_values::Period& period) {
    // Without the refusal, a tiers or entry deleted since still gets its values instead of an
    // error.
    return valuesRead(hub, shown, templateText, period, false);
}

std::shared_ptr<report::Report> makeReport(LedgerHub& hub, const QString& workingFolder,
                                           const QString& baseName, const Shown& shown,
                                           const print_values::Period& period) {
    // The language comes from the snapshot, so a statement made again for a period keeps the
    // language of its first pages even if the shop's setting has changed.
    const QString path = templatePath(workingFolder, print_language::templateName(baseName, shown.language));
    // Read once for two uses: the text chooses which lists are given row by row, and is then the
    // one filled.
    const QString text = report::readTemplate(path);
    return report::Report::fromText(text, valuesRead(hub, shown, text, period, true), path);
}

std::shared_ptr<report::Report> makeReport(LedgerHub& hub, const QString& workingFolder,
                                           const QString& baseName, const print_values::Period& period) {
    return makeReport(hub, workingFolder, baseName, shownNow(hub, baseName), period);
}

void preview(LedgerHub& hub, const QString& workingFolder, const QString& baseName, const QString& title,
             const std::function<void(report::ReportPreview&)>& shown) {
    // What the user chose to print, taken now: the preview shows it and makes it again, nothing else.
    const Shown chosen = shownNow(hub, baseName);
    std::shared_ptr<report::Report> report =
        reportOrSaid(hub.hubWindow(), [&] { return makeReport(hub, workingFolder, baseName, chosen); });
    // The user has already been told by `reportOrSaid`.
    if (!report)
        return;
    report::ReportPreview preview(std::move(report), hub.currentLocalizer(), hub.hubWindow());
    preview.setTitle(title);
    const QString file = print_language::templateName(baseName, chosen.language) + QStringLiteral(".html");
    preview.setNotice(report_templates::olderCopyNotice(workingFolder, file));
    if (baseName == kStatement)
        addPeriodBoxes(preview, hub, workingFolder, chosen);
    // The zero timer is queued now but fires only once `exec()` runs its event loop. Calling
    // `shown` directly would be too early, and after `exec()` too late, as the preview would be
    // closed.
    if (shown)
        QTimer::singleShot(0, &preview, [&preview, shown] { shown(preview); });
    preview.exec();
}

} // namespace printing
