#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

// The report renderer: an HTML template with Mustache tags, filled with named values and laid out in
// pages that can be previewed (report_preview.h), printed or written to a PDF.
//
// How a caller uses it:
//
//     QVariantMap values;                                    // the names the template sees
//     values["ENTETE_ENTREPRISE"] = report::datasetValues(dm.ENTETE_ENTREPRISE_SEL());
//     values["titre"] = "Solde Clients";                    // a plain value: {{titre}}
//     auto made = report::Report::fromFile(folder + "etat/bon_credit_A5.html", values);
//     report::writePdf(*made, "/tmp/bon.pdf");              // or
//     report::ReportPreview::showModal(made, parentWindow, localizer, "Bon de Crédit A5");
//
// Values: a QVariantMap whose entries are texts (QString, numbers, dates: see report::text), bools
// (a section shown or not), QVariantMap (an object: {{#obj}}{{field}}{{/obj}} or {{obj.field}}) and
// QVariantList of maps (a list section, repeated once per element). report::datasetValues gives a
// dataset as {"rows": [...], "current": {...}, "count": "n", "empty": bool}.
//
// The template's head says the paper and may name one list as its band:
//     <meta name="page" content="size: A5; margins: 10mm">          A4, A5, A6, or "80mm 200mm"
//     <meta name="page" content="size: 58mm auto; margins: 3mm">    a roll: one page as long as the text
//     <meta name="band" content="etat_client1.rows">                 the section {{#etat_client1.rows}}
// Margins take one value (all sides) or four (top right bottom left), in mm. A band is laid out page by
// page, only as far as asked: the report's first page is ready at once however long the list is; the
// table that holds the band repeats its opening (and heading) on every page, and what follows the band
// comes after its last row. Without a band the whole text is laid out as one document.
// A right-to-left template (<html dir="rtl"> or <body dir="rtl">) has its tables mirrored before layout:
// the first cell of a row at the right (table_mirroring.h), which QTextDocument does not do itself.
namespace report {

// A template that cannot be read or whose Mustache text is wrong; the text names the file and the line.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

struct PageFormat {
    QSizeF sizeMm{210, 297};
    bool rollLength = false; // the height follows the content (sizeMm.height() is then the least)
    QMarginsF marginsMm{10, 10, 10, 10};
    bool operator==(const PageFormat&) const = default;
};

// Reads the <meta name="page"> of a template; A4 with 10 mm margins when there is none.
PageFormat pageFormatOf(const QString& templateText);

// The text a value shows in a report: empty for null, dd/MM/yyyy for a date (the zero date empty),
// HH:mm:ss for a time, "0.00" for a floating-point number, the value itself otherwise.
QString text(const QVariant& value);

} // namespace report

class Dataset;

namespace report {

// Every row of the dataset (each a map of its columns' texts) under "rows", the current row under
// "current" (empty when there is none), "count" and "empty".
QVariantMap datasetValues(const ::Dataset& dataset);
// The text of a floating-point number in a report (an amount as the shop writes it).
using NumberText = std::function<QString(double)>;
// The same with only the named columns in each row's map (a list holding more columns than its
// print names; every column when none is named), floating-point numbers written by `numberText` when
// given.
QVariantMap datasetValues(const ::Dataset& dataset, const QStringList& columns,
                          const NumberText& numberText = {});
// One row of a dataset as a map of its columns' texts.
QVariantMap rowValues(const ::Dataset& dataset, int row);

// The text of a template file. Throws ReportError naming a file missing or unreadable.
QString readTemplate(const QString& path);

class Report {
public:
    // Fills the template with the values and lays out the first page. Throws ReportError.
    static std::shared_ptr<Report> fromFile(const QString& templatePath, const QVariantMap& values);
    static std::shared_ptr<Report> fromText(const QString& templateText, const QVariantMap& values,
                                            const QString& name = QStringLiteral("modèle"));
    // Texts filled already (letters), each laid out as a document of its own from the top of a page, one
    // after the other, and only when its pages are asked for: the first is shown before the others are
    // laid out. The first text gives the paper and the direction. At least one text.
    static std::shared_ptr<Report> fromSections(std::vector<QString> filledTexts);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const PageFormat& pageFormat() const { return format_; }
    // Lays the report out again on other paper (page set-up); the pages made so far are dropped.
    void setPageFormat(const PageFormat& format);

    // Pages laid out so far, and whether that is all of them.
    int readyPageCount() const;
    bool isComplete() const;
    // Lays out one more page; false when every page was already made.
    bool makeNextPage();
    // Makes every page and gives their number.
    int pageCount();
    // The size of page `index` (made), in mm: the height of a roll follows its content.
    QSizeF pageSizeMm(int index) const;
    // Paints page `index` (made) in `target`, a rectangle in the painter's coordinates of the page's shape.
    void paintPage(int index, QPainter& painter, const QRectF& target) const;
    // The plain text of every page, for tests and searches.
    QString plainText();

private:
    Report();
    struct Band;
    void reset();
    bool makeBandPage();
    std::unique_ptr<QTextDocument> newDocument(const QString& html) const;

    PageFormat format_;
    QString html_;               // the filled template, when it has no band
    std::unique_ptr<Band> band_; // the filled template cut around its band
    std::vector<std::unique_ptr<QTextDocument>> pages_;
    std::unique_ptr<QTextDocument> whole_; // without a band: one document in pages
    std::vector<QString> sections_;        // texts laid out one by one (fromSections)
    std::vector<std::unique_ptr<QTextDocument>> sectionDocuments_;
    std::vector<std::pair<int, int>> sectionPages_; // per page made: its document and its page in it
    int nextBandRow_ = 0;
    bool complete_ = false;
    int lastRowsPerPage_ = 0;
    bool rightToLeft_ = false; // its tables are mirrored before layout (table_mirroring.h)
    bool mirrors_ = false;
};

// Prints every page on the printer (its paper is set to the report's). Throws ReportError.
void print(Report& report, QPrinter& printer);
// Writes every page to a PDF file. Throws ReportError when the file cannot be written.
void writePdf(Report& report, const QString& path);

} // namespace report
