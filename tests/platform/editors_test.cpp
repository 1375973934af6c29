// The amount, date and list editors the entry and tiers windows are built from.
#include "data/data_module.h"
#include "platform/amount_box.h"
#include "platform/character_limit.h"
#include "platform/data_grid.h"
#include "platform/dataset_combo.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"
#include "platform/upper_case_validator.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What the box reads from a text, or nullopt when it reads no amount (never another amount).
TEST(AmountBox, ReadsWhatAShopTypesAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const std::optional<double> none;
    for (const Case c : {Case{"", 0.0},
                         Case{"12", 12.0},
                         Case{"12,5", 12.5},
                         Case{"12.75", 12.75},
                         Case{"-300,10", -300.1},
                         Case{"+7", 7.0},
                         Case{",5", 0.5},
                         Case{"5,", 5.0},
                         Case{"  42 ", 42.0},
                         Case{"1 250,50", 1250.5},
                         Case{"1\u00A0250\u00A0000", 1250000.0},
                         Case{"\u2066-1 250,00\u2069", -1250.0}, // as the grids show it in Arabic
                         Case{"\u0661\u0662\u0663", 123.0},      // Arabic-Indic
                         Case{"\u0661\u0662\u066B\u0665", 12.5},
                         Case{"\u06F4\u06F5\u06F0", 450.0}, // Persian
                         Case{"\u2212"
                              "8",
                              -8.0},
                         Case{"-", none},
                         Case{"+", none},
                         Case{",", none},
                         Case{"abc", none},
                         Case{"1a2", none},
                         Case{"1OO", none},
                         Case{"1e5", none},
                         Case{"1.234,56", none},
                         Case{"1,234", none},
                         Case{"1.239", none},
                         Case{"12 34", none},
                         Case{"5-", none},
                         Case{"--5", none},
                         Case{"nan", none},
                         Case{"inf", none},
                         Case{"1234567890123", none}}) {
        EXPECT_EQ(AmountBox::parse(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

// Typed letter by letter, nothing is dropped: the box keeps the text and is marked while it holds no
// amount.
TEST(AmountBox, KeepsWhatCannotBeReadAndMarksIt) {
    AmountBox box;
    box.setRefusalText(QStringLiteral("refused"));
    QTest::keyClicks(&box, "1OO");
    EXPECT_EQ(box.text(), "1OO");
    EXPECT_FALSE(box.value().has_value());
    EXPECT_EQ(box.toolTip(), "refused");
    const QColor marked = box.palette().color(QPalette::Base);
    box.clear();
    QTest::keyClicks(&box, "100");
    EXPECT_EQ(box.value(), std::optional<double>(100.0));
    EXPECT_TRUE(box.toolTip().isEmpty());
    EXPECT_NE(box.palette().color(QPalette::Base), marked);
}

TEST(AmountBox, ShowsTwoDecimalsWithTheCulturesSeparator) {
    AmountBox box;
    box.setLocale(QLocale(QLocale::French, QLocale::France));
    box.setValue(1250.5);
    EXPECT_EQ(box.text(), "1250,50");
    box.setValue(-0.0);
    EXPECT_EQ(box.text(), "0,00");
    box.setValue(-3.456);
    EXPECT_EQ(box.text(), "-3,46");
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box.setValue(2);
    EXPECT_EQ(box.text(), "2.00");
}

TEST(DateBox, EmptyOrIncompleteReadsAsNoDate) {
    DateBox box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(box.date().has_value());
    box.setDate(QDate(2026, 2, 28));
    EXPECT_EQ(box.date(), QDate(2026, 2, 28));
    EXPECT_EQ(box.lineEdit()->text(), "28/02/2026");
    EXPECT_FALSE(box.isEmpty());
    box.setDate(std::nullopt);
    EXPECT_TRUE(box.isEmpty());
    struct Case {
        const char* typed;
        bool valid;
    };
    for (const Case c : {Case{"01032026", true}, Case{"0103", false}, Case{"31022026", false}}) {
        box.lineEdit()->clear();
        box.lineEdit()->setCursorPosition(0);
        QTest::keyClicks(box.lineEdit(), c.typed);
        EXPECT_EQ(box.date().has_value(), c.valid) << c.typed;
        EXPECT_FALSE(box.isEmpty()) << c.typed;
    }
}

// The calendar's drop-down offers to empty the box and to put today's date in it.
TEST(DateBox, DropDownEmptiesTheBoxOrPutsToday) {
    TestDatabase db;
    DateBox box;
    box.setTodayText("اليوم");
    box.show();
    const auto choose = [&](const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    action->trigger();
            menu->close();
        });
        box.calendarButton()->click();
    };
    box.setDate(QDate(2020, 1, 1));
    choose("اليوم");
    EXPECT_EQ(box.date(), QDate::currentDate());
    choose("Effacer");
    EXPECT_TRUE(box.isEmpty());
}

TEST(DatasetComboBox, KnowsTheChosenRowOnlyWhileItsLabelStands) {
    TestDatabase db;
    for (const char* label : {"LIVRAISON", "MARCHANDISE"})
        db.connection().execute("INSERT INTO BIB_OBSERVATION_CREDIT (OBSERVATION1_CREDIT) VALUES (?)",
                                {label});
    Dataset& list = db.dm().BIB_OBSERVATION_CREDIT();
    list.open();
    DatasetComboBox box;
    box.setDataset(&list, "OBSERVATION1_CREDIT", "CLE_OBSERVATION_CREDIT");
    box.setCurrentIndex(-1);
    ASSERT_EQ(box.count(), 2);
    EXPECT_FALSE(box.chosenKey().has_value());
    const int second = list.value(1, "CLE_OBSERVATION_CREDIT").toInt();

    box.setCurrentIndex(1);
    emit box.activated(1);
    EXPECT_EQ(box.chosenKey(), second);
    EXPECT_EQ(list.currentRow(), 1); // choosing moves the shared list
    QTest::keyClicks(box.lineEdit(), "S");
    EXPECT_FALSE(box.chosenKey().has_value()); // typed text is free text
    box.setEditText("MARCHANDISE");
    EXPECT_FALSE(box.chosenKey().has_value()); // typing the label is not choosing it

    box.setChosenKey(second);
    EXPECT_EQ(box.currentText(), "MARCHANDISE");
    // Re-reading the list keeps the choice while the row is still there with its label.
    db.connection().execute("INSERT INTO BIB_OBSERVATION_CREDIT (OBSERVATION1_CREDIT) VALUES ('RETOUR')");
    list.refresh();
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.chosenKey(), second);
    // Renamed meanwhile (in the library window), the chosen row shows its new label and stays chosen.
    db.connection().execute("UPDATE BIB_OBSERVATION_CREDIT SET OBSERVATION1_CREDIT = 'MARCHANDISES' "
                            "WHERE CLE_OBSERVATION_CREDIT = ?",
                            {second});
    list.refresh();
    EXPECT_EQ(box.currentText(), "MARCHANDISES");
    EXPECT_EQ(box.chosenKey(), second);
    // Closed and opened again (as the library window reads its list after a save): still chosen.
    list.close();
    EXPECT_FALSE(box.chosenKey().has_value());
    list.open();
    EXPECT_EQ(box.chosenKey(), second);
    db.connection().execute("DELETE FROM BIB_OBSERVATION_CREDIT WHERE CLE_OBSERVATION_CREDIT = ?", {second});
    list.refresh();
    EXPECT_FALSE(box.chosenKey().has_value());
    EXPECT_EQ(box.currentText(), "MARCHANDISES"); // the text stays as it stood
    box.setChosenKey(std::nullopt);
    EXPECT_TRUE(box.currentText().isEmpty());
}

} // namespace

namespace {

// The grid orders rows on several keys, nulls first, ties in the dataset's order, and orders again
// whenever the rows are read anew.
TEST(DataGrid, OrdersOnSeveralKeysAndAgainAfterEachRead) {
    TestDatabase db;
    Dataset list(db.connection(), "LIST", QString());
    const auto rows = [](std::vector<std::vector<QVariant>> values) {
        fb::Rows r;
        r.columns = QStringList{"N", "D", "T"};
        for (auto& v : values)
            r.values.push_back(QVector<QVariant>(v.begin(), v.end()));
        return r;
    };
    const QVariant null;
    list.setRows(rows({{1, QDate(2026, 3, 1), "B"},
                       {2, QDate(2026, 3, 2), "A"},
                       {3, null, "C"},
                       {4, QDate(2026, 3, 2), null},
                       {5, QDate(2026, 3, 1), "a"}}));
    DatasetModel model(list, {{"N", "N"}, {"D", "D"}, {"T", "T"}});
    DataGrid grid;
    grid.setModel(&model);
    const auto shown = [&] {
        std::vector<int> numbers;
        for (int r = 0; r < model.rowCount(); ++r)
            numbers.push_back(list.value(grid.datasetRow(r), "N").toInt());
        return numbers;
    };
    const struct {
        QList<QPair<int, Qt::SortOrder>> keys;
        std::vector<int> expected;
    } cases[] = {
        {{{1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}}, {4, 2, 5, 1, 3}}, // newest first
        {{{1, Qt::AscendingOrder}}, {3, 1, 5, 2, 4}},                            // ties keep their order
        {{{2, Qt::AscendingOrder}}, {4, 2, 1, 3, 5}},                            // texts, nulls first
    };
    for (const auto& c : cases) {
        grid.sortBy(c.keys);
        EXPECT_EQ(shown(), c.expected);
    }
    grid.sortBy(cases[0].keys);
    list.setRows(rows({{6, QDate(2025, 1, 1), "X"}, {7, QDate(2027, 1, 1), "Y"}, {8, null, "Z"}}));
    EXPECT_EQ(shown(), (std::vector<int>{7, 6, 8}));
}

} // namespace

namespace {

// Characters as the database counts them: an emoji is one, though two UTF-16 units.
TEST(CharacterLimit, CountsAndCutsWholeCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    EXPECT_EQ(emoji.size(), 2);
    EXPECT_EQ(characterCount(emoji), 1);
    EXPECT_EQ(characterCount(QStringLiteral("abc") + emoji + QStringLiteral("د")), 5);
    EXPECT_EQ(firstCharacters(QStringLiteral("ab") + emoji + QStringLiteral("c"), 3),
              QStringLiteral("ab") + emoji);
    EXPECT_EQ(firstCharacters(QStringLiteral("ab") + emoji, 2), QStringLiteral("ab"));
    EXPECT_EQ(firstCharacters(QStringLiteral("abc"), 10), QStringLiteral("abc"));
}

TEST(CharacterLimit, ABoxTakesAnEmojiAtItsLastPlaceAndNothingAfterIt) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString typed;
        QString kept;
    };
    for (const Case& c :
         {Case{QStringLiteral("abcd") + emoji, QStringLiteral("abcd") + emoji},
          Case{QStringLiteral("abcd") + emoji + QStringLiteral("e"), QStringLiteral("abcd") + emoji},
          Case{QStringLiteral("abcde") + emoji, QStringLiteral("abcde")},
          Case{QStringLiteral("سلام عليكم"), QStringLiteral("سلام ")}}) {
        for (bool upperCase : {false, true}) {
            QLineEdit box;
            limitCharacters(&box, 5);
            if (upperCase)
                forceUpperCase(&box);
            // One key event per character, an emoji whole, as a keyboard or an input method sends it.
            for (char32_t ch : c.typed.toUcs4())
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString::fromUcs4(&ch, 1),
                                    Qt::NoModifier);
            EXPECT_EQ(box.text(), upperCase ? c.kept.toUpper() : c.kept) << c.typed.toStdString();
        }
    }
}

} // namespace
