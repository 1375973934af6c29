#pragma once

#include "platform/language.h"
#include "reports/statistics_tabs.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

class Dataset;

namespace report {
class Report;
}

// The printed balance lists: each tab's template receives its list under the tab's report name, with
// the period, the shop's header, the totals, the title and the interface language.
namespace statistics_print {

// The names a template sees:
//   <reportDataset>: the list (report::datasetValues: rows, count, empty) and "totals" with
//                    SUM_C, SUM_V, SUM_T (and the balance, ages and advance of the age of debts) added up
//                    over its rows, when it has those columns; amounts as the windows write them
//                    ("1011595,17", isolated left to right);
//   ENTETE_ENTREPRISE: the shop's header (its current row under "current");
//   titre, du, au (dd/MM/yyyy; empty before the first filtering), arabic / french (bools), langue
//   ("ar" or "fr"): the print's language, `language`.
QVariantMap values(const statistics_tabs::Print& print, const Dataset& list, const Dataset& header,
                   const QDate& start, const QDate& end, Language language);

// The report of a tab made from its template in `templateFolder`. Throws report::ReportError when
// the template cannot be read or is faulty.
std::shared_ptr<report::Report> make(const QString& templateFolder, const statistics_tabs::Print& print,
                                     const QVariantMap& values);

} // namespace statistics_print
