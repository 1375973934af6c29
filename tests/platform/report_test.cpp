/*
 * Builds reports from small HTML templates and rows of a test database, writes them as PDF files
 * and reads the pages back to check their size, text and order. Values reach a template as named
 * maps, and a section repeats over the rows in such a map. Meta elements in the template choose
 * the paper and the band, the list that is cut into pages. A report has its first page once it is
 * created; writing the PDF or running the event loop under a preview brings the others.
 */
#include "platform/dataset.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using report::Report;
using report::ReportError;

// A statement-like template: a heading, a table whose rows are the band, a total after it.
const QString kListTemplate = QStringLiteral(R"(<html dir="rtl"><head>
<meta name="page" content="size: A5; margins: 10mm">
<meta name="band" content="lignes.rows">
<style>td, th { border: 1px solid black; padding: 2px; }</style></head><body>
<h2>{{titre}}</h2>
<table width="100%" cellspacing="0"><thead><tr><th>N°</th><th>Montant</th></tr></thead>
{{#lignes.rows}}<tr><td>Ligne {{NUM_CREDIT_AUTO}}</td><td>{{SOMME_CREDIT}}</td></tr>{{/lignes.rows}}
</table>
<p>Fin de liste : {{lignes.count}} lignes</p>
</body></html>)");

// Opening for writing empties an existing file, so a test can reuse one name for several
// templates. The file is closed on return, before a report reads the path.
QString writeTemplate(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

// Entries of one tiers, 1.00, 2.00, ... read back as a dataset of the database.
Dataset& entriesOf(TestDatabase& db, int count) {
    const int tiers = db.addTiers(QStringLiteral("Client"));
    // One transaction holds the inserts, and it is committed before the dataset is opened, so the
    // query does not depend on uncommitted rows.
    fb::Transaction together(db.connection());
    for (int i = 1; i <= count; ++i)
        db.addEntry(tiers, QStringLiteral("CREDIT"), i, QDate(2026, 1, 1).addDays(i));
    together.commit();
    // Callers get a reference and do not delete the dataset. It reads through the connection of
    // db, so db must outlive its use.
    auto* dataset = new Dataset(
        db.connection(), QStringLiteral("lignes"),
        QStringLiteral("SELECT NUM_CREDIT_AUTO, SOMME_CREDIT FROM CREDIT ORDER BY NUM_CREDIT_AUTO"),
        &db.dm());
    dataset->open();
    return *dataset;
}

TEST(ReportRenderer, ALongListIsCutIntoPagesEachRowOnceInOrderHeadingOnEveryPageTotalAtTheEnd) {
    TestDatabase db;
    Dataset& lines = entriesOf(db, 120);
    QTemporaryDir dir;
    auto made = Report::fromFile(writeTemplate(dir, "liste.html", kListTemplate),
                                 {{"titre", "Liste des crédits"}, {"lignes", report::datasetValues(lines)}});
    EXPECT_EQ(made->readyPageCount(), 1); // the first page is made at once, the others on demand
    const QString pdf = dir.filePath("liste.pdf");
    report::writePdf(*made, pdf);

    const auto sizes = pdf_reading::pageSizes(pdf);
    // With three pages or more, pages[1] below exists and is not also the last page.
    ASSERT_GE(sizes.size(), 3u);
    for (const QSizeF& size : sizes) {
        // A5 is 148 by 210 mm. In points these are fractions, 148 mm being about 419.5, so the
        // size read is rounded before comparing.
        EXPECT_EQ(qRound(size.width()), pdf_reading::pointsOfMm(148));
        EXPECT_EQ(qRound(size.height()), pdf_reading::pointsOfMm(210));
    }
    const QStringList pages = pdf_reading::pageTexts(pdf);
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(sizes.size()));
    const QString all = pages.join(u'\n');
    // Starts below index 0, so a row found at the very start would still count as later. The pages
    // are joined in order, so growing positions prove the order across page breaks too.
    qsizetype at = -1;
    for (int row = 0; row < lines.rowCount(); ++row) {
        // The line break closes the number: without it "Ligne 1" would also be found inside "Ligne
        // 10" or "Ligne 120", and the count would not be 1.
        const QString line = QStringLiteral("Ligne %1\n").arg(lines.value(row, 0).toInt());
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
        const qsizetype next = all.indexOf(line);
        EXPECT_GT(next, at) << "rows out of order at " << line.toStdString();
        at = next;
    }
    // The amount of the last entry, 120, is printed with two decimals and a point.
    EXPECT_TRUE(all.contains("120.00"));
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("Montant")) << "the heading of the table repeats on every page";
    EXPECT_TRUE(pages.first().contains("Liste des crédits"));
    EXPECT_FALSE(pages[1].contains("Liste des crédits"))
        << "the head of the report is on its first page only";
    EXPECT_TRUE(pages.last().contains("Fin de liste : 120 lignes"));
    EXPECT_FALSE(pages.first().contains("Fin de liste"));
}

TEST(ReportRenderer, ARollIsOnePageAsLongAsItsLines) {
    TestDatabase db;
    Dataset& lines = entriesOf(db, 60);
    const QString roll =
        QStringLiteral(R"(<html><head><meta name="page" content="size: 58mm auto; margins: 2mm"></head>
<body><p>Ticket</p>{{#lignes.rows}}<p>Ligne {{NUM_CREDIT_AUTO}} : {{SOMME_CREDIT}}</p>{{/lignes.rows}}<p>Merci</p></body></html>)");
    QTemporaryDir dir;
    std::vector<double> heights;
    // Both tickets come from the same 60 entries, the short one keeping the first 3, so only the
    // number of lines can change the height.
    for (const int rows : {3, 60}) {
        QVariantMap values = report::datasetValues(lines);
        // Only the list is shortened; the count in the map still tells the whole dataset, which
        // this template does not print.
        QVariantList kept = values["rows"].toList().mid(0, rows);
        values["rows"] = kept;
        auto made = Report::fromText(roll, {{"lignes", values}});
        const QString pdf = dir.filePath(QStringLiteral("roll%1.pdf").arg(rows));
        report::writePdf(*made, pdf);
        const auto sizes = pdf_reading::pageSizes(pdf);
        ASSERT_EQ(sizes.size(), 1u) << rows << " lines still make one ticket";
        EXPECT_EQ(qRound(sizes[0].width()), pdf_reading::pointsOfMm(58));
        heights.push_back(sizes[0].height());
        const QString text = pdf_reading::pageTexts(pdf).join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("Ligne %1").arg(lines.value(rows - 1, 0).toInt())));
        EXPECT_TRUE(text.contains("Merci"));
    }
    // With "Ticket" and "Merci" the tickets have 5 and 62 paragraphs, a ratio of about 12. Asking
    // for more than 4 leaves room for margins and spacing, which do not grow with the lines.
    EXPECT_GT(heights[1], heights[0] * 4);
}

TEST(ReportRenderer, FaultsNameTheFileAndThePlace) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QString text;   // null: the file is missing
        QString expect; // in the message
    };
    // The unclosed section opens after two line breaks, hence "ligne 3". In the last case the band
    // names rows while the template repeats only lignes, and the message must name the list not
    // found.
    const std::vector<Case> cases{
        {"missing file", QString(), QStringLiteral("introuvable : %1").arg(dir.filePath("absent.html"))},
        {"unclosed section", QStringLiteral("<p>a</p>\n<p>b</p>\n{{#rows}}<p>x</p>"),
         QStringLiteral("ligne 3")},
        {"band not in the template",
         QStringLiteral("<meta name=\"band\" content=\"rows\"><p>{{#lignes}}x{{/lignes}}</p>"),
         QStringLiteral("la liste rows")},
    };
    for (const Case& c : cases) {
        // The test is isNull, not isEmpty: an empty template would still be a file to write, while
        // a null one stands for no file.
        const QString path =
            c.text.isNull() ? dir.filePath("absent.html") : writeTemplate(dir, "faulty.html", c.text);
        try {
            Report::fromFile(path, {});
            // Reached only when no exception was thrown, so a fault that passes silently fails the
            // test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.text().contains(c.expect)) << c.what << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(path)) << c.what << ": " << e.text().toStdString();
        }
    }
}

TEST(ReportPreview, ShowsTheFirstPageAtOnceAndTheOthersFollowAndExportsThePdf) {
    TestDatabase db;
    Dataset& lines = entriesOf(db, 150);
    Localizer arabic(Language::Arabic);
    auto made =
        Report::fromText(kListTemplate, {{"titre", "Liste"}, {"lignes", report::datasetValues(lines)}});
    report::ReportPreview preview(made, arabic);
    preview.setTitle(QStringLiteral("Mouvement Client"));
    preview.show();
    // Read straight after show, before the test runs the event loop, so the pages made later are
    // not there yet.
    EXPECT_EQ(preview.shownPageCount(), 1);
    EXPECT_EQ(preview.layoutDirection(), Qt::RightToLeft);
    // qWaitFor runs the event loop while it waits, which lets the remaining pages be made; it
    // gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->isComplete(); }, 20000));
    // One more round of events lets the preview take in the last pages before its count is
    // compared with the report's.
    QApplication::processEvents();
    EXPECT_EQ(preview.shownPageCount(), made->readyPageCount());
    EXPECT_GT(preview.shownPageCount(), 3);
    // The label is found by its object name, so renaming it breaks this line. Only the number is
    // looked for, not the words around it.
    EXPECT_TRUE(
        preview.findChild<QLabel*>("pageCount")->text().contains(QString::number(made->readyPageCount())));
    EXPECT_TRUE(preview.untranslatedTexts().isEmpty())
        << preview.untranslatedTexts().join(", ").toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(preview.exportPdfTo(dir.filePath("apercu.pdf")));
    EXPECT_EQ(pdf_reading::pageSizes(dir.filePath("apercu.pdf")).size(),
              static_cast<size_t>(made->readyPageCount()));
}

} // namespace
