/*
 * Checks how a French and an Arabic localizer write amounts and dates, and how the registered
 * texts of a window change language. A text is registered once, as a widget, a property and its
 * French wording; applying a localizer then sets the property and the direction of both the window
 * and the application.
 */
#include "platform/localizer.h"
#include "platform/window_translator.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Localizer, AmountsKeepTwoDecimalsAndStayLeftToRightInArabic) {
    const LocalizerPair pair;
    // Negative zero must lose its sign, and the half cent of 1250.005 goes up to 1250,01.
    struct Case {
        double value;
        const char* french;
    } cases[] = {
        {120.0, "120,00"}, {0.0, "0,00"}, {-0.0, "0,00"}, {-300.5, "-300,50"}, {1250.005, "1250,01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(pair.Fr.amount(c.value), QString::fromLatin1(c.french)) << c.value;
        const QString arabic = pair.AR.amount(c.value);
        // U+2066 opens a left-to-right isolate and U+2069 closes it, so Arabic text around the
        // amount cannot reorder its sign and digits.
        EXPECT_EQ(arabic.front(), QChar(0x2066));
        EXPECT_EQ(arabic.back(), QChar(0x2069));
        // Without the two marks, and with the decimal separator made a comma, the Arabic amount
        // has the same digits as the French one.
        EXPECT_EQ(arabic.mid(1, arabic.size() - 2).replace(pair.AR.locale().decimalPoint(), ","),
                  QString::fromLatin1(c.french));
    }
    // An invalid date gives an empty text.
    EXPECT_EQ(pair.Fr.date(QDate()), "");
    EXPECT_EQ(pair.Fr.date(QDate(2026, 12, 31)), "31/12/2026");
}

TEST(Localizer, TranslatesThroughTheCatalogueAndSetsTheDirection) {
    const LocalizerPair pair;
    QWidget window;
    QLabel label(&window);
    WindowTranslator translator(&window, "TMenu_principale");
    translator.add(&label, "text", "Quitter");
    translator.add(&window, "windowTitle", "Orlantis Crédit - Versement");

    translator.apply(pair.AR);
    EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
    // Message boxes and prompts, windows of their own, follow the application's direction.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_NE(label.text(), "Quitter");
    EXPECT_TRUE(translator.untranslated(pair.AR).isEmpty());

    // The French wording must come back after Arabic replaced it. This also resets the
    // application's direction, which is shared by the whole process.
    translator.apply(pair.Fr);
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(label.text(), "Quitter");
    EXPECT_EQ(window.windowTitle(), "Orlantis Crédit - Versement");

    // A text without a translation keeps its French and is reported.
    translator.add(&label, "text", "Texte sans traduction");
    EXPECT_EQ(translator.untranslated(pair.AR), QStringList{"Texte sans traduction"});
    EXPECT_EQ(pair.AR.text("TMenu_principale", "Texte sans traduction"), "Texte sans traduction");
}

} // namespace
