// What a window's culture sets beyond its own texts: the side its boxes read from, Qt's own button
// texts, the application's title, and how message boxes stand in Arabic.
#include "platform/amount_box.h"
#include "platform/dialog_boxes.h"
#include "platform/grid_cell_delegate.h"
#include "platform/localizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The mask keeps AlignAbsolute along with the horizontal flags and drops the vertical ones, so a
// box that is also centred vertically compares equal.
Qt::Alignment horizontal(const QLineEdit* box) {
    return box->alignment() & Qt::AlignHorizontal_Mask;
}

// The plain box has no alignment of its own and follows the culture; the amount, the right-aligned
// and the centred box must stand the same in both.
TEST(ReadingSide, BoxesReadFromTheWindowsSideAmountsStayRight) {
    const LocalizerPair pair;
    QWidget window;
    auto* plain = new QLineEdit(QStringLiteral("C001"), &window);
    auto* amount = new AmountBox(&window);
    amount->setValue(12.5);
    auto* right = new QLineEdit(&window);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* centred = new QLineEdit(&window);
    centred->setAlignment(Qt::AlignCenter);
    // Arabic: a Latin code stands at the right too; back in French it stands at the left again.
    for (int round = 0; round < 2; ++round) {
        // A culture is applied over what the other one left: a plain box that Arabic moved to the
        // right must not be taken afterwards for one set to the right on purpose.
        pair.AR.apply(&window);
        // AlignAbsolute matters here: without it Qt mirrors AlignRight in a right-to-left widget,
        // and the text would stand at the left.
        EXPECT_EQ(horizontal(plain), Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(horizontal(amount), Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(horizontal(right), Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(horizontal(centred), Qt::AlignHCenter);
        pair.Fr.apply(&window);
        EXPECT_EQ(horizontal(plain), Qt::AlignLeft | Qt::AlignAbsolute);
        EXPECT_EQ(horizontal(amount), Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(horizontal(right), Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(horizontal(centred), Qt::AlignHCenter);
    }
}

// A new button box is built on each call, so its text comes from the translations in force at that
// moment. The ampersand marking the shortcut letter is removed before comparing.
QString cancelText() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text().remove('&');
}

TEST(ReadingSide, QtsOwnButtonsSpeakTheInterfaceLanguage) {
    const LocalizerPair pair;
    QWidget window;
    pair.Fr.apply(&window);
    EXPECT_EQ(cancelText(), "Annuler");
    pair.AR.apply(&window);
    EXPECT_NE(cancelText(), "Cancel");
    // Checking the script of the first letter keeps the test independent of the exact Arabic
    // wording.
    EXPECT_TRUE(cancelText().front().script() == QChar::Script_Arabic) << cancelText().toStdString();
    pair.Fr.apply(&window);
    EXPECT_EQ(cancelText(), "Annuler");
}

TEST(ReadingSide, ArabicMessageBoxesHaveTheArabicTitleTextBesideTheIconButtonsInTheMiddle) {
    // The application name belongs to the whole process, so the old one is kept here and put back
    // at the end of the test.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    const LocalizerPair pair;
    QWidget window;
    pair.AR.apply(&window);
    const auto box = dialog_boxes::message(&window, dialog_boxes::Kind::Question,
                                           QStringLiteral("Voulez-vous supprimer ce Crédit?"));
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("أورلانتيس - الديون و التسديدات"));
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    box->show();
    // Showing the box can post events that post others in turn, so a few rounds run before its
    // buttons and labels are looked at.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    auto* buttons = box->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->centerButtons());
    for (QAbstractButton* button : buttons->buttons())
        EXPECT_FALSE(button->text().contains('&')) << button->text().toStdString();
    // The label is recognised by the start of its text. The flag starts false, so a box without
    // such a label fails too.
    bool textRight = false;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Voulez")))
            textRight =
                (label->alignment() & Qt::AlignHorizontal_Mask) == (Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_TRUE(textRight);
    box->hide();
    // A second box is built after the return to French, to show that the title follows the culture
    // applied last and the Arabic one does not stick.
    pair.Fr.apply(&window);
    EXPECT_EQ(
        dialog_boxes::message(&window, dialog_boxes::Kind::Information, QStringLiteral("x"))->windowTitle(),
        "Orlantis Crédit - Versement");
    QCoreApplication::setApplicationName(name);
}

// What a grid cell draws: a Latin remark in an Arabic list keeps its own direction (its comma stays at
// its end), a cut text ends with an ellipsis, numbers stay at the right.
class CellProbe : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;
    // Opens the delegate's protected initStyleOption to the test. The option starts with nothing
    // but a direction, so text, elision and alignment can be checked without a view or any
    // painting.
    QStyleOptionViewItem drawn(const QModelIndex& index, Qt::LayoutDirection direction) const {
        QStyleOptionViewItem option;
        option.direction = direction;
        initStyleOption(&option, index);
        return option;
    }
};

TEST(ReadingSide, GridCellsKeepTextDirectionsAndNumbersRight) {
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QStringLiteral("Livraison ciment et fer, sable"));
    model.setData(model.index(0, 1), QStringLiteral("\u20661250,00\u2069"));
    model.setData(model.index(0, 1), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    const CellProbe probe;
    const QStyleOptionViewItem arabicText = probe.drawn(model.index(0, 0), Qt::RightToLeft);
    // U+2068 isolates the text and takes its direction from the first strong letter: the "L" of
    // "Livraison" makes it left to right even in an Arabic list. In a left-to-right list, checked
    // below, the marks are not added.
    EXPECT_EQ(arabicText.text, QStringLiteral("\u2068Livraison ciment et fer, sable\u2069"));
    EXPECT_EQ(arabicText.textElideMode, Qt::ElideRight);
    EXPECT_EQ(probe.drawn(model.index(0, 0), Qt::LeftToRight).text, "Livraison ciment et fer, sable");
    // The amount brings its own isolate marks, so it must come through unchanged in both
    // directions, not wrapped a second time.
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const QStyleOptionViewItem amount = probe.drawn(model.index(0, 1), direction);
        EXPECT_EQ(amount.text, QStringLiteral("\u20661250,00\u2069")); // already isolated
        EXPECT_EQ(amount.displayAlignment & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    }
}

} // namespace
