// Amounts typed into an entry window, in either interface language: what is recorded, or the refusal
// the window shows with nothing recorded.
#include "data/action_log.h"
#include "entry/entry_operations.h"
#include "entry/entry_windows.h"
#include "platform/amount_box.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct TypedAmount {
    const char* typed;
    std::optional<double> recorded; // nullopt: refused
};

// A default-constructed optional holds no value, so a row with kRefused takes the refusal branch
// of the test.
const std::optional<double> kRefused;

// Comma and point both serve as the decimal sign, Arabic-Indic and Persian digits count as digits,
// and an empty box is recorded as zero. Among the refusals, "1OO" holds two letters O, "12,345"
// has three decimals and "1.234,56" has two decimal signs.
const TypedAmount kTypedAmounts[] = {
    {"1250,75", 1250.75},
    {"1250.75", 1250.75},
    {"-40", -40.0},
    {"", 0.0},
    {"\u0661\u0662\u0663", 123.0},
    {"\u0667\u066B\u0665", 7.5},
    {"\u06F9\u06F9", 99.0},
    {"1 500", 1500.0},
    {"1.234,56", kRefused},
    {"1e5", kRefused},
    {"1OO", kRefused},
    {"12,345", kRefused},
    {"-", kRefused},
    {"99999999999999", kRefused},
};

// Why the window refuses a text: its fault where the text shows one.
const std::pair<const char*, const char*> kRefusals[] = {
    {"1.234,56",
     "Montant non valide : un seul signe décimal (virgule ou point), les milliers séparés par des "
     "espaces."},
    {"12,345", "Montant non valide : deux décimales au plus."},
    {"99999999999999", "Montant non valide : douze chiffres au plus avant les décimales."},
    {"1OO", "Montant non valide : des chiffres, un signe - devant et deux décimales au plus."},
    {"-", "Montant non valide : des chiffres, un signe - devant et deux décimales au plus."},
};

// The refusal text depends on the typed text alone, so it is checked here without a window. What
// it returns is the French sentence; the window translates it afterwards.
TEST(AmountRefusal, NamesTheFaultOfWhatWasTyped) {
    for (const auto& [typed, french] : kRefusals)
        EXPECT_EQ(AmountBox::refusalText(QString::fromUtf8(typed)).toStdString(), french) << typed;
    // An empty result means the text is accepted, here with a space between thousands and a
    // decimal comma together.
    EXPECT_TRUE(AmountBox::refusalText(QStringLiteral("1 234,56")).isEmpty());
}

class TypedAmounts : public ::testing::TestWithParam<Language> {};

// One database and one hub serve the whole table, so rows stored by earlier cases stay there. Each
// case therefore counts afresh before it acts and opens its own window.
TEST_P(TypedAmounts, AreRecordedAsTypedOrRefusedInTheBox) {
    const Language language = GetParam();
    TestDatabase db;
    const int tiers = db.addTiers("KARIM");
    EntryTestHub hub(db, language);
    hub.select(tiers, "KARIM", "CLIENT");
    for (const TypedAmount& c : kTypedAmounts) {
        const QString typed = QString::fromUtf8(c.typed);
        // A new answerer for each case starts with no dialogs recorded, so a refusal shown for an
        // earlier text can't be taken for this one's.
        DialogAnswerer answers;
        const int before = db.count("CREDIT");
        auto window = createEntryWindow(hub, EntryKind::of(entry_kind::kCredit), EntryWindow::Mode::New);
        showActive(*window);
        typeText(window->amountBox(), typed);
        // Read before the click, this shows that the refusal already stands under the amount while
        // the user types, not only after the save.
        const QString under = window->limitLine()->text(); // the line under the amount, before "Valider"
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        if (c.recorded) {
            EXPECT_TRUE(answers.shown.empty()) << c.typed << ": " << answers.texts().join('|').toStdString();
            // This has to stop the test on failure: with no new row, the query below would read
            // the amount of an earlier case.
            ASSERT_EQ(db.count("CREDIT"), before + 1) << c.typed;
            // The highest automatic number comes first and ROWS 1 keeps that row alone, which is
            // the entry just saved.
            const QVariantMap row = rowOf(db, "SELECT * FROM CREDIT ORDER BY NUM_CREDIT_AUTO DESC ROWS 1");
            EXPECT_DOUBLE_EQ(row["SOMME_CREDIT"].toDouble(), *c.recorded) << c.typed;
            EXPECT_FALSE(window->isVisible()) << c.typed;
        } else {
            EXPECT_EQ(db.count("CREDIT"), before) << c.typed;
            const QString refusal = window->translator().text(AmountBox::refusalText(typed));
            EXPECT_EQ(answers.texts(QStringLiteral("information")), QStringList{refusal}) << c.typed;
            // Both sides must agree: in French the translator gives the sentence back unchanged,
            // in Arabic it must give another one. A refusal without an Arabic translation fails
            // here.
            EXPECT_EQ(language == Language::French, refusal == AmountBox::refusalText(typed)) << c.typed;
            EXPECT_EQ(under, refusal) << c.typed;
            // The window stays open with the text as typed, the box marked and focused for correction.
            EXPECT_TRUE(window->isVisible()) << c.typed;
            EXPECT_EQ(window->amountBox()->text(), typed);
            EXPECT_EQ(window->amountBox()->toolTip(), refusal) << c.typed;
            EXPECT_TRUE(window->amountBox()->hasFocus()) << c.typed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TypedAmounts, ::testing::Values(Language::French, Language::Arabic),
                         [](const auto& info) {
                             return std::string(info.param == Language::French ? "French" : "Arabic");
                         });

// The remark box takes 200 characters as the column does: an emoji at the last place is stored whole,
// not as "?", and nothing more is taken.
TEST(EntryTexts, AnEmojiAtTheLastPlaceIsStoredWhole) {
    TestDatabase db;
    const int tiers = db.addTiers("KARIM");
    EntryTestHub hub(db);
    hub.select(tiers, "KARIM", "CLIENT");
    DialogAnswerer answers;
    auto window = createEntryWindow(hub, EntryKind::of(entry_kind::kCredit), EntryWindow::Mode::New);
    showActive(*window);
    // One character, but two UTF-16 units in a QString. With the 199 letters it makes 200
    // characters and 201 units, so a limit counted in QString length would cut it or turn it away.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::keyClicks(window->remarkBox(), QString(199, 'r'));
    // The emoji travels as the text of a single key event, so its two units reach the box
    // together.
    QTest::sendKeyEvent(QTest::Click, window->remarkBox(), Qt::Key_unknown, emoji, Qt::NoModifier);
    // The box is full by now, so these three letters must leave no trace in the stored remark.
    QTest::keyClicks(window->remarkBox(), "xyz");
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    const QVariantMap row = rowOf(db, "SELECT REMARQUE, CHAR_LENGTH(REMARQUE) AS N FROM CREDIT");
    EXPECT_EQ(row["REMARQUE"].toString(), QString(199, 'r') + emoji);
    EXPECT_EQ(row["N"].toInt(), 200);
}

// Whatever calls them, the save operations take no amount that is not a number.
TEST(SaveOperations, RefuseAnAmountThatIsNoNumberBeforeTheDatabase) {
    TestDatabase db;
    const int tiers = db.addTiers("KARIM");
    const SelectedTiers selected{tiers, QStringLiteral("KARIM"), QStringLiteral("CLIENT")};
    // A real entry gives the correction something to act on, so its error can't come from a
    // missing row.
    const int entry = db.addEntry(tiers, "CREDIT", 10.0, QDate::currentDate());
    // NaN and the two infinities are valid doubles, so the type lets them through and the
    // operations themselves have to refuse them.
    for (double amount : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
        EntryValues values;
        values.amount = amount;
        values.date = QDate::currentDate();
        EXPECT_THROW(saveNewEntry(db.dm(), "ADMIN", selected, EntryKind::of(entry_kind::kPayment), values),
                     fb::Error);
        EXPECT_THROW(
            modifyEntry(db.dm(), "ADMIN", EntryKind::of(entry_kind::kCredit), entry, tiers, values),
            fb::Error);
    }
    // After six refused calls the table still holds the one entry, the action log is empty and the
    // amount is still 10.
    EXPECT_EQ(db.count("CREDIT"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
    EXPECT_DOUBLE_EQ(rowOf(db, "SELECT SOMME_CREDIT FROM CREDIT")["SOMME_CREDIT"].toDouble(), 10.0);
}

} // namespace
