/*
 * Gathers what a printed statistics list needs and builds its report. values puts the list's rows,
 * their totals, the company header, the period and the language into one map, under the names the
 * template looks up; make then loads the template with such a map.
 */
#include "reports/statistics_print.h"

#include "platform/dataset.h"
#include "platform/report/report.h"
#include "reports/company_header.h"
#include "reports/print_language.h"

#include <QDir>

namespace statistics_print {

namespace {

// Only the columns the list has get a total, so one set of names serves lists of different shapes.
// A null cell adds 0, and an empty list gives totals of zero. The totals are formatted text, not
// numbers.
QVariantMap totalsOf(const Dataset& list) {
    QVariantMap totals;
    for (const QString& column :
         {QStringLiteral("SUM_C"), QStringLiteral("SUM_V"), QStringLiteral("SUM_T"), QStringLiteral("SOLDE"),
          QStringLiteral("AGE_0_30"), QStringLiteral("AGE_31_60"), QStringLiteral("AGE_61_90"),
          QStringLiteral("AGE_91_180"), QStringLiteral("AGE_181"), QStringLiteral("AVANCE")}) {
        const int c = list.columnIndex(column);
        if (c < 0)
            continue;
        double sum = 0.0;
        for (int r = 0; r < list.rowCount(); ++r)
            sum += list.value(r, c).toDouble();
        totals[column] = print_language::amount(sum);
    }
    return totals;
}

} // namespace

QVariantMap values(const statistics_tabs::Print& print, const Dataset& list, const Dataset& header,
                   const QDate& start, const QDate& end, Language language) {
    // Amounts as the windows write them ("1011595,17").
    QVariantMap listValues = report::datasetValues(list, print.columns, print_language::amount);
    // Stored inside the list's own values, so a template reaches the totals through the list's
    // dataset name.
    listValues[QStringLiteral("totals")] = totalsOf(list);
    const bool arabic = language == Language::Arabic;
    QVariantMap headerValues = report::datasetValues(header);
    // insert replaces the "current" row already there with its printed form; the other header
    // values stay as read.
    headerValues.insert(QStringLiteral("current"),
                        company_header::printedRow(headerValues.value(QStringLiteral("current")).toMap()));
    // Both "arabic" and "french" are given, always opposite, so a template can test either without
    // a negation.
    return {{print.reportDataset, listValues},
            {QStringLiteral("ENTETE_ENTREPRISE"), headerValues},
            {QStringLiteral("titre"), print.title},
            {QStringLiteral("du"), report::text(start)},
            {QStringLiteral("au"), report::text(end)},
            {QStringLiteral("arabic"), arabic},
            {QStringLiteral("french"), !arabic},
            {QStringLiteral("langue"), arabic ? QStringLiteral("ar") : QStringLiteral("fr")}};
}

std::shared_ptr<report::Report> make(const QString& templateFolder, const statistics_tabs::Print& print,
                                     const QVariantMap& values) {
    return report::Report::fromFile(QDir(templateFolder).filePath(print.templateFile), values);
}

} // namespace statistics_print
