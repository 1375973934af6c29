/*
 * Takes a name and a password and has users::addUser() create the user. The outcome travels back
 * through the dialog's result alone: Accepted means the user was added, and the caller then reads
 * its list again. A refusal keeps the window open with both texts and sends the focus to the box
 * concerned. Texts are registered in buildUi() and put in the current language at construction and
 * again at each showing.
 */
#include "users/TF_sasis_utilisateur.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/translated_controls.h"
#include "platform/upper_case_validator.h"
#include "users/user_operations.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TF_sasis_utilisateur::TF_sasis_utilisateur(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub), translator_(this, "TF_sasis_utilisateur") {
    setObjectName(QStringLiteral("TF_sasis_utilisateur"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildUi();
    // Must follow buildUi(), since the translator can only set texts that are already registered.
    translator_.apply(hub_.currentLocalizer());
}

TF_sasis_utilisateur::~TF_sasis_utilisateur() = default;

void TF_sasis_utilisateur::buildUi() {
    setWindowTitle(QStringLiteral("Utilisateur"));
    translator_.add(this, "windowTitle", QStringLiteral("Utilisateur"));

    const auto label = [this](const QString& french) { return translated::label(this, translator_, french); };
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("cxTextEdit1"));
    // The boxes stop at the widths declared with the user operations, so a longer text cannot be
    // typed.
    name_->setMaxLength(users::kNameWidth);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("cxTextEdit2"));
    password_->setMaxLength(users::kPasswordWidth);
    password_->setEchoMode(QLineEdit::Password);
    // Both boxes are forced to upper case, as in the password change window, so a password typed
    // here and there takes the same form.
    for (QLineEdit* box : {name_, password_}) {
        forceUpperCase(box);
        box->setMinimumWidth(220);
    }

    auto* keys = new KeyMoves(this);
    validate_ = translated::button(this, "Valider", QStringLiteral("Valider"), translator_, *keys);
    QPushButton* back =
        translated::button(this, "Retour", QStringLiteral("Retour  [F10]"), translator_, *keys);
    connect(validate_, &QPushButton::clicked, this, &TF_sasis_utilisateur::ValiderClick);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut belongs to the dialog and works whichever of its boxes or buttons has the
    // focus. It rejects as Retour does, so the caller sees the same result.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &QDialog::reject);

    // Enter in the name box leads on to the password.
    keys->move(name_, password_);
    // Enter in the password box goes to "Valider"; a second Enter saves.
    keys->focus(password_, validate_);
    // Tab follows the same path as Enter, then reaches Retour, which Enter's path leaves out.
    KeyMoves::tabOrder({name_, password_, validate_, back});

    auto* form = new QGridLayout;
    form->addWidget(label(QStringLiteral("Nom utilisateur")), 0, 0);
    form->addWidget(name_, 0, 1);
    form->addWidget(label(QStringLiteral("Mot de passe ")), 1, 0);
    form->addWidget(password_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(validate_);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The window is held at the size its layout asks for, and follows it when a translated caption
    // changes width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TF_sasis_utilisateur::showEvent(QShowEvent* event) {
    // Applied again here because the language can change between construction and showing.
    translator_.apply(hub_.currentLocalizer());
    QDialog::showEvent(event);
}

bool TF_sasis_utilisateur::event(QEvent* event) {
    // Only the first activation: coming back from a message leaves the focus where the message put it.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        // Set before the focus moves, and not reset afterwards: a second showing of the same
        // object keeps the focus it had.
        activatedOnce_ = true;
        name_->setFocus(Qt::ActiveWindowFocusReason);
    }
    // The base class still gets the event, as activation needs its normal handling too.
    return QDialog::event(event);
}

void TF_sasis_utilisateur::ValiderClick() {
    guarded(this, [this] {
        const std::optional<users::Refusal> refusal =
            users::addUser(hub_.dataModule(), name_->text(), password_->text());
        // No refusal means the user has been added, so the window closes without a message.
        if (!refusal) {
            accept();
            return;
        }
        Dialogs::current().warning(this, refusal->message);
        // A refusal about anything other than the name goes to the password box.
        QLineEdit* box = refusal->field == users::Refusal::Field::Name ? name_ : password_;
        box->setFocus();
        // The refused text stays but is selected, so typing replaces it and an arrow key keeps it
        // for correction.
        box->selectAll();
    });
}
