/*
 * Prints vouchers, tickets and statements from the main window and checks them as PDF files. Each
 * test inserts entries straight into the database, then opens the window so that its lists read
 * them, and triggers a menu action or the statement button. The fixture catches the modal preview,
 * exports it and closes it, which lets the blocked call return. The checks then read page sizes
 * and text back from the file, or the messages shown when no preview came. Expected balances are
 * worked out by hand from the inserted amounts.
 */
#include "platform/date_box.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "printing_fixture.h"
#include "reports/printing.h"
#include "tests/support/pdf_reading.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Every voucher and ticket prints the selected entry of its list, not the first nor the latest.
TEST_F(Printing, EachVoucherAndTicketPrintsTheSelectedEntryOnItsPaper) {
    const int first = entry("CREDIT", 1111.5, QDate(2026, 3, 1), QTime(9, 0));
    const int second = entry("CREDIT", 2222.25, QDate(2026, 3, 2), QTime(9, 0), QStringLiteral("سكر و زيت"));
    entry("CREDIT", 3333, QDate(2026, 3, 3), QTime(9, 0));
    entry("VERSEMENT", 400, QDate(2026, 3, 4), QTime(9, 0));
    const int payment = entry("VERSEMENT", 500, QDate(2026, 3, 5), QTime(9, 0));
    entry("VERSEMENT", 600, QDate(2026, 3, 6), QTime(9, 0));
    showWindow();
    // Credits and payments are rows of the same table, so both lists are searched by the same key.
    // Each target is the middle one of three, so neither end of a list can pass for it in either
    // sort order.
    ASSERT_TRUE(window->creditList().locate("NUM_CREDIT_AUTO", second));
    ASSERT_TRUE(window->paymentList().locate("NUM_CREDIT_AUTO", payment));

    struct Case {
        const char* button;
        int entry; // in the button's menu
        QString file;
        double widthMm;
        double heightMm; // 0: a roll, as long as the ticket
        int entryKey;
        QString amount;
        QString title;
        // The running balance just after this entry, unlike the balance today, which is the same
        // in all the cases.
        QString balanceAfter;
        QString inWords;
    };
    const QString credit = QStringLiteral("وصل دين"), pay = QStringLiteral("وصل تسديد");
    // 2222.25 is spelled as dinars, then 25 centimes; for 500.00 the expected words stop at the
    // dinars.
    const QString twoThousand = QStringLiteral("ألفان ومائتان واثنان وعشرون دينار جزائري وخمسة وعشرون سنتيم");
    const QString fiveHundred = QStringLiteral("خمسمائة دينار جزائري");
    // Balance after the second credit: 1111.50 + 2222.25; after the payment of 500: 6666.75 - 900.
    const std::vector<Case> cases{
        {"creditPrintButton", 0, "c6", 58, 0, second, "2222,25", credit, "3333,75", twoThousand},
        {"creditPrintButton", 1, "c8", 80, 0, second, "2222,25", credit, "3333,75", twoThousand},
        {"creditPrintButton", 2, "cA6", 105, 148, second, "2222,25", credit, "3333,75", twoThousand},
        {"creditPrintButton", 3, "cA5", 148, 210, second, "2222,25", credit, "3333,75", twoThousand},
        {"paymentPrintButton", 0, "v6", 58, 0, payment, "500,00", pay, "5766,75", fiveHundred},
        {"paymentPrintButton", 1, "v8", 80, 0, payment, "500,00", pay, "5766,75", fiveHundred},
        {"paymentPrintButton", 2, "vA6", 105, 148, payment, "500,00", pay, "5766,75", fiveHundred},
        {"paymentPrintButton", 3, "vA5", 148, 210, payment, "500,00", pay, "5766,75", fiveHundred},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString pdf = printedFromMenu(c.button, c.entry, c.file);
        ASSERT_FALSE(pdf.isEmpty()) << "no preview";
        const auto sizes = pdf_reading::pageSizes(pdf);
        // Asserted rather than expected, because sizes[0] is read just below.
        ASSERT_EQ(sizes.size(), 1u) << "one voucher, one page";
        // The tolerance is in PDF points: 1.0 is about 0.35 mm.
        EXPECT_NEAR(sizes[0].width(), pdf_reading::pointsOfMm(c.widthMm), 1.0);
        if (c.heightMm > 0)
            EXPECT_NEAR(sizes[0].height(), pdf_reading::pointsOfMm(c.heightMm), 1.0);
        else
            EXPECT_GT(sizes[0].height(), sizes[0].width()) << "the ticket's length follows its lines";
        const QString text = allText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("N° %1").arg(c.entryKey))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.amount)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("N° %1").arg(first)));
        // Searched with its decimals: the balance after the second credit, 3333,75, is rightly on
        // the voucher and begins with the same digits.
        EXPECT_FALSE(text.contains("3333,00")) << "the latest credit is not printed";
        EXPECT_TRUE(text.contains(kShop));
        EXPECT_TRUE(text.contains(c.title)) << "the kind's own template";
        EXPECT_TRUE(text.contains(QStringLiteral("بن علي محمد"))) << "Arabic read back";
        EXPECT_TRUE(pdf_reading::hasShapedArabic(pdf)) << "letters joined as printed";
        EXPECT_TRUE(text.contains(c.balanceAfter)) << "the balance after that entry";
        // 6666.75 - 400 - 500 - 600.
        EXPECT_TRUE(text.contains("5166,75")) << "the balance today";
        EXPECT_TRUE(text.contains(c.inWords)) << "the amount in words";
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
}

// The four balances are looked for one after the other in the text, so a wrong order fails as
// surely as a wrong sum.
TEST_F(Printing, TheStatementListsEveryEntryOldestFirstWithItsRunningBalance) {
    // Entered out of order: the statement orders by date then time, whatever the lists show.
    entry("VERSEMENT", 300, QDate(2026, 2, 10), QTime(16, 0));
    // Same day as the payment above but earlier in time. Were the payment taken first, the balance
    // would read 250.50 - 300 = -49.50 instead of 1250,50 and then 950,50.
    entry("CREDIT", 1000, QDate(2026, 2, 10), QTime(8, 30));
    entry("CREDIT", 250.5, QDate(2026, 1, 5), QTime(12, 0));
    entry("VERSEMENT", 100, QDate(2026, 3, 1), QTime(10, 0));
    showWindow(Language::French);
    const QString pdf = printed([&] { child<QPushButton>("cxButton6")->click(); }, "statement");
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = allText(pdf);
    const QStringList balances{"250,50", "1250,50", "950,50", "850,50"};
    qsizetype at = -1;
    for (const QString& balance : balances) {
        // Starts just past the previous match. A balance missing from the rest of the text gives
        // -1, which is never greater than `at`, even on the first turn.
        const qsizetype next = text.indexOf(balance, at + 1);
        EXPECT_GT(next, at) << balance.toStdString() << " in order in\n" << text.toStdString();
        at = next;
    }
    EXPECT_TRUE(text.contains("1250,50")) << "total of the credits";
    // 300 + 100, a figure that is neither an entry nor one of the running balances.
    EXPECT_TRUE(text.contains("400,00")) << "total of the payments";
    EXPECT_EQ(qRound(pdf_reading::pageSizes(pdf).at(0).width()), pdf_reading::pointsOfMm(210));
}

// The entries before February are summed into one opening figure, those of February are listed,
// and the one of March is left out: 1000 - 200 = 800, then + 70 = 870, then - 30 = 840.
TEST_F(Printing, AStatementOfAPeriodStartsFromTheBalanceBroughtForward) {
    entry("CREDIT", 1000, QDate(2026, 1, 5), QTime(9, 0));
    entry("VERSEMENT", 200, QDate(2026, 1, 20), QTime(9, 0));
    entry("CREDIT", 70, QDate(2026, 2, 3), QTime(9, 0));
    entry("VERSEMENT", 30, QDate(2026, 2, 27), QTime(9, 0));
    entry("CREDIT", 5000, QDate(2026, 3, 2), QTime(9, 0));
    showWindow(Language::French);
    const QString pdf = printed([&] { child<QPushButton>("cxButton6")->click(); }, "period",
                                [](report::ReportPreview& preview) {
                                    // This runs inside the open preview, and the export follows as
                                    // soon as it returns, so the period has to be applied by then.
                                    preview.findChild<DateBox*>("periodFrom")->setDate(QDate(2026, 2, 1));
                                    preview.findChild<DateBox*>("periodTo")->setDate(QDate(2026, 2, 28));
                                    preview.findChild<QPushButton*>("periodApply")->click();
                                });
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = allText(pdf);
    // The wording is Arabic although the window was opened in French.
    EXPECT_TRUE(text.contains("الرصيد في 01/02/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("800,00")) << "brought forward: 1000 - 200";
    EXPECT_TRUE(text.contains("870,00"));
    EXPECT_TRUE(text.contains("840,00")) << "the balance at the period's end";
    // Also gives the check above its meaning: with this credit counted the balance would be
    // 5840,00, which contains 840,00 too.
    EXPECT_FALSE(text.contains("5000,00")) << "after the period";
    // Looked for by its date, since its amount is already part of the 800,00 brought forward.
    EXPECT_FALSE(text.contains("05/01/2026")) << "before the period";
}

// The same action is run twice in one window with another row selected in between; pages or text
// left from the first run would show in the second file.
TEST_F(Printing, PrintingTwiceShowsTheSecondReportAlone) {
    const int a = entry("CREDIT", 10, QDate(2026, 3, 1), QTime(9, 0));
    const int b = entry("CREDIT", 20, QDate(2026, 3, 2), QTime(9, 0));
    showWindow();
    window->creditList().locate("NUM_CREDIT_AUTO", a);
    // The returned path is not needed: this run is there to have a report printed before the one
    // that is checked.
    printedFromMenu("creditPrintButton", 3, "first");
    window->creditList().locate("NUM_CREDIT_AUTO", b);
    const QString pdf = printedFromMenu("creditPrintButton", 3, "second");
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdf_reading::pageSizes(pdf).size(), 1u);
    const QString text = allText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("N° %1").arg(b)));
    EXPECT_FALSE(text.contains(QStringLiteral("N° %1").arg(a)));
}

// Two refusals in turn: first a tiers is selected but a template file is gone, then the templates
// no longer matter because no tiers is selected.
TEST_F(Printing, WithoutATiersOrATemplateNoPreviewOpensAndTheMessageSaysWhy) {
    entry("CREDIT", 10, QDate(2026, 3, 1), QTime(9, 0));
    showWindow();
    // A template missing from the working folder: its name in the message, no empty preview.
    ASSERT_TRUE(QFile::remove(printing::templatePath(db.workingFolder(), printing::kCredit6cm)));
    EXPECT_TRUE(printedFromMenu("creditPrintButton", 0, "missing").isEmpty());
    ASSERT_EQ(dialogs.texts("error").size(), 1);
    // The path is accepted either normalised or as plainly joined to the working folder.
    EXPECT_TRUE(dialogs.texts("error").first().contains(
                    QDir::cleanPath(db.workingFolder() + "etat/bon_credit_6cm.html")) ||
                dialogs.texts("error").first().contains(db.workingFolder() + "etat/bon_credit_6cm.html"));
    // The payment list's ticket of the same caption has a template of its own, still there.
    EXPECT_FALSE(printedFromMenu("paymentPrintButton", 0, "other").isEmpty());

    // From here on, the messages counted are those of the attempts without a tiers.
    dialogs.shown.clear();
    // A name nobody has empties the list, which leaves no tiers to print for.
    child<QLineEdit>("cxTextEdit1")->setText(QStringLiteral("zzz nobody"));
    ASSERT_TRUE(tiersList().isEmpty());
    int asked = 0;
    for (const char* button : {"creditPrintButton", "paymentPrintButton"})
        for (QAction* action : child<QPushButton>(button)->menu()->actions()) {
            EXPECT_TRUE(printed([action] { action->trigger(); }, "none").isEmpty())
                << action->text().toStdString();
            ++asked;
        }
    EXPECT_TRUE(printed([&] { child<QPushButton>("cxButton6")->click(); }, "none").isEmpty());
    ++asked;
    // Two menus of four entries and the statement button. A menu that lost an entry would
    // otherwise shorten both sides of the comparison below and go unnoticed.
    EXPECT_EQ(asked, 9);
    // One identical message per attempt. The 6 cm credit ticket is among them with its template
    // still deleted, so the missing tiers has to be noticed before the missing template.
    EXPECT_EQ(dialogs.texts("information"), QStringList(asked, kChooseTiers));
}

} // namespace
