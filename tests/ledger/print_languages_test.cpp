#include "platform/date_box.h"
#include "printing_fixture.h"
#include "reports/amount_in_words.h"
#include "reports/print_language.h"

namespace {

using pdf_reading::Word;

// The shop of the issue: an address with its street number, a wilaya, two phones; a client with an
// Arabic name and credits and payments with French and Arabic observations.
class PrintLanguages : public Printing {
protected:
    int bigCredit = 0, payment = 0;

    void SetUp() override {
        Printing::SetUp();
        db.connection().execute(
            QStringLiteral("UPDATE ENTETE_ENTREPRISE SET ADRESSE_ENTREPRISE = ?, "
                           "WILAYA_ENTREPRISE = ?, TEL_ENTREPRISE = ?, TEL1_ENTREPRISE = ?"),
            {QStringLiteral("12, rue Larbi Ben M'hidi"), QStringLiteral("Oran"),
             QStringLiteral("041 33 44 55"), QStringLiteral("0770 99 88 77")});
        entry("CREDIT", 1500, QDate(2026, 1, 5), QTime(9, 0), {}, QStringLiteral("Sucre"));
        bigCredit =
            entry("CREDIT", 12345.67, QDate(2026, 1, 6), QTime(9, 0), {}, QStringLiteral("سكر و زيت"));
        payment = entry("VERSEMENT", 250.5, QDate(2026, 1, 7), QTime(9, 0), {}, QStringLiteral("Versement"));
        entry("CREDIT", 1000000, QDate(2026, 1, 8), QTime(9, 0));
        entry("VERSEMENT", 2000, QDate(2026, 1, 9), QTime(9, 0));
    }
    void choose(Language language) {
        print_language::write(db.dm(), language == Language::French ? print_language::Choice::French
                                                                    : print_language::Choice::Arabic);
        showWindow(language == Language::French ? Language::Arabic : Language::French); // not the window's
        ASSERT_TRUE(window->creditList().locate("NUM_CREDIT_AUTO", bigCredit));
        ASSERT_TRUE(window->paymentList().locate("NUM_CREDIT_AUTO", payment));
    }
    // The label's word stands to the right of the value's word on their line (Arabic), or to the left.
    static void expectLabelBeside(const std::vector<Word>& words, const QString& label, const QString& value,
                                  bool rightToLeft) {
        const Word l = pdf_reading::find(words, label);
        const Word v = pdf_reading::find(words, value, 0, true);
        ASSERT_FALSE(l.box.isNull()) << "no " << label.toStdString();
        ASSERT_FALSE(v.box.isNull()) << "no " << value.toStdString();
        EXPECT_LT(std::abs(l.box.center().y() - v.box.center().y()), l.box.height()) << "one line";
        if (rightToLeft)
            EXPECT_GT(l.box.left(), v.box.right())
                << label.toStdString() << " right of " << value.toStdString();
        else
            EXPECT_LT(l.box.right(), v.box.left())
                << label.toStdString() << " left of " << value.toStdString();
    }
};

// Every voucher and ticket in both print languages, whatever the interface's language.
TEST_F(PrintLanguages, EachVoucherReadsInTheShopsLanguageWithItsLabelsWhereTheyBelong) {
    for (Language language : {Language::Arabic, Language::French}) {
        const bool arabic = language == Language::Arabic;
        SCOPED_TRACE(arabic ? "ar" : "fr");
        choose(language);
        const QString nowLabel = arabic ? QStringLiteral("الحالي") : QStringLiteral("actuel");
        const QString nameLabel = arabic ? QStringLiteral("اللقب") : QStringLiteral("Prénom");
        for (int i = 0; i < 8; ++i) {
            const bool credit = i < 4;
            SCOPED_TRACE(i);
            const QString pdf = printedFromMenu(credit ? "creditPrintButton" : "paymentPrintButton", i % 4,
                                                QStringLiteral("v%1%2").arg(i).arg(arabic ? "ar" : "fr"));
            ASSERT_FALSE(pdf.isEmpty());
            const QString text = allText(pdf);
            const auto words = pdf_reading::words(pdf);
            const double amount = credit ? 12345.67 : 250.5;
            // pdftotext drops the hyphen where a line wraps ("quarante-" / "cinq").
            EXPECT_TRUE(QString(text).remove(u'-').contains(amountInWords(amount, language).remove(u'-')))
                << text.toStdString();
            EXPECT_TRUE(text.contains(credit ? "12345,67" : "250,50")) << "decimal comma";
            EXPECT_FALSE(text.contains("12345.67"));
            EXPECT_TRUE(text.contains("1011595,17")) << "the balance today";
            EXPECT_TRUE(text.contains(credit ? QStringLiteral("سكر و زيت") : QStringLiteral("Versement")))
                << "the observation typed: " << text.toStdString();
            EXPECT_TRUE(text.contains("041 33 44 55 / 0770 99 88 77")) << text.toStdString();
            // The street number before the street, the wilaya after it (a 6 cm ticket wraps the line).
            EXPECT_GT(text.indexOf("Oran"), text.indexOf("12, rue Larbi Ben M'hidi")) << text.toStdString();
            EXPECT_GE(text.indexOf("12, rue Larbi Ben M'hidi"), 0);
            EXPECT_EQ(text.contains(QStringLiteral("Bon de")), !arabic);
            expectLabelBeside(words, nowLabel, QStringLiteral("1011595,17"), arabic);
            expectLabelBeside(words, nameLabel, QStringLiteral("محمد"), arabic);
            if (!credit && i % 4 >= 2) { // A6 and A5: the amount paid, as the tickets say
                EXPECT_FALSE(text.contains(QStringLiteral("الدين :")));
            }
        }
    }
}

// The statement: its first column at the right in Arabic, the observation, the brought-forward label.
TEST_F(PrintLanguages, TheStatementsFirstColumnIsAtTheRightInArabicAndAtTheLeftInFrench) {
    for (Language language : {Language::Arabic, Language::French}) {
        const bool arabic = language == Language::Arabic;
        SCOPED_TRACE(arabic ? "ar" : "fr");
        choose(language);
        const QString pdf = printed([&] { child<QPushButton>("cxButton6")->click(); }, arabic ? "sar" : "sfr",
                                    [](report::ReportPreview& preview) {
                                        preview.findChild<DateBox*>("periodFrom")->setDate(QDate(2026, 1, 6));
                                        preview.findChild<QPushButton*>("periodApply")->click();
                                    });
        ASSERT_FALSE(pdf.isEmpty());
        const auto words = pdf_reading::words(pdf);
        const QString text = allText(pdf);
        // The table's heading: the line of "N°" (the date of printing stands above, in the header).
        Word date, balance;
        for (const Word& w : pdf_reading::lineOf(words, pdf_reading::find(words, QStringLiteral("N°")))) {
            if (w.text == (arabic ? QStringLiteral("التاريخ") : QStringLiteral("Date")))
                date = w;
            if (w.text == (arabic ? QStringLiteral("الرصيد") : QStringLiteral("Solde")))
                balance = w;
        }
        ASSERT_FALSE(date.box.isNull()) << text.toStdString();
        ASSERT_FALSE(balance.box.isNull()) << text.toStdString();
        if (arabic)
            EXPECT_GT(date.box.left(), balance.box.right()) << "the date's column first, at the right";
        else
            EXPECT_LT(date.box.right(), balance.box.left());
        // A row: its date at the right of its running balance in Arabic.
        const Word day = pdf_reading::find(words, QStringLiteral("06/01/2026"));
        const Word running = pdf_reading::find(words, QStringLiteral("13845,67"));
        ASSERT_FALSE(day.box.isNull());
        ASSERT_FALSE(running.box.isNull()) << text.toStdString();
        EXPECT_EQ(day.box.left() > running.box.right(), arabic);
        EXPECT_TRUE(text.contains(QStringLiteral("سكر و زيت"))) << "the observation";
        EXPECT_FALSE(text.contains(QStringLiteral("ESPECE P-7"))) << "not the mode and piece";
        EXPECT_TRUE(text.contains(arabic ? QStringLiteral("الرصيد في 06/01/2026")
                                         : QStringLiteral("Solde au 06/01/2026")))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Solde au")), !arabic);
        EXPECT_TRUE(text.contains("1500,00")) << "brought forward";
        // The date of printing stands apart from the shop's name.
        const Word shop = pdf_reading::find(words, QStringLiteral("Baraka"));
        const Word printedOn =
            pdf_reading::find(words, arabic ? QStringLiteral("التاريخ") : QStringLiteral("Date"), 0, false);
        ASSERT_FALSE(shop.box.isNull());
        EXPECT_FALSE(shop.box.intersects(printedOn.box.adjusted(-6, -2, 6, 2)));
    }
}

} // namespace
