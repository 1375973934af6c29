/*
 * Shows the list of users and runs adding, deleting and changing passwords from it. A password
 * change takes two steps: ChangerClick() keeps the checked change in pending_, and
 * EnregistrerClick() writes it. done() asks about a change still waiting, so pending_ links the
 * buttons and the closing of the window. The grid reads the users_ dataset through a model, and
 * the handlers take the selected user from that dataset's current row. After adding, deleting or
 * saving, rereadUsers() brings the list back in line with the database.
 */
#include "users/TGUtils.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/translated_controls.h"
#include "users/TChanger_mot_de_passe.h"
#include "users/TF_sasis_utilisateur.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kKey = QStringLiteral("CODE_USER_AUTO");
const QString kName = QStringLiteral("NOM_USER");
const QString kPasswordSaved = QStringLiteral("Le nouveau mot de passe de %1 est enregistré.");
const QString kSaveBeforeLeaving = QStringLiteral("Enregistrer le nouveau mot de passe avant de quitter ?");
} // namespace

TGUtils::TGUtils(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub),
      users_(std::make_unique<Dataset>(hub.dataModule().connection(), QStringLiteral("UTILISATEUR"),
                                       users::userListSql())),
      translator_(this, "TGUtils") {
    setObjectName(QStringLiteral("TGUtils"));
    // No border: the top bar says what the window is, "Retour" closes it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    buildUi();
    translator_.apply(hub_.currentLocalizer());
}

TGUtils::~TGUtils() = default;

void TGUtils::buildUi() {
    setWindowTitle(QStringLiteral("Gestion des Utilisateurs"));
    translator_.add(this, "windowTitle", QStringLiteral("Gestion des Utilisateurs"));
    setFixedSize(620, 420);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("topBar"));
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral(
        "#topBar { background: #2F4F6F; } #topBar QLabel { color: white; font-weight: bold; }"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(10, 6, 10, 6);
    QLabel* title = translated::label(top, translator_, QStringLiteral("Gestion Utilisateurs"));
    title->setObjectName(QStringLiteral("Titre"));
    topLayout->addWidget(title);
    topLayout->addStretch(1);

    // The order of these two columns fixes the indexes 0 and 1 used by the caption setters below;
    // a column put before them would shift the captions.
    model_ = new DatasetModel(*users_,
                              {{kName, QStringLiteral("Utilisateur")},
                               {QStringLiteral("MOT_PASS"), QStringLiteral("Mot de passe")}},
                              this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    grid_->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The row indicator.
    grid_->view()->verticalHeader()->show();
    grid_->view()->verticalHeader()->setDefaultSectionSize(24);
    // Headers are not widgets with a text property, so their translations go through a function
    // that sets the model's caption.
    translator_.add(QStringLiteral("Utilisateur"), [this](const QString& t) { model_->setCaption(0, t); });
    translator_.add(QStringLiteral("Mot de passe"), [this](const QString& t) { model_->setCaption(1, t); });

    auto* keys = new KeyMoves(this);
    // The slot's type is left open so that one helper connects both this class's handlers and
    // QDialog::accept.
    const auto button = [&](const char* name, const QString& french, auto slot) {
        QPushButton* b = translated::button(this, name, french, translator_, *keys);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    add_ = button("Ajouter", QStringLiteral("Ajouter un Utilisateur"), &TGUtils::AjouterClick);
    delete_ = button("Supprimer", QStringLiteral("Supprimer L'utilisateur"), &TGUtils::SupprimerClick);
    change_ = button("Changer", QStringLiteral("Changer Mot de Passe"), &TGUtils::ChangerClick);
    QPushButton* save =
        button("Enregistrer", QStringLiteral("Enregistrer la Modification"), &TGUtils::EnregistrerClick);
    // accept() ends in done(), so leaving by this button also asks about a password not yet saved.
    QPushButton* back = button("Retour", QStringLiteral("Retour"), &QDialog::accept);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add_, delete_, change_, save})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(back);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 4, 10, 10);
    body->addWidget(grid_, 1);
    body->addLayout(buttons);

    // The style's spacing between the buttons and beside the list (a nested layout takes its
    // parent's), the top bar against the thin frame.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(top);
    layout->addLayout(body, 1);
    // A thin frame, as the window has no border of its own.
    setStyleSheet(QStringLiteral("TGUtils { border: 1px solid #2F4F6F; }"));
}

// Each showing takes the current language, reads the users afresh and centres the window, which
// has no title bar to drag it by.
void TGUtils::showEvent(QShowEvent* event) {
    translator_.apply(hub_.currentLocalizer());
    rereadUsers();
    // The offset is the window's own centre. With 1920 by 1040 available from the origin, the
    // centres are (959, 519) and (309, 209), so the 620 by 420 window goes to (650, 310). Without
    // a screen it is not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    grid_->view()->setFocus();
}

// Rows may have moved or gone, so a caller that needs a given user passes the key; with a null key
// no row is looked for.
void TGUtils::rereadUsers(const QVariant& currentKey) {
    guarded(this, [&] {
        users_->refresh(kKey);
        if (!currentKey.isNull())
            users_->locate(kKey, currentKey);
    });
}

// A null key field gives no value instead of 0, which would pass for a real key. Callers stop
// there when nothing is selected.
std::optional<int> TGUtils::selectedKey() const {
    const QVariant key = users_->field(kKey);
    return key.isNull() ? std::nullopt : std::optional<int>(key.toInt());
}

QString TGUtils::selectedName() const {
    return users_->field(kName).toString();
}

void TGUtils::AjouterClick() {
    TF_sasis_utilisateur entry(hub_, this);
    const bool added = entry.exec() == QDialog::Accepted;
    // Read again after a cancel too, which also brings in users added from elsewhere.
    rereadUsers();
    // The user just added is the last in key order.
    if (added)
        users_->last();
}

void TGUtils::SupprimerClick() {
    const std::optional<int> key = selectedKey();
    if (!key)
        return;
    // Key and name are taken once, before the question is shown, so the user deleted is the one
    // the question named.
    const QString name = selectedName();
    // Protected and logged-in users are turned away before the question, so nobody confirms a
    // deletion that would then be refused.
    switch (users::deletionOutcome(name, hub_.currentUser())) {
    case users::Deletion::Protected:
        Dialogs::current().error(this, users::kProtectedMessage);
        return;
    case users::Deletion::LoggedIn:
        Dialogs::current().warning(this, users::kLoggedInMessage);
        return;
    case users::Deletion::Deleted:
        break;
    }
    if (!Dialogs::current().question(this, users::deletionQuestion(name)))
        return;
    guarded(this, [&] { users::deleteUser(hub_.dataModule(), *key, name, hub_.currentUser()); });
    // Runs whether or not the deletion succeeded, so the list shows what the database really
    // holds.
    rereadUsers();
}

void TGUtils::ChangerClick() {
    // The three buttons stay disabled until the window closes: one change per opening.
    for (QPushButton* b : {add_, delete_, change_})
        b->setEnabled(false);
    const std::optional<int> key = selectedKey();
    if (!key)
        return;
    TChanger_mot_de_passe dialog(hub_, *key, selectedName(), this);
    // A cancelled dialog leaves pending_ untouched. An accepted one only fills it: the database is
    // unchanged until EnregistrerClick().
    if (dialog.exec() == QDialog::Accepted)
        pending_ = dialog.change();
}

void TGUtils::EnregistrerClick() {
    // The waiting change names its own user. The selection may have moved to another row since the
    // dialog closed, so it counts only when no change is waiting.
    const std::optional<int> key = pending_ ? std::optional<int>(pending_->key) : selectedKey();
    if (!key)
        return;
    const bool written = guarded(this, [&] { users::writeBack(hub_.dataModule(), pending_); });
    // After a failed write pending_ is still set, so pressing the button again retries the same
    // change.
    if (!written)
        return;
    // Noted before the reset, which would otherwise hide whether a password was written.
    const bool changed = pending_.has_value();
    pending_.reset();
    // Puts the list back on the user just written; selectedName() in the message below depends on
    // it.
    rereadUsers(*key);
    if (changed)
        Dialogs::current().information(this, kPasswordSaved.arg(selectedName()));
}

// QDialog sends accept(), reject() and the closing of the window through here, so one question
// covers them all.
void TGUtils::done(int result) {
    // A checked change is not dropped without a word, whichever way the window is left.
    if (pending_ && Dialogs::current().question(this, kSaveBeforeLeaving))
        EnregistrerClick();
    // A successful save has already emptied it; after a No this drops the change, so the same
    // object shown again does not start with it.
    pending_.reset();
    QDialog::done(result);
}
