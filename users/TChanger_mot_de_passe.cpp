/*
 * Collects a user's current password and a new one typed twice, and hands the checked result to
 * the caller through change(). The constructor builds the boxes and registers their texts before
 * the translator is applied. Valider passes the three texts to users::checkPasswordChange(): an
 * accepted change is kept in change_ and closes the dialog, while a refusal is shown and puts the
 * user back in the box at fault. Read change() after exec() has returned Accepted; after a cancel
 * it is empty.
 */
#include "users/TChanger_mot_de_passe.h"

#include "data/ledger_hub.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/translated_controls.h"
#include "platform/upper_case_validator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TChanger_mot_de_passe::TChanger_mot_de_passe(LedgerHub& hub, int userKey, const QString& userName,
                                             QWidget* parent)
    : QDialog(parent), hub_(hub), userKey_(userKey), translator_(this, "TChanger_mot_de_passe") {
    setObjectName(QStringLiteral("TChanger_mot_de_passe"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildUi(userName);
    // Comes after buildUi(), which registers the texts: a text added later would stay in French
    // until the next apply.
    translator_.apply(hub_.currentLocalizer());
}

TChanger_mot_de_passe::~TChanger_mot_de_passe() = default;

void TChanger_mot_de_passe::buildUi(const QString& userName) {
    setWindowTitle(QStringLiteral("Changer Mot de Passe"));
    translator_.add(this, "windowTitle", QStringLiteral("Changer Mot de Passe"));
    const auto label = [this](const QString& french) { return translated::label(this, translator_, french); };
    // The user's name is data, not a caption, so it gets a plain label that the translator does
    // not know.
    auto* name = new QLabel(userName, this);
    name->setObjectName(QStringLiteral("userName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto box = [this](const char* objectName) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setEchoMode(QLineEdit::Password);
        b->setMaxLength(users::kPasswordWidth);
        b->setMinimumWidth(160);
        // What is typed is turned to upper case before it is checked, so the case of the keys
        // pressed makes no difference.
        forceUpperCase(b);
        return b;
    };
    current_ = box("currentPassword");
    new_ = box("newPassword");
    confirmation_ = box("confirmation");

    auto* keys = new KeyMoves(this);
    QPushButton* validate =
        translated::button(this, "Valider", QStringLiteral("Valider"), translator_, *keys);
    QPushButton* cancel = translated::button(this, "Annuler", QStringLiteral("Annuler"), translator_, *keys);
    connect(validate, &QPushButton::clicked, this, &TChanger_mot_de_passe::ValiderClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter leads from the current password to the new one, to its confirmation, then to Valider.
    // That last step only gives the button the focus; a second Enter presses it.
    keys->move(current_, new_);
    keys->move(new_, confirmation_);
    keys->focus(confirmation_, validate);
    KeyMoves::tabOrder({current_, new_, confirmation_, validate, cancel});

    auto* form = new QGridLayout;
    form->addWidget(label(QStringLiteral("Utilisateur")), 0, 0);
    form->addWidget(name, 0, 1);
    form->addWidget(label(QStringLiteral("Mot de passe actuel")), 1, 0);
    form->addWidget(current_, 1, 1);
    form->addWidget(label(QStringLiteral("Nouveau mot de passe")), 2, 0);
    form->addWidget(new_, 2, 1);
    form->addWidget(label(QStringLiteral("Confirmer le mot de passe")), 3, 0);
    form->addWidget(confirmation_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(validate);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask for, so it follows captions that grow or shrink
    // with the language and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    current_->setFocus();
}

void TChanger_mot_de_passe::showEvent(QShowEvent* event) {
    // The language may have changed since the dialog was built, so the texts are set again before
    // it appears.
    translator_.apply(hub_.currentLocalizer());
    QDialog::showEvent(event);
}

void TChanger_mot_de_passe::ValiderClick() {
    guarded(this, [this] {
        users::PasswordChangeCheck check = users::checkPasswordChange(
            hub_.dataModule(), userKey_, current_->text(), new_->text(), confirmation_->text());
        // The check gives either a change or a refusal: refusal is read below without a test
        // because change is empty there.
        if (check.change) {
            // Stored before accept(), so it is ready when exec() returns to the caller.
            change_ = std::move(check.change);
            accept();
            return;
        }
        Dialogs::current().warning(this, check.refusal->message);
        using Field = users::Refusal::Field;
        // A refusal that names neither the new password nor the confirmation falls back to the
        // current password's box.
        QLineEdit* box = check.refusal->field == Field::NewPassword    ? new_
                         : check.refusal->field == Field::Confirmation ? confirmation_
                                                                       : current_;
        // Only the box at fault is emptied, as masked text cannot be corrected by eye; the other
        // two keep what was typed.
        box->clear();
        box->setFocus();
    });
}
