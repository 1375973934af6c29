// The entry windows for a keyboard user (Enter moves, Tab order) and in both languages.
#include "data/action_log.h"
#include "entry/entry_windows.h"
#include "platform/amount_box.h"
#include "platform/date_box.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Runs the same keyboard and language checks on the four entry windows, new or modify, credit or
// payment, and then the language checks on the two observation libraries. Each test builds a fresh
// database and hub, opens its window as the active one and sends keys to whatever holds the focus,
// as a keyboard would. Two small functions translate between controls and short names, so that
// expected focus moves can be written as lists of words.
struct WindowCase {
    const char* className;
    QString kind;
    EntryWindow::Mode mode;
};
// GoogleTest finds this by the argument's type and prints the class name instead of the raw bytes
// of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.className;
}

// The class name serves twice: as the suffix of the test's name, and as the value expected from
// the window's object name and meta-object.
const WindowCase kWindows[] = {
    {"TNouveau_credit", "CREDIT", EntryWindow::Mode::New},
    {"TNouveau_versemment", "VERSEMENT", EntryWindow::Mode::New},
    {"TNouveau_credit_modifier", "CREDIT", EntryWindow::Mode::Modify},
    {"TNouveau_versemment_modifier", "VERSEMENT", EntryWindow::Mode::Modify},
};

// The control that holds the focus, by the name a user would give it.
QString focusedName(EntryWindow& w) {
    QWidget* f = QApplication::focusWidget();
    if (f == w.saveButton())
        return "save";
    if (f == w.cancelButton())
        return "cancel";
    if (f == w.amountBox())
        return "amount";
    // The focus sits on the line edit inside the date box and not on the box, so that is what is
    // compared.
    if (f == w.dateBox()->lineEdit())
        return "date";
    // An editable combo box may hold the focus itself or through its inner line edit; both count
    // as the same control.
    if (f == w.observationBox() || f == w.observationBox()->lineEdit())
        return "observation";
    if (f == w.pieceNumberBox())
        return "piece";
    if (f == w.paymentModeBox() || f == w.paymentModeBox()->lineEdit())
        return "mode";
    if (f == w.remarkBox())
        return "remark";
    // A control outside the list is reported by its object name, which makes a wrong tab stop
    // readable in the failure message.
    return f ? f->objectName() : QString("none");
}

// The reverse of focusedName, for the same words. A name it doesn't know ends on the remark box,
// so a misspelt word would not fail by itself.
QWidget* control(EntryWindow& w, const QString& name) {
    if (name == "save")
        return w.saveButton();
    if (name == "cancel")
        return w.cancelButton();
    if (name == "amount")
        return w.amountBox();
    if (name == "date")
        return w.dateBox()->lineEdit();
    if (name == "observation")
        return w.observationBox();
    if (name == "piece")
        return w.pieceNumberBox();
    if (name == "mode")
        return w.paymentModeBox();
    return w.remarkBox();
}

struct Fixture {
    TestDatabase db;
    DialogAnswerer answers;
    std::unique_ptr<EntryTestHub> hub;
    int tiers = 0;
    explicit Fixture(Language language = Language::French) {
        // The labels are inserted before the hub is built, because its constructor opens the main
        // datasets.
        addCreditLabel(db, "MARCHANDISE");
        addPaymentLabel(db, "ESPECES");
        tiers = db.addTiers("KARIM");
        // One entry of each kind, so that a Modify window has a row to open on whether it is for
        // credits or payments.
        db.addEntry(tiers, "CREDIT", 100.0, QDate(2026, 1, 1));
        db.addEntry(tiers, "VERSEMENT", 40.0, QDate(2026, 1, 2));
        hub = std::make_unique<EntryTestHub>(db, language);
        hub->select(tiers, "KARIM");
    }
    std::unique_ptr<EntryWindow> open(const WindowCase& c) {
        auto w = createEntryWindow(*hub, EntryKind::of(c.kind), c.mode);
        showActive(*w);
        return w;
    }
};

class EntryKeyboard : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EntryKeyboard, TabWalksTheControlsInTheShopsOrder) {
    const WindowCase& c = GetParam();
    const bool credit = c.kind == entry_kind::kCredit;
    // The two kinds differ: a credit starts at the save button and ends on the remark, while a
    // payment starts at the amount and has the remark before the piece number.
    const QStringList expected =
        credit ? QStringList{"save", "amount", "date", "cancel", "observation", "piece", "mode", "remark"}
               : QStringList{"amount", "save", "date", "cancel", "observation", "remark", "piece", "mode"};
    Fixture f;
    auto w = f.open(c);
    EXPECT_EQ(focusedName(*w), "amount"); // where the window opens
    // The window opens on the amount, which is second in a credit's order, so the walk is first
    // brought to its starting point.
    control(*w, expected[0])->setFocus();
    QStringList walked{focusedName(*w)};
    // Eight Tabs for eight controls: the list ends with nine names, and the last must be the first
    // again.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedName(*w);
    }
    EXPECT_EQ(walked, expected + QStringList{expected[0]}); // and round again
}

TEST_P(EntryKeyboard, EnterMovesOnAsTheShopExpects) {
    const WindowCase& c = GetParam();
    const bool payment = c.kind == entry_kind::kPayment;
    // Enter in the observation box goes to the save button for a payment but stays put for a
    // credit. In the piece number and the mode it moves nowhere for either kind.
    const QList<QPair<QString, QString>> moves = {
        {"amount", "remark"}, {"date", "observation"},
        {"remark", "save"},   {"observation", payment ? "save" : "observation"},
        {"piece", "piece"},   {"mode", "mode"},
    };
    Fixture f;
    auto w = f.open(c);
    for (const auto& [from, to] : moves) {
        // Each pair sets its own starting point, so the moves don't depend on one another.
        control(*w, from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(*w), to) << "Enter in " << from.toStdString();
        EXPECT_TRUE(w->isVisible()) << "Enter in " << from.toStdString();
    }
    // Still the credit and the payment of the fixture, both kept in CREDIT.
    EXPECT_EQ(f.db.count("CREDIT"), 2); // Enter saved nothing on the way
}

TEST_P(EntryKeyboard, AKeyboardUserRecordsWithEnterAlone) {
    const WindowCase& c = GetParam();
    Fixture f;
    auto w = f.open(c);
    QWidget* amount = QApplication::focusWidget();
    ASSERT_EQ(amount, w->amountBox());
    // A Modify window opens with the old amount in the box; selecting it lets the typed one take
    // its place.
    w->amountBox()->selectAll();
    QTest::keyClicks(amount, "25,5");
    QTest::keyClick(amount, Qt::Key_Return); // to the remark
    QTest::keyClicks(QApplication::focusWidget(), "par clavier");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // to the save button
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // presses it
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(f.answers.shown.empty()) << f.answers.texts().join('|').toStdString();
    EXPECT_EQ(f.db.count("CREDIT", "REMARQUE = 'par clavier'"), 1);
    // A new entry makes a third row beside the two of the fixture, while a correction keeps the
    // count at two.
    EXPECT_EQ(f.db.count("CREDIT"), c.mode == EntryWindow::Mode::New ? 3 : 2);
    // Both kinds share the table, but each has its own amount column. The typed 25,5 must arrive
    // there as 25.5.
    const QString column = c.kind == entry_kind::kCredit ? "SOMME_CREDIT" : "SOMME_VSERMENT";
    EXPECT_EQ(f.db.count("CREDIT", column + " = 25.5"), 1);
}

TEST_P(EntryKeyboard, ShowsInArabicRightToLeftWithEveryTextTranslated) {
    const WindowCase& c = GetParam();
    Fixture f(Language::Arabic);
    auto w = f.open(c);
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    // An empty list means that no text of the window lacks its Arabic translation; a missing one
    // would be named in the failure.
    EXPECT_EQ(w->translator().untranslated(f.hub->currentLocalizer()), QStringList{});
    const bool credit = c.kind == entry_kind::kCredit;
    const bool isNew = c.mode == EntryWindow::Mode::New;
    const QString title =
        isNew ? (credit ? "دين جديد" : "تسديد جديد") : (credit ? "تعديل دين" : "تعديل تسديد");
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->heading()->text(), title);
    EXPECT_EQ(w->saveButton()->text(), isNew ? "تأكيد" : "تأكيد التعديل");
    // The refusal of an empty date speaks the window's language.
    w->dateBox()->setDate(std::nullopt);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    EXPECT_EQ(f.answers.texts("information"), QStringList{"الرجاء إدخال تاريخ صحيح (يوم/شهر/سنة)."});
}

TEST_P(EntryKeyboard, ShowsInFrenchWhenTheMainWindowIsFrench) {
    const WindowCase& c = GetParam();
    Fixture f(Language::French);
    auto w = f.open(c);
    EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(w->objectName(), c.className);
    EXPECT_EQ(QString(w->metaObject()->className()), c.className);
    const bool credit = c.kind == entry_kind::kCredit;
    const bool isNew = c.mode == EntryWindow::Mode::New;
    EXPECT_EQ(w->windowTitle(), isNew ? (credit ? "Nouveau Crédit" : "Nouveau Versement")
                                      : (credit ? "Modifier Crédit" : "Modifier Versement"));
    // The heading and the limit line are left out because their text varies with the window and
    // the amount. Sorting makes the comparison independent of the order in which the labels were
    // created.
    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l != w->heading() && l != w->limitLine())
            labels << l->text();
    labels.sort();
    // The same captions are expected in all four windows, so a credit window says "Date Versement"
    // too.
    EXPECT_EQ(labels, (QStringList{"Client n°", "Date Versement", "Mode. Reglement", "Montant", "Num Piece",
                                   "Observation", "Remarque"}));
    EXPECT_EQ(w->paymentModeBox()->count(), 4);
    EXPECT_EQ(w->paymentModeBox()->itemText(3), "A TERME");
}

INSTANTIATE_TEST_SUITE_P(Windows, EntryKeyboard, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.className); });

TEST(LibraryLanguage, BothLibrariesAreFullyTranslatedAndRightToLeft) {
    for (const LibraryKind* kind : {&LibraryKind::credit(), &LibraryKind::payment()}) {
        Fixture f(Language::Arabic);
        auto w = ObservationLibraryWindow::create(*f.hub, *kind);
        showActive(*w);
        EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(w->translator().untranslated(f.hub->currentLocalizer()), QStringList{});
        // Compares addresses, which works because the loop holds the addresses of the very objects
        // that credit() and payment() return.
        EXPECT_EQ(w->windowTitle(), kind == &LibraryKind::credit() ? "ملاحظات الديون" : "ملاحظات التسديدات");
        EXPECT_EQ(w->view()->model()->headerData(1, Qt::Horizontal).toString(), "التسمية");
        EXPECT_EQ(w->newButton()->text(), "جديد");
    }
}

TEST(LibraryLanguage, TheWindowFollowsTheMainWindowsLanguageAtEachShowing) {
    Fixture f(Language::French);
    // One window object is used for both showings, so a title set once at construction would fail
    // the second half.
    TFObservation_versement w(*f.hub);
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "Observation de Versement");
    w.hide();
    // Changed while the window is hidden; the next showing must pick it up.
    f.hub->setLanguage(Language::Arabic);
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "ملاحظات التسديدات");
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
}

} // namespace
