/*
 * Lists the tiers families and edits them in a window with two states: browsing, with the grid and
 * the bottom bar usable, and entering, with the code and name panel enabled. Nouveau and Modifier
 * note what is being entered in Tag and modifiedKey_, then switch to entering. Valider passes the
 * key and texts to saveFamily and refreshes the list, and Annuler returns to browsing. A row
 * change in sel_tier_ copies that family into the boxes. Leaving the window opens the data
 * module's own families dataset.
 */
#include "tiers/TFtier_globale.h"

#include "data/data_module.h"
#include "platform/character_limit.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/upper_case_validator.h"
#include "tiers/family_operations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kAskDelete = QStringLiteral("Voulez vous supprimer cet famille ");
const QString kInUse = QStringLiteral("cet famille déja utilisé .");
// Identifies a row of sel_tier_: focusedKey reads this column and each refresh is given it.
const QString kKey = QStringLiteral("CLE_FAMILLE_TIERS");
} // namespace

TFtier_globale::TFtier_globale(DataModule1& dm, const Localizer& french, QWidget* parent)
    : QDialog(parent), dm_(dm), french_(french),
      sel_tier_(std::make_unique<Dataset>(dm.connection(), QStringLiteral("sel_tier"), familiesSql())),
      translator_(this, "TFtier_globale") {
    setObjectName(QStringLiteral("TFtier_globale"));
    // The texts are registered while the widgets are built, so apply comes after; setEntering
    // comes last because it needs the panel, grid and bar to exist.
    buildUi();
    translator_.apply(french_);
    setEntering(false);
}

// Defined here, where Dataset is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TFtier_globale::~TFtier_globale() = default;

void TFtier_globale::buildUi() {
    setWindowTitle(QStringLiteral("Famille Tiers"));
    translator_.add(this, "windowTitle", QStringLiteral("Famille Tiers"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);

    entryPanel_ = new QWidget(this);
    entryPanel_->setObjectName(QStringLiteral("entryPanel"));
    auto* entry = new QGridLayout(entryPanel_);
    entry->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const QString& french, int row) {
        auto* l = new QLabel(french, entryPanel_);
        translator_.add(l, "text", french);
        entry->addWidget(l, row, 0);
    };
    code_ = new QLineEdit(entryPanel_);
    code_->setObjectName(QStringLiteral("cxTextEdit3"));
    limitCharacters(code_, family_width::kCode);
    name_ = new QLineEdit(entryPanel_);
    name_->setObjectName(QStringLiteral("cxTextEdit4"));
    limitCharacters(name_, family_width::kName);
    for (QLineEdit* box : {code_, name_}) {
        forceUpperCase(box);
        // Tab does not stop on the boxes; a click or an explicit setFocus still reaches them.
        box->setFocusPolicy(Qt::ClickFocus);
    }
    label(QStringLiteral("Code"), 0);
    entry->addWidget(code_, 0, 1);
    label(QStringLiteral("Famille Tier"), 1);
    entry->addWidget(name_, 1, 1);

    keys_ = new KeyMoves(this);
    auto button = [&](QWidget* owner, const char* name, const QString& french,
                      void (TFtier_globale::*slot)()) {
        auto* b = new QPushButton(french, owner);
        b->setObjectName(QString::fromLatin1(name));
        // QDialog would otherwise let Enter click one of these buttons while a box has the focus.
        b->setAutoDefault(false);
        translator_.add(b, "text", french);
        connect(b, &QPushButton::clicked, this, slot);
        keys_->press(b);
        return b;
    };
    auto* entryButtons = new QHBoxLayout;
    for (QPushButton* b :
         {button(entryPanel_, "Valider", QStringLiteral("Valider"), &TFtier_globale::ValiderClick),
          button(entryPanel_, "Annuler", QStringLiteral("Annuler"), &TFtier_globale::AnnulerClick)}) {
        b->setFocusPolicy(Qt::ClickFocus);
        entryButtons->addWidget(b);
    }
    entryButtons->addStretch();
    entry->addLayout(entryButtons, 2, 1);
    layout->addWidget(entryPanel_);

    // The order here fixes the column numbers: 0 is the code and 1 the name, as setStretchColumn
    // and the setCaption calls below expect.
    model_ = new DatasetModel(*sel_tier_,
                              {{QStringLiteral("COD_FAMI"), QStringLiteral("Code")},
                               {QStringLiteral("NOM_FAMILLE_TIERS"), QStringLiteral("Famille Tiers")}},
                              this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    grid_->setStretchColumn(1);
    translator_.add(QStringLiteral("Code"), [this](const QString& t) { model_->setCaption(0, t); });
    translator_.add(QStringLiteral("Famille Tiers"), [this](const QString& t) { model_->setCaption(1, t); });
    translator_.add(QStringLiteral("Aucune famille"), [this](const QString& t) { grid_->setEmptyText(t); });
    layout->addWidget(grid_, 1);

    bottomBar_ = new QWidget(this);
    bottomBar_->setObjectName(QStringLiteral("bottomBar"));
    auto* bar = new QHBoxLayout(bottomBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(button(bottomBar_, "Nouveau", QStringLiteral("Nouveau"), &TFtier_globale::NouveauClick));
    bar->addWidget(
        button(bottomBar_, "Modifier", QStringLiteral("Modifier"), &TFtier_globale::ModifierClick));
    bar->addWidget(
        button(bottomBar_, "Supprimer", QStringLiteral("Supprimer"), &TFtier_globale::SupprimerClick));
    bar->addStretch();
    layout->addWidget(bottomBar_);

    keys_->move(code_, name_);
    // Ends on the same slot as the button, so validating from the keyboard meets the same
    // isEntering test.
    keys_->run(name_, [this] { ValiderClick(); });
    connect(sel_tier_.get(), &Dataset::currentRowChanged, this, &TFtier_globale::loadFocusedFamily);
}

bool TFtier_globale::isEntering() const {
    // The panel's enabled state is the only record of the mode. Qt also reports a child of a
    // disabled parent as disabled, so disabling the whole window would make this false.
    return entryPanel_->isEnabled();
}

void TFtier_globale::setEntering(bool entering) {
    // The grid is locked while the panel is open, so the user cannot pick another row in the
    // middle of an entry. Callers set the focus after this call, since Qt gives none to a disabled
    // widget.
    entryPanel_->setEnabled(entering);
    grid_->setEnabled(!entering);
    bottomBar_->setVisible(!entering);
}

void TFtier_globale::showEvent(QShowEvent* event) {
    // French in every interface language.
    translator_.apply(french_);
    guarded(this, [this] {
        // The constructor only creates the dataset; its rows are first read here, and closing it
        // first makes each later showing read them again.
        sel_tier_->close();
        sel_tier_->open();
    });
    QDialog::showEvent(event);
}

std::optional<int> TFtier_globale::focusedKey() const {
    // A null field means no focused family. Key 0 is not null, so it comes back as a key and not
    // as "none".
    const QVariant key = sel_tier_->field(kKey);
    return key.isNull() ? std::nullopt : std::optional<int>(key.toInt());
}

void TFtier_globale::loadFocusedFamily() {
    code_->setText(sel_tier_->field(QStringLiteral("COD_FAMI")).toString());
    name_->setText(sel_tier_->field(QStringLiteral("NOM_FAMILLE_TIERS")).toString());
}

void TFtier_globale::NouveauClick() {
    // Both halves of the mode are set, so a key left by an earlier modification cannot reach this
    // entry.
    Tag = 0;
    modifiedKey_.reset();
    setEntering(true);
    // While browsing, the boxes may show the focused family; a new one starts blank.
    code_->clear();
    name_->clear();
    code_->setFocus();
}

void TFtier_globale::ModifierClick() {
    // Nothing to modify in an empty list.
    if (!focusedKey())
        return;
    Tag = 2;
    // The key is taken now, so the save goes to the family chosen here and not to whichever row is
    // current later.
    modifiedKey_ = focusedKey();
    setEntering(true);
    // Needed even though the row has not changed: Annuler and Valider empty the boxes, and only a
    // row change refills them.
    loadFocusedFamily();
    code_->setFocus();
}

void TFtier_globale::ValiderClick() {
    if (!isEntering())
        return;
    guarded(this, [this] {
        // Only Tag 2 sends a key; with Tag 0 the call creates a family. If it throws, the lines
        // below are skipped and the typed texts stay in the boxes.
        saveFamily(dm_, Tag == 2 ? modifiedKey_ : std::nullopt, code_->text(), name_->text());
        sel_tier_->refresh(kKey);
        // Cleared after the refresh, because a row change signalled during it would fill the boxes
        // again.
        code_->clear();
        name_->clear();
        code_->setFocus();
    });
}

void TFtier_globale::AnnulerClick() {
    // Comes first so that the grid is enabled again by the time it is given the focus. Tag and
    // modifiedKey_ can stay as they are, since both ways into an entry set them.
    setEntering(false);
    code_->clear();
    name_->clear();
    grid_->view()->setFocus();
}

void TFtier_globale::SupprimerClick() {
    const std::optional<int> key = focusedKey();
    if (!key || isEntering())
        return;
    if (!Dialogs::current().question(this, translator_.text(kAskDelete)))
        return;
    guarded(this, [&] {
        // InUse means nothing was deleted, so this branch leaves the lambda without refreshing the
        // list.
        if (deleteFamily(dm_, *key) == FamilyDeletion::InUse) {
            Dialogs::current().warning(this, translator_.text(kInUse));
            grid_->view()->setFocus();
            return;
        }
        sel_tier_->refresh(kKey);
    });
}

void TFtier_globale::keyPressEvent(QKeyEvent* event) {
    // Escape while entering leaves the entry as "Annuler" does; otherwise it closes the window.
    if (event->key() == Qt::Key_Escape && isEntering()) {
        // Returning here keeps the key from QDialog, whose own handling of Escape would close the
        // window. During an entry it therefore takes two presses to close: one to cancel, one to
        // leave.
        AnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFtier_globale::done(int result) {
    // QDialog's accept and reject both pass through done, so this runs whichever of them closes
    // the window, and before exec returns to the caller.
    guarded(this, [this] { dm_.FAMILLE_TIERS().open(); });
    QDialog::done(result);
}
