#pragma once

#include "tiers/tiers_operations.h"

#include <QObject>
#include <array>
#include <optional>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class WindowTranslator;

// The boxes of one tiers, shared by the new tiers window and the tiers modification window: key,
// code, name (upper case), telephones, fax, credit limit, type, the due-date switch and the due-date
// group (date box and the four shift buttons). The windows place the boxes and name their labels.
class TiersForm : public QObject {
    Q_OBJECT
public:
    explicit TiersForm(QWidget* owner);

    QLineEdit* number;                  // A1: NUM_CLIENT_AUTO, shown and never typed over
    QLineEdit* code;                    // cxTextEdit1: NUM_CLIENT
    QLineEdit* name;                    // A2: NOM_PRENOM
    QLineEdit* telephone;               // A3: TELEPHONE
    QLineEdit* telephone2;              // A7: TELEPHONE2
    QLineEdit* fax;                     // A8: FAX
    AmountBox* creditLimit;             // A4: SOLDE_MAX
    QComboBox* type;                    // A6: TYPE_TIERS
    QCheckBox* dueSwitch;               // cxCheckBox1: CHOIX_DATE_LIMITE
    QFrame* dueGroup;                   // the date box and the shift buttons
    DateBox* dueDate;                   // A5: DATE_LIMITE_REGLEMENT
    std::array<QPushButton*, 4> shifts; // "-15", "-7", "+7", "+15", left to right

    // Shows a tiers; the focus stays where it is. The switch is set as loaded (no click).
    void load(std::optional<int> key, const TiersRecord& tiers);
    // What the boxes hold; `family` is left 0 (the windows that know the family set it).
    TiersRecord record() const;
    // The key shown in "N°"; nothing when it is empty.
    std::optional<int> key() const;

    // The entry boxes: enabled in the entry state, disabled when browsing.
    void setBoxesEnabled(bool enabled);
    // The due-date switch as the user clicks it: checked enables the group and puts the focus in the
    // date box, its text selected; unchecked disables the group, the date kept.
    void clickDueSwitch(bool checked);
    // Moves the due date by that many days; an empty date box starts from today.
    void shiftDueDate(int days);
    // The boxes laid out on `panel` as both tiers windows show them, under the window's own captions
    // of the number, the name and the first telephone. Row 3 of columns 2 and 3 is left to the window.
    struct Captions {
        QString number, name, telephone;
    };
    QGridLayout* layOut(QWidget* panel, WindowTranslator& translator, const Captions& captions);
    // The texts of the due-date switch and of the date box's choices, in the window's translator.
    void addTexts(WindowTranslator& translator);
    // A due date typed in part is not saved as no date: says so, puts the focus in the date box and
    // returns true; false when the box is empty or holds a date.
    bool refuseAPartDueDate(QWidget* window, const WindowTranslator& translator);
    // A credit limit the box cannot read is not saved as another amount: the same, in its box.
    bool refuseAnUnreadableLimit(QWidget* window, const WindowTranslator& translator);

signals:
    // The user changed the name, a telephone, the fax, the code or the credit limit.
    void edited();

private:
    void followSwitch();

    bool boxesEnabled_ = true;
    QString keptObservation_; // the loaded tiers's observation, which no box shows
};
