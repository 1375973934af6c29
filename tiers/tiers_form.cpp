/*
 * Owns the logic of a tiers entry: it creates the boxes, fills them from a TiersRecord with load
 * and reads them back with record. The boxes are created on the owner, and layOut later arranges
 * them in the panel it is given. The due date group follows two conditions, the switch and the
 * enabled state of the whole form, which followSwitch combines. The two refuse methods check the
 * boxes whose text may not be a value; they are meant to be asked before the record is used.
 */
#include "tiers/tiers_form.h"

#include "platform/amount_box.h"
#include "platform/character_limit.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/text_isolation.h"
#include "platform/translated_controls.h"
#include "platform/upper_case_validator.h"
#include "platform/window_translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <limits>

namespace {

QLineEdit* textBox(QWidget* owner, const char* name, int width) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(QString::fromLatin1(name));
    limitCharacters(box, width);
    return box;
}

// In button order, with one entry for each element of shifts: the constructor's loop runs to
// shifts.size() and indexes this array.
constexpr std::array<int, 4> kShiftDays = {-15, -7, 7, 15};

} // namespace

// The date box is created inside dueGroup, so dueGroup must stay declared before dueDate in the
// class: members are initialised in declaration order.
TiersForm::TiersForm(QWidget* owner)
    : QObject(owner), number(textBox(owner, "A1", 12)),
      code(textBox(owner, "cxTextEdit1", tiers_width::kCode)), name(textBox(owner, "A2", tiers_width::kName)),
      telephone(textBox(owner, "A3", tiers_width::kTelephone)),
      telephone2(textBox(owner, "A7", tiers_width::kTelephone2)),
      fax(textBox(owner, "A8", tiers_width::kFax)), creditLimit(new AmountBox(owner)),
      type(new QComboBox(owner)), dueSwitch(new QCheckBox(owner)), dueGroup(new QFrame(owner)),
      dueDate(new DateBox(dueGroup)) {
    // The key is shown on the panel, borderless; typing another key over it would rewrite another tiers.
    number->setFrame(false);
    number->setReadOnly(true);
    QPalette panel = number->palette();
    panel.setColor(QPalette::Base, panel.color(QPalette::Window));
    number->setPalette(panel);
    forceUpperCase(name);
    // Numbers such as "0550 12 34 56" keep their order in an Arabic window.
    for (QLineEdit* box : {telephone, telephone2, fax})
        box->setLayoutDirection(Qt::LeftToRight);

    creditLimit->setObjectName(QStringLiteral("A4"));
    type->setObjectName(QStringLiteral("A6"));
    // These texts are data as well as display: load finds the type by its text and record returns
    // the text shown. That is why addTexts does not register them for translation.
    type->addItems({tiers_type::kClient, tiers_type::kSupplier});
    dueSwitch->setObjectName(QStringLiteral("cxCheckBox1"));
    dueSwitch->setText(QStringLiteral("Activer le delai de Reglement"));

    dueGroup->setObjectName(QStringLiteral("dueDateGroup"));
    dueGroup->setFrameShape(QFrame::StyledPanel);
    dueDate->setObjectName(QStringLiteral("A5"));
    dueDate->lineEdit()->setAlignment(Qt::AlignCenter);
    auto* row = new QHBoxLayout(dueGroup);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(dueDate, 1);
    for (size_t i = 0; i < shifts.size(); ++i) {
        const int days = kShiftDays[i];
        // Isolated left to right: in an Arabic window "+7" keeps its sign in front.
        const QString text = (days > 0 ? QStringLiteral("+") : QString()) + QString::number(days);
        auto* button = new QPushButton(text_isolation::leftToRight(text), dueGroup);
        // The sign becomes a word in the object name: -15 gives "shiftMinus15" and 7 gives
        // "shiftPlus7".
        button->setObjectName(
            QStringLiteral("shift%1%2").arg(days > 0 ? "Plus" : "Minus").arg(std::abs(days)));
        button->setAutoDefault(false);
        button->setLayoutDirection(Qt::LeftToRight);
        button->setMaximumWidth(44);
        // days is captured by value, as each button needs its own shift after the loop has ended.
        connect(button, &QPushButton::clicked, this, [this, days] { shiftDueDate(days); });
        row->addWidget(button);
        shifts[i] = button;
    }
    dueGroup->setEnabled(false);

    // clicked and textEdited come from the user, not from setChecked or setText. load can
    // therefore fill the form without moving the focus to the date or reporting an edit of these
    // boxes.
    connect(dueSwitch, &QCheckBox::clicked, this, &TiersForm::clickDueSwitch);
    for (QLineEdit* box :
         std::initializer_list<QLineEdit*>{name, telephone, creditLimit, code, telephone2, fax})
        connect(box, &QLineEdit::textEdited, this, &TiersForm::edited);
}

void TiersForm::load(std::optional<int> key, const TiersRecord& t) {
    number->setText(key ? QString::number(*key) : QString());
    code->setText(t.code);
    name->setText(t.name);
    telephone->setText(t.telephone);
    creditLimit->setValue(t.creditLimit);
    dueDate->setDate(t.dueDate);
    const int typeIndex = type->findText(t.type);
    if (typeIndex >= 0)
        type->setCurrentIndex(typeIndex);
    telephone2->setText(t.telephone2);
    fax->setText(t.fax);
    dueSwitch->setChecked(t.dueDateInForce);
    // Replaced at each load, so one tiers' observation is not carried over to the next.
    keptObservation_ = t.observation;
    // setChecked does not emit clicked, so the group has to be brought in line here.
    followSwitch();
}

TiersRecord TiersForm::record() const {
    TiersRecord t;
    t.code = code->text();
    t.name = name->text();
    t.telephone = telephone->text();
    // Refused by the save when the box holds no amount.
    t.creditLimit = creditLimit->value().value_or(std::numeric_limits<double>::quiet_NaN());
    // The date is returned even when the switch is off; dueDateInForce tells whether it applies.
    t.dueDate = dueDate->date();
    t.dueDateInForce = dueSwitch->isChecked();
    t.type = type->currentText();
    t.telephone2 = telephone2->text();
    t.fax = fax->text();
    // No box shows it: a modification keeps what the tiers held.
    t.observation = keptObservation_;
    return t;
}

std::optional<int> TiersForm::key() const {
    bool ok = false;
    // An empty box, as load leaves it without a key, does not convert and gives no key; "12" gives
    // 12.
    const int k = number->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(k) : std::nullopt;
}

void TiersForm::setBoxesEnabled(bool enabled) {
    // Stored before followSwitch reads it. dueGroup is left out of the list below because enabling
    // it outright would ignore the switch: with the form enabled and the switch off, it must stay
    // disabled.
    boxesEnabled_ = enabled;
    for (QWidget* box : std::initializer_list<QWidget*>{number, code, name, telephone, telephone2, fax,
                                                        creditLimit, type, dueSwitch})
        box->setEnabled(enabled);
    followSwitch();
}

void TiersForm::followSwitch() {
    dueGroup->setEnabled(boxesEnabled_ && dueSwitch->isChecked());
}

void TiersForm::clickDueSwitch(bool checked) {
    // Changes nothing after a real click, where the box already has this state; it makes a direct
    // call to this slot act like one.
    dueSwitch->setChecked(checked);
    followSwitch();
    // The group can still be disabled here, when the form or a parent is, and then the focus stays
    // where it was.
    if (checked && dueGroup->isEnabled()) {
        dueDate->lineEdit()->setFocus(Qt::OtherFocusReason);
        dueDate->lineEdit()->selectAll();
    }
}

void TiersForm::shiftDueDate(int days) {
    // Without a date the shift counts from today. Otherwise it counts from the date shown and
    // crosses months: 25 January moved by 15 gives 9 February, and successive clicks add up.
    dueDate->setDate(dueDate->date().value_or(QDate::currentDate()).addDays(days));
}

bool TiersForm::refuseAPartDueDate(QWidget* window, const WindowTranslator& translator) {
    // A true result means refused: the user has been told and the focus is on the faulty box, so
    // the caller should stop there.
    if (!dueDate->holdsAPartDate())
        return false;
    Dialogs::current().information(window, translator.text(DateBox::invalidDateText()));
    dueDate->lineEdit()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TiersForm::refuseAnUnreadableLimit(QWidget* window, const WindowTranslator& translator) {
    if (creditLimit->isReadable())
        return false;
    Dialogs::current().information(window, translator.text(AmountBox::refusalText()));
    creditLimit->setFocus(Qt::OtherFocusReason);
    // Selected so that the next typing replaces the unreadable text.
    creditLimit->selectAll();
    return true;
}

QGridLayout* TiersForm::layOut(QWidget* panel, WindowTranslator& translator, const Captions& captions) {
    auto* grid = new QGridLayout(panel);
    // Each caption takes the given column and its box the next one, so place(0, 2, ...) fills
    // columns 2 and 3 of row 0. Columns 0 and 2 hold captions, 1 and 3 boxes.
    auto place = [&](int row, int column, const QString& caption, QWidget* box) {
        grid->addWidget(translated::label(panel, translator, caption), row, column);
        grid->addWidget(box, row, column + 1);
    };
    place(0, 0, captions.number, number);
    place(1, 0, captions.name, name);
    place(2, 0, captions.telephone, telephone);
    place(3, 0, QStringLiteral("Max crédit"), creditLimit);
    place(4, 0, QStringLiteral("Type Tiers"), type);
    place(0, 2, QStringLiteral("Code"), code);
    place(1, 2, QStringLiteral("Téléphone 2"), telephone2);
    place(2, 2, QStringLiteral("Fax"), fax);
    grid->addWidget(dueSwitch, 5, 0, 1, 2);
    grid->addWidget(dueGroup, 5, 2, 1, 2);
    // Spare width goes to the two box columns, in equal shares.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

void TiersForm::addTexts(WindowTranslator& translator) {
    // The captions placed by layOut are given to the translator there; these are the texts that
    // belong to the controls themselves.
    translator.add(dueSwitch, "text", QStringLiteral("Activer le delai de Reglement"));
    dueDate->addChoiceTexts(translator);
    // The callback holds this form, so the form must live as long as the translator may call it.
    translator.add(AmountBox::refusalText(),
                   [this](const QString& text) { creditLimit->setRefusalText(text); });
}
