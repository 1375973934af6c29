/*
 * Prints four tabs of the statistics window to PDF, once in Arabic and once in French, and reads
 * the words and their places back from the pages. The database is filled once with a shop heading,
 * a client and a supplier; each pass then stores the print language, opens a new window, filters
 * and makes the reports. The checks cover the amounts, the heading, the language of the words and
 * the side on which the first column stands.
 */
#include "data/report_templates.h"
#include "platform/date_box.h"
#include "platform/report/report.h"
#include "reports/Tform_solde.h"
#include "reports/print_language.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace window_support;
using pdf_reading::Word;

namespace {

// Entries and the start of the period are counted back from the current day, because the test sets
// no end date in the window.
const QDate kToday = QDate::currentDate();

// The statistics lists and the age of debts printed in the shop's language, read back from their PDFs.
TEST(StatisticsPrints, EachListReadsFromTheRightInArabicWithAmountsAsTheWindowsWriteThem) {
    TestDatabase db;
    report_templates::install(db.workingFolder());
    // The values go by position, with nulls for those left out. The two phones and the address
    // with its town are looked for again on each print, joined by " / " and " - ".
    db.dm().callProcedure("ENTETE_ENTREPRISE_INS",
                          {QVariant(), "Epicerie Atlas", "بقالة الأطلس", "12, rue Larbi Ben M'hidi",
                           "041 33 44 55", "0770 99 88 77", QVariant(), "Oran", QVariant(), QVariant(),
                           QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    const int client = db.addTiers(QStringLiteral("بن علي محمد"));
    db.connection().execute(
        "UPDATE TIERS SET NUM_CLIENT = 'C777', SOLDE_MAX = 2500.5 WHERE NUM_CLIENT_AUTO = ?", {client});
    // Seven digits before the decimals, to show that no thousands separator is printed:
    // 1011595,17.
    db.addEntry(client, "CREDIT", 1011595.17, kToday.addDays(-40));
    const int supplier = db.addTiers(QStringLiteral("مطاحن السلام"), "FOURNISSEUR");
    db.connection().execute("UPDATE TIERS SET NUM_CLIENT = 'F555' WHERE NUM_CLIENT_AUTO = ?", {supplier});
    db.addEntry(supplier, "CREDIT", 320.25, kToday, "FOURNISSEUR");

    for (Language language : {Language::Arabic, Language::French}) {
        const bool arabic = language == Language::Arabic;
        SCOPED_TRACE(arabic ? "ar" : "fr");
        print_language::write(db.dm(),
                              arabic ? print_language::Choice::Arabic : print_language::Choice::French);
        DialogAnswerer dialogs;
        // The interface takes the other language on purpose, so a print that followed it instead
        // of the stored choice would fail.
        TestHub hub(db.dm(), arabic ? Language::French : Language::Arabic); // not the interface's
        Tform_solde w(hub);
        w.setTemplateFolder(db.workingFolder() + "etat");
        showActive(w);
        w.startBox()->setDate(kToday.addDays(-60));
        child<QPushButton>(w, "Filtrage")->click();
        // All the reports are made with this tab in front, so those of the other tabs are also
        // made without being shown.
        w.tabs()->setCurrentIndex(w.agingTab());

        // Per print: the first column's word of the row, a later column's word, a word of its language.
        const struct {
            int tab;
            QString first, later, amount, title;
        } cases[] = {
            {0, "C777", "2500,50", "2500,50", arabic ? "المتعاملين" : "Tiers"},
            {1, "C777", "1011595,17", "1011595,17", arabic ? "المدينون" : "Crédit"},
            {3, "F555", "320,25", "320,25", arabic ? "الموردين" : "Fournisseurs"},
            {w.agingTab(), "C777", "1011595,17", "1011595,17", arabic ? "أقدمية" : "Ancienneté"},
        };
        QTemporaryDir dir;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tab);
            const QString pdf = dir.filePath(QStringLiteral("list%1.pdf").arg(c.tab));
            report::writePdf(*w.makeReport(c.tab), pdf);
            // Line breaks and runs of spaces become single spaces, so a phrase broken over two
            // lines is still found.
            const QString text = pdf_reading::pageTexts(pdf).join(u'\n').simplified();
            const auto words = pdf_reading::words(pdf);
            EXPECT_TRUE(text.contains(c.amount)) << "decimal comma: " << text.toStdString();
            EXPECT_FALSE(text.contains(QString(c.amount).replace(u',', u'.')));
            EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
            EXPECT_TRUE(text.contains("041 33 44 55 / 0770 99 88 77")) << "the phones apart";
            EXPECT_TRUE(text.contains("12, rue Larbi Ben M'hidi - Oran")) << text.toStdString();
            // The period's label in the other language must not appear.
            EXPECT_EQ(text.contains(arabic ? "Période" : "الفترة"), false);
            const Word first = pdf_reading::find(words, c.first);
            const Word later = pdf_reading::find(words, c.later);
            // A null box means the word was not found; stopping here keeps the position checks
            // from comparing empty boxes.
            ASSERT_FALSE(first.box.isNull()) << text.toStdString();
            ASSERT_FALSE(later.box.isNull()) << text.toStdString();
            // Same row if the centres are less than one word's height apart, which allows for
            // slightly different boxes.
            EXPECT_LT(std::abs(first.box.center().y() - later.box.center().y()), first.box.height())
                << "one row";
            // One check for both languages: the code must lie wholly to the right of the amount in
            // Arabic, and must not in French.
            EXPECT_EQ(first.box.left() > later.box.right(), arabic)
                << "the code's column first: at the right in Arabic";
        }
        // Neither filtering nor printing may have opened a dialog.
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('|').toStdString();
    }
}

} // namespace
