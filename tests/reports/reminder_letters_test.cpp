/*
 * Checks the reminder letters and the short message made for clients who owe money, in French and
 * in Arabic. A shared fixture fills a test database with one shop and two clients in debt. The
 * tests then follow the output outward: the values handed to the template, the plain text of the
 * pages, the positions of words in a written PDF, and the message text. The expected amounts come
 * from the fixture's entries, so a change to those entries changes the figures expected here.
 */
#include "data/data_module.h"
#include "platform/report/report.h"
#include "reports/reminder_letters.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Read once when the program starts, so the entries' dates and the expected ages count from the
// same day.
const QDate kToday = QDate::currentDate();
// The templates are read from the source tree, through a path fixed at build time, whatever
// directory the tests run from.
const QString kTemplates = QStringLiteral(LEDGER_SOURCE_DIR "/etat");

class ReminderLetters : public ::testing::Test {
protected:
    void SetUp() override {
        // The arguments go by position, with null for the details left out. The shop's name and
        // phone come back word for word in the expected message.
        db.dm().callProcedure("ENTETE_ENTREPRISE_INS",
                              {QVariant(), "Epicerie Atlas", QVariant(), "12, rue Larbi Ben M'hidi",
                               "041 33 44 55", QVariant(), QVariant(), "Oran", QVariant(), QVariant(),
                               QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        ali = db.addTiers("ALI");
        // NUM_CLIENT is the code printed on the letter, looked for in the PDF as C12;
        // NUM_CLIENT_AUTO is the key the queries use.
        db.connection().execute("UPDATE TIERS SET NUM_CLIENT = 'C12', TELEPHONE = '0550 11 22 33' "
                                "WHERE NUM_CLIENT_AUTO = ?",
                                {ali});
        // Balance: 1500.50 + 300 - 1000 = 800.50. The payment goes to the older credit first,
        // leaving 500.50 on it and the whole 300 on the newer one.
        db.addEntry(ali, "CREDIT", 1500.5, kToday.addDays(-95));
        db.addEntry(ali, "CREDIT", 300, kToday.addDays(-35));
        db.addEntry(ali, "VERSEMENT", 1000, kToday.addDays(-20));
        omar = db.addTiers("OMAR");
        db.addEntry(omar, "CREDIT", 80, kToday.addDays(-40));
    }
    TestDatabase db;
    int ali = 0;
    int omar = 0;
};

// The letter states the balance at the date and the credits still owed, as the entries make them.
TEST_F(ReminderLetters, TheLettersFiguresAgainstTheEntries) {
    const QVariantMap values = reminder_letters::letterValues(db.dm(), {ali, 3}, kToday, Language::French);
    // U+2066 and U+2069 are invisible marks isolating left-to-right text; they are removed so that
    // only the digits and the comma are compared.
    EXPECT_EQ(values["solde"].toString().remove(QChar(0x2066)).remove(QChar(0x2069)), "800,50");
    EXPECT_EQ(values["solde_lettres"].toString(), "huit cents dinars et cinquante centimes");
    const QVariantList credits = values["credits"].toList();
    ASSERT_EQ(credits.size(), 2);
    EXPECT_EQ(credits[0].toMap()["DATE_CREDIT"].toString(), kToday.addDays(-95).toString("dd/MM/yyyy"));
    EXPECT_EQ(credits[0].toMap()["reste"].toString().remove(QChar(0x2066)).remove(QChar(0x2069)), "500,50");
    EXPECT_EQ(credits[0].toMap()["age"].toString(), "95");
    EXPECT_EQ(credits[1].toMap()["reste"].toString().remove(QChar(0x2066)).remove(QChar(0x2069)), "300,00");
    // The letter's own age is that of the oldest credit still owed, 95 days, not the 35 of the
    // newer one.
    EXPECT_EQ(values["age"].toString(), "95");
}

// Read from the right in Arabic, from the left in French: the credits' table starts with the credit's
// date, and the client's label stands before its value in the reading direction (positions of the PDF).
TEST_F(ReminderLetters, TheLettersTableAndLabelsReadInThePrintsDirection) {
    QTemporaryDir dir;
    for (Language language : {Language::French, Language::Arabic}) {
        const bool french = language == Language::French;
        SCOPED_TRACE(french ? "fr" : "ar");
        const QString pdf = dir.filePath(french ? "fr.pdf" : "ar.pdf");
        report::writePdf(*reminder_letters::letters(db.dm(), kTemplates, {{ali, 3}}, kToday, language), pdf);
        const std::vector<pdf_reading::Word> words = pdf_reading::words(pdf);
        const pdf_reading::Word date = pdf_reading::find(words, kToday.addDays(-95).toString("dd/MM/yyyy"));
        const pdf_reading::Word owed = pdf_reading::find(words, "500,50", 0, true);
        // A word that was not found has no position to compare, so the test stops here instead of
        // comparing left edges.
        ASSERT_FALSE(date.box.isNull());
        ASSERT_FALSE(owed.box.isNull());
        if (french)
            EXPECT_LT(date.box.left(), owed.box.left());
        else
            EXPECT_GT(date.box.left(), owed.box.left());
        const pdf_reading::Word code = pdf_reading::find(words, "C12", 0, true);
        ASSERT_FALSE(code.box.isNull());
        const pdf_reading::Word label = french ? pdf_reading::find(words, "Code", 0, true)
                                               : pdf_reading::find(words, QString::fromUtf8("الرمز"), 0, true);
        ASSERT_FALSE(label.box.isNull());
        if (french)
            EXPECT_LT(label.box.left(), code.box.left());
        else
            EXPECT_GT(label.box.left(), code.box.left());
    }
}

// One page per client, each in its level's words and in the print language.
TEST_F(ReminderLetters, OnePagePerClientInItsLevelsWords) {
    for (Language language : {Language::French, Language::Arabic}) {
        const bool french = language == Language::French;
        SCOPED_TRACE(french ? "fr" : "ar");
        auto made = reminder_letters::letters(db.dm(), kTemplates, {{ali, 3}, {omar, 1}}, kToday, language);
        EXPECT_EQ(made->pageCount(), 2);
        const QString text = made->plainText();
        // Ali is asked for at level 3 and Omar at level 1, so both wordings must appear in the one
        // document.
        EXPECT_TRUE(text.contains(french ? "Dernier avis" : QString::fromUtf8("إنذار أخير")));
        EXPECT_TRUE(text.contains(french ? "Premier rappel" : QString::fromUtf8("تذكير أول")));
        EXPECT_TRUE(text.contains("Epicerie Atlas"));
        EXPECT_TRUE(text.contains("800,50"));
        EXPECT_TRUE(text.contains("80,00"));
        EXPECT_LT(text.indexOf("ALI"), text.indexOf("OMAR"));
    }
    // A name that looks like a tag is printed as it is.
    db.connection().execute("UPDATE TIERS SET NOM_PRENOM = '{{#X}}OMAR{{/X}}' WHERE NUM_CLIENT_AUTO = ?", {omar});
    auto made = reminder_letters::letters(db.dm(), kTemplates, {{omar, 1}}, kToday, Language::French);
    // The name holds section tags in the template's style; if it were parsed as template text,
    // they would not survive into the page.
    EXPECT_TRUE(made->plainText().contains("{{#X}}OMAR{{/X}}"));
}

// The first letter is laid out before the others, which follow one page each as they are asked for.
TEST_F(ReminderLetters, TheFirstLetterIsReadyBeforeTheOthers) {
    std::vector<reminder_letters::Addressee> many;
    // Even positions are Omar and odd ones Ali, so page 0 is Omar's and page 29 Ali's; the levels
    // run 1, 2, 3 in turn.
    for (int i = 0; i < 30; ++i)
        many.push_back({i % 2 ? ali : omar, 1 + i % 3});
    auto made = reminder_letters::letters(db.dm(), kTemplates, many, kToday, Language::Arabic);
    // Checked straight after the letters are made, because the later calls need the whole document
    // and may finish its layout.
    EXPECT_EQ(made->readyPageCount(), 1);
    EXPECT_FALSE(made->isComplete());
    EXPECT_EQ(made->pageCount(), 30);
    QTemporaryDir dir;
    report::writePdf(*made, dir.filePath("letters.pdf"));
    const QStringList pages = pdf_reading::pageTexts(dir.filePath("letters.pdf"));
    ASSERT_EQ(pages.size(), 30);
    EXPECT_TRUE(pages[0].contains("OMAR"));
    EXPECT_TRUE(pages[29].contains("ALI"));
    EXPECT_FALSE(pages[29].contains("OMAR"));
}

// The message names the client, the balance, the shop and its phone, with no marks of layout.
TEST_F(ReminderLetters, TheMessageToCopy) {
    const QString fr = reminder_letters::message(db.dm(), kTemplates, ali, kToday, Language::French);
    EXPECT_EQ(
        fr, QStringLiteral("Bonjour ALI, sauf erreur votre solde chez Epicerie Atlas est de 800,50 DA au %1. "
                           "Merci de passer le régler. Epicerie Atlas - Tél 041 33 44 55")
                .arg(kToday.toString("dd/MM/yyyy")));
    const QString ar = reminder_letters::message(db.dm(), kTemplates, ali, kToday, Language::Arabic);
    EXPECT_TRUE(ar.contains("ALI"));
    EXPECT_TRUE(ar.contains("800,50"));
    EXPECT_TRUE(ar.contains("041 33 44 55"));
    // U+2068 is the third isolating mark, one that takes its direction from the text. None may
    // stay in a message meant to be pasted elsewhere as plain text.
    for (char16_t mark : {u'\u2066', u'\u2068', u'\u2069'})
        EXPECT_FALSE(ar.contains(QChar(mark)));
}

} // namespace
