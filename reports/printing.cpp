#include "reports/printing.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "data/report_templates.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/print_language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace printing {

namespace {

// "Du" and "Au" above the pages of the statement; "Filtrage" makes it again for those days.
void addPeriodBoxes(report::ReportPreview& preview, LedgerHub& hub, const QString& workingFolder) {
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
    apply->setAutoDefault(false);
    row->addWidget(apply);
    row->addStretch();
    QObject::connect(apply, &QPushButton::clicked, &preview, [&preview, &hub, workingFolder, from, to] {
        if (from->holdsAPartDate() || to->holdsAPartDate()) {
            Dialogs::current().warning(&preview, DateBox::invalidDateText());
            return;
        }
        const print_values::Period period{from->date().value_or(QDate()), to->date().value_or(QDate())};
        guarded(&preview, [&] { preview.setReport(makeReport(hub, workingFolder, kStatement, period)); });
    });
}

} // namespace

QString templatePath(const QString& workingFolder, const QString& baseName) {
    return workingFolder + QStringLiteral("etat/") + baseName + QStringLiteral(".html");
}

Language languageOf(LedgerHub& hub) {
    return print_language::ofVouchers(print_language::read(hub.dataModule()));
}

QVariantMap valuesFor(LedgerHub& hub, const QString& templateText, const print_values::Period& period) {
    const auto tiers = hub.selectedTiers();
    const int number = tiers ? tiers->number : 0;
    DataModule1& dm = hub.dataModule();
    // A voucher's balances need the entries' amounts only: the whole statement is read for a template
    // that names it.
    const auto listed = print_values::Listed::by(templateText);
    const fb::Rows entries = dm.connection().query(
        listed.statement ? print_values::statementSql() : print_values::balancesSql(), {number});
    return print_values::reportValues(dm, entries, listed, hub.creditList(), hub.paymentList(), number,
                                      languageOf(hub), period);
}

std::shared_ptr<report::Report> makeReport(LedgerHub& hub, const QString& workingFolder,
                                           const QString& baseName, const print_values::Period& period) {
    const QString path = templatePath(workingFolder, print_language::templateName(baseName, languageOf(hub)));
    const QString text = report::readTemplate(path);
    return report::Report::fromText(text, valuesFor(hub, text, period), path);
}

void preview(LedgerHub& hub, const QString& workingFolder, const QString& baseName, const QString& title,
             const std::function<void(report::ReportPreview&)>& shown) {
    report::ReportPreview preview(makeReport(hub, workingFolder, baseName), hub.currentLocalizer(),
                                  hub.hubWindow());
    preview.setTitle(title);
    const QString file = print_language::templateName(baseName, languageOf(hub)) + QStringLiteral(".html");
    preview.setNotice(report_templates::olderCopyNotice(workingFolder, file));
    if (baseName == kStatement)
        addPeriodBoxes(preview, hub, workingFolder);
    if (shown)
        QTimer::singleShot(0, &preview, [&preview, shown] { shown(preview); });
    preview.exec();
}

} // namespace printing
