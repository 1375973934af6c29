/*
 * Checks that report tables are turned round for right-to-left reading, first in the HTML text and
 * then on printed pages. The first test compares the whole markup that comes back as a string, so
 * attribute order and quoting count as well as cell order. The second builds a report whose list
 * runs over several A5 pages, writes it to a PDF and compares where words landed on the page.
 */
#include "platform/report/report.h"
#include "platform/report/table_mirroring.h"
#include "tests/support/pdf_reading.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using report::mirroredTables;

// A td without an align of its own gains align="right" when it moves, one that has an align keeps
// it, and th cells gain nothing.
TEST(TableMirroring, EachRowOfARightToLeftTableIsReversedKeepingItsSpans) {
    const struct {
        const char* html;
        const char* mirrored;
    } cases[] = {
        {"<table><tr><td>A</td><td align=\"left\">B</td></tr></table>",
         "<table><tr><td align=\"left\">B</td><td align=\"right\">A</td></tr></table>"},
        // A row shorter than its table is completed first: C stays under A, at the right.
        {"<table><tr><td colspan=\"2\">A</td><td>B</td></tr><tr><td>C</td></tr></table>",
         "<table><tr><td align=\"right\">B</td><td align=\"right\" colspan=\"2\">A</td></tr>"
         "<tr><td></td><td></td><td align=\"right\">C</td></tr></table>"},
        // A cell spanning two rows: the second row's cells take the other columns.
        {"<table><tr><th rowspan=2>A</th><th>B</th><th>C</th></tr><tr><td>D</td><td>E</td></tr></table>",
         "<table><tr><th>C</th><th>B</th><th rowspan=2>A</th></tr>"
         "<tr><td align=\"right\">E</td><td align=\"right\">D</td></tr></table>"},
        // A heading, a nested table (mirrored too) and a table that keeps its order.
        {"<table><thead><tr><th>1</th><th>2</th></tr></thead><tr><td><table><tr><td>x</td><td>y</td></tr>"
         "</table></td><td>z</td></tr></table><table dir=\"ltr\"><tr><td>l</td><td>r</td></tr></table>",
         "<table><thead><tr><th>2</th><th>1</th></tr></thead><tr><td align=\"right\">z</td><td "
         "align=\"right\"><table><tr><td align=\"right\">y</td><td align=\"right\">x</td></tr></table></td>"
         "</tr></table><table dir=\"ltr\"><tr><td>l</td><td>r</td></tr></table>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mirroredTables(QString::fromUtf8(c.html), true).toStdString(), c.mirrored);
    // With the flag off, the text must come back exactly as it went in.
    const QString ltr = QStringLiteral("<table><tr><td>A</td><td>B</td></tr></table>");
    EXPECT_EQ(mirroredTables(ltr, false), ltr);
    // A direction on the body wins over the one on the html element.
    EXPECT_TRUE(report::readsRightToLeft(QStringLiteral("<html dir=\"rtl\"><body>")));
    EXPECT_FALSE(report::readsRightToLeft(QStringLiteral("<html dir=\"rtl\"><body dir='ltr'>")));
}

// A band of a right-to-left report over several pages: every page's repeated heading and rows read
// from the right, as the first page's.
TEST(TableMirroring, EveryPageOfABandReadsFromTheRight) {
    QString rows;
    QVariantList list;
    // The last row, i = 119, holds "1119" and "119,00"; the search on the last page below depends
    // on these two texts.
    for (int i = 0; i < 120; ++i)
        list << QVariantMap{{"n", QString::number(1000 + i)}, {"v", QStringLiteral("%1,00").arg(i)}};
    const QString text = QStringLiteral(
        "<html dir=\"rtl\"><head><meta name=\"page\" content=\"size: A5; margins: 10mm\">"
        "<meta name=\"band\" content=\"list\"></head><body dir=\"rtl\"><table width=\"100%\" border=\"1\">"
        "<thead><tr><th>FIRST</th><th>LAST</th></tr></thead>{{#list}}<tr><td>{{n}}</td><td>{{v}}</td></tr>"
        "{{/list}}</table></body></html>");
    auto made = report::Report::fromText(text, {{"list", list}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("band.pdf");
    report::writePdf(*made, pdf);
    const auto words = pdf_reading::words(pdf);
    const int pages = made->pageCount();
    // Three pages at least, so that one of them is neither the first nor the last.
    ASSERT_GE(pages, 3);
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        const auto first = pdf_reading::find(words, "FIRST", page),
                   last = pdf_reading::find(words, "LAST", page);
        // Without this, a word that was not found would leave an empty box to be compared.
        ASSERT_FALSE(first.box.isNull());
        EXPECT_GT(first.box.left(), last.box.right()) << "the heading's first cell at the right";
    }
    // The last row proves that body cells, not just the repeated heading, are still reversed at
    // the end of the band.
    const auto number = pdf_reading::find(words, "1119", pages - 1),
               value = pdf_reading::find(words, "119,00", pages - 1);
    ASSERT_FALSE(number.box.isNull());
    EXPECT_GT(number.box.left(), value.box.right());
}

} // namespace
