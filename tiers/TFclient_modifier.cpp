/*
 * Corrects the one tiers that is current in the main window's list, in a modal dialog. exec
 * refuses to start without a current row; the first show copies that row into the form. Valider
 * checks the form, saves the record under the key the form holds and closes, while a row changed
 * or deleted elsewhere closes the window too, after a warning and a fresh reading of the list. The
 * family is not on the form, so it is kept aside at loading and put back into the record at
 * saving.
 */
#include "tiers/TFclient_modifier.h"

#include "data/row_checks.h"
#include "platform/error_wording.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/amount_box.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/heading.h"
#include "platform/key_moves.h"
#include "platform/translated_controls.h"
#include "tiers/tiers_form.h"
#include "tiers/tiers_operations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFclient_modifier::TFclient_modifier(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub), translator_(this, "TFclient_modifier") {
    setObjectName(QStringLiteral("TFclient_modifier"));
    buildUi();
}

TFclient_modifier::~TFclient_modifier() = default;

void TFclient_modifier::open(LedgerHub& hub) {
    TFclient_modifier window(hub, hub.hubWindow());
    window.exec();
}

// open reaches this override, so the check runs before anything is shown. The message is given the
// parent as its owner because this dialog is not on screen yet.
int TFclient_modifier::exec() {
    if (hub_.dataModule().TIERS_SEL().currentRow() < 0) {
        Dialogs::current().information(parentWidget(), kChooseTiers);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TFclient_modifier::buildUi() {
    setWindowTitle(QStringLiteral("Modifier Client"));
    translator_.add(this, "windowTitle", QStringLiteral("Modifier Client"));
    resize(640, 330);
    keys_ = new KeyMoves(this);
    auto* layout = new QVBoxLayout(this);

    QLabel* heading = translated::label(this, translator_, QStringLiteral("Modifier Tiers"));
    heading->setObjectName(QStringLiteral("heading"));
    styleAsHeading(heading, 4);
    layout->addWidget(heading);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("entryPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    form_ = new TiersForm(panel);
    TiersForm& f = *form_;
    f.layOut(panel, translator_, {QStringLiteral("N° "), QStringLiteral("Nom"), QStringLiteral("Téléphone")});
    f.addTexts(translator_);
    layout->addWidget(panel);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    valider_ = translated::button(this, "Valider", QStringLiteral("Valider"), translator_, *keys_);
    annuler_ = translated::button(this, "Annuler", QStringLiteral("Annuler"), translator_, *keys_);
    quitter_ = translated::button(this, "Quitter", QStringLiteral("Quitter"), translator_, *keys_);
    for (QPushButton* b : {valider_, annuler_, quitter_}) {
        b->setMinimumWidth(96);
        bar->addWidget(b);
    }
    layout->addLayout(bar);
    // Stays hidden until the form reports an edit, through the connection to edited below.
    annuler_->hide();
    connect(valider_, &QPushButton::clicked, this, &TFclient_modifier::ValiderClick);
    connect(annuler_, &QPushButton::clicked, this, &TFclient_modifier::AnnulerClick);
    connect(quitter_, &QPushButton::clicked, this, &TFclient_modifier::QuitterClick);
    connect(form_, &TiersForm::edited, annuler_, &QWidget::show);

    // The number identifies the row to be saved, so it is shown but cannot be typed over.
    f.number->setEnabled(false);
    keys_->move(f.name, f.telephone);
    // Here Enter in the code box leads on to the credit limit, whereas in TFclient it leads back
    // to the name.
    for (QWidget* box : std::initializer_list<QWidget*>{f.telephone, f.code, f.telephone2, f.fax})
        keys_->move(box, f.creditLimit);
    keys_->move(f.creditLimit, valider_);
    KeyMoves::tabOrder({f.name, f.telephone, f.creditLimit, f.dueDate->lineEdit(), f.shifts[0], f.shifts[1],
                        f.shifts[2], f.shifts[3], f.dueSwitch, f.type, f.code, f.telephone2, f.fax, valider_,
                        annuler_, quitter_});
}

void TFclient_modifier::showEvent(QShowEvent* event) {
    translator_.apply(hub_.currentLocalizer());
    QDialog::showEvent(event);
    if (!loaded_) {
        // Raised before loading, so that showing the window again does not load the row over what
        // has been typed.
        loaded_ = true;
        loadSelectedTiers();
    }
}

void TFclient_modifier::loadSelectedTiers() {
    Dataset& list = hub_.dataModule().TIERS_SEL();
    // Read before the open() at the end of this method, so the record is the one that was selected
    // when the window came up.
    const int row = list.currentRow();
    TiersForm& f = *form_;
    f.setBoxesEnabled(true);
    // Repeated after setBoxesEnabled(true), so that the number stays locked whatever that call
    // enables.
    f.number->setEnabled(false);
    f.name->setFocus();
    if (row >= 0) {
        const TiersRecord t = tiersFromRow(list, row);
        // Kept for ValiderClick, which would otherwise save the tiers without its family.
        family_ = t.family;
        f.load(list.value(row, QStringLiteral("NUM_CLIENT_AUTO")).toInt(), t);
        f.clickDueSwitch(t.dueDateInForce);
    }
    // As a click on the switch: a due date in force puts the focus in the date box, its text selected.
    // Placed once the window is active, so that its activation does not undo the selection.
    QTimer::singleShot(0, this, [this] {
        // The enabled state of the group stands for the switch being on; with no due date in force
        // the focus stays on the name.
        if (form_->dueGroup->isEnabled())
            form_->clickDueSwitch(true);
    });
    guarded(this, [this] {
        hub_.dataModule().TIERS_SEL().open();
        hub_.dataModule().ACTION_UTILISATEUR_SEL().open();
    });
}

void TFclient_modifier::ValiderClick() {
    const std::optional<int> key = form_->key();
    if (!key) {
        Dialogs::current().information(this, kChooseTiers);
        return;
    }
    if (form_->refuseAnUnreadableLimit(this, translator_) || form_->refuseAPartDueDate(this, translator_))
        return;
    TiersRecord tiers = form_->record();
    tiers.family = family_; // this window neither shows nor changes the family
    // Lives outside the lambda because there are three outcomes: saved, refused because the row
    // changed elsewhere, or failed in another way, which leaves the window open with the text as
    // typed.
    std::optional<fb::Error> refused;
    const bool saved = guarded(this, [&] {
        refused = row_checks::refusedAsChangedElsewhere(
            [&] { saveModifiedTiers(hub_.dataModule(), hub_.currentUser(), *key, tiers); });
    });
    // Must be tested before saved. A refusal is caught inside the lambda, which then ends
    // normally, so saved alone would look like a success.
    if (refused) {
        // Deleted on another workstation: said, and the main window shows the tiers as they are, none
        // selected in place of this one.
        Dialogs::current().warning(this, error_wording::shown(*refused));
        hub_.tiersChanged();
        guarded(this, [&] { hub_.rereadTiers(*key); });
        reject();
        return;
    }
    if (!saved)
        return;
    hub_.tiersChanged();
    form_->setBoxesEnabled(false);
    valider_->hide();
    annuler_->hide();
    hub_.focusSearchBox();
    accept();
}

// Does not close the window: it empties and locks the form and leaves Quitter as the one button.
// Nothing here shows Valider again, so another correction needs a fresh window.
void TFclient_modifier::AnnulerClick() {
    valider_->hide();
    annuler_->hide();
    quitter_->show();
    TiersForm& f = *form_;
    f.setBoxesEnabled(false);
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{f.number, f.name, f.telephone, f.creditLimit})
        box->clear();
    quitter_->setFocus();
}

void TFclient_modifier::QuitterClick() {
    reject();
}
