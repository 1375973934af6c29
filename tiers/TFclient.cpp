/*
 * Shows the list of tiers below an entry form, where a new tiers is typed or the focused one
 * corrected. The window is either browsing or entering, and setEntering switches buttons, boxes
 * and grid between the two. The field test, set before that switch, tells a new entry (0) from a
 * correction (1) and later decides which save runs. Moving in the list loads the row into the
 * form. Valider checks the form, turns it into a record, adds the family, saves, tells the hub and
 * closes the window. The datasets are opened on the first show, not in the constructor.
 */
#include "tiers/TFclient.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/amount_box.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_combo.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/text_isolation.h"
#include "platform/translated_controls.h"
#include "tiers/TFtier_globale.h"
#include "tiers/family_operations.h"
#include "tiers/tiers_form.h"
#include "tiers/tiers_operations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kNumber = QStringLiteral("NUM_CLIENT_AUTO");
const QString kFamilyKey = QStringLiteral("CLE_FAMILLE_TIERS");
const QString kFamilyName = QStringLiteral("NOM_FAMILLE_TIERS");
} // namespace

// buildUi has to come first: buildTranslator registers texts on the form, model and grid made
// there. setEntering then hides Valider and Annuler before the window is first shown.
TFclient::TFclient(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub),
      tiersList_(std::make_unique<Dataset>(hub.dataModule().connection(), QStringLiteral("TIERS_SEL"),
                                           tiersListWithBalancesSql())),
      familyList_(std::make_unique<Dataset>(hub.dataModule().connection(), QStringLiteral("FAMILLE_TIERS"),
                                            familiesSql())),
      translator_(this, "TFclient") {
    setObjectName(QStringLiteral("TFclient"));
    buildUi();
    buildTranslator();
    setEntering(false);
}

// Defined here, where Dataset is a complete type: the header just forward-declares it, and the
// unique_ptr members need its destructor.
TFclient::~TFclient() = default;

// The window lives on the stack, so its two datasets are released when exec returns, and the next
// opening starts again with test at 0.
void TFclient::open(LedgerHub& hub) {
    TFclient window(hub, hub.hubWindow());
    window.exec();
}

void TFclient::buildUi() {
    resize(860, 620);
    // Made before the buttons, which take it by reference.
    keys_ = new KeyMoves(this);
    auto* layout = new QVBoxLayout(this);

    // Tool bar: "Valider" takes the place of "Nouveau" and "Annuler" that of "Quitter".
    auto* bar = new QHBoxLayout;
    nouveau_ = translated::button(this, "Nouveau", QStringLiteral("Nouveau"), translator_, *keys_);
    valider_ = translated::button(this, "Valider", QStringLiteral("Valider"), translator_, *keys_);
    modifier_ = translated::button(this, "Modifier", QStringLiteral("Modifier"), translator_, *keys_);
    annuler_ = translated::button(this, "Annuler", QStringLiteral("Annuler"), translator_, *keys_);
    quitter_ = translated::button(this, "Quitter", QStringLiteral("Quitter"), translator_, *keys_);
    // This order fixes the places in the bar, unlike the order of creation above. While browsing
    // one sees Nouveau, Modifier, Quitter; while entering, Valider, a gap, Annuler, in the same
    // three places.
    for (QPushButton* b : {nouveau_, valider_, modifier_, quitter_, annuler_}) {
        b->setMinimumWidth(96);
        bar->addWidget(b);
    }
    // Hidden while entering, "Modifier" keeps its place, so "Annuler" comes where "Quitter" was.
    QSizePolicy keepPlace = modifier_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    modifier_->setSizePolicy(keepPlace);
    bar->addStretch();
    layout->addLayout(bar);
    connect(nouveau_, &QPushButton::clicked, this, &TFclient::NouveauClick);
    connect(modifier_, &QPushButton::clicked, this, &TFclient::ModifierClick);
    connect(valider_, &QPushButton::clicked, this, &TFclient::ValiderClick);
    connect(annuler_, &QPushButton::clicked, this, &TFclient::AnnulerClick);
    connect(quitter_, &QPushButton::clicked, this, &TFclient::QuitterClick);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("entryPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    form_ = new TiersForm(panel);
    TiersForm& f = *form_;
    family_ = new DatasetComboBox(panel);
    family_->setObjectName(QStringLiteral("cxLookupComboBox5"));
    family_->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    family_->setDataset(familyList_.get(), kFamilyName, kFamilyKey);
    familiesButton_ = new QPushButton(QStringLiteral("+"), panel);
    familiesButton_->setObjectName(QStringLiteral("cxButtonFamille"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press "+" while a
    // box is being filled.
    familiesButton_->setAutoDefault(false);
    familiesButton_->setMaximumWidth(32);
    keys_->press(familiesButton_);
    connect(familiesButton_, &QPushButton::clicked, this, &TFclient::FamiliesClick);

    QGridLayout* grid =
        f.layOut(panel, translator_,
                 {QStringLiteral("N°"), QStringLiteral("Nom Tiers"), QStringLiteral("Téléphone 1")});
    auto* familyRow = new QHBoxLayout;
    familyRow->addWidget(family_, 1);
    familyRow->addWidget(familiesButton_);
    // The form lays out the grid and this window adds the family to it, so row 3, columns 2 and 3
    // must stay free there: QGridLayout would put two items on top of each other.
    grid->addWidget(translated::label(panel, translator_, QStringLiteral("Groupe")), 3, 2);
    grid->addLayout(familyRow, 3, 3);
    layout->addWidget(panel);

    // The column order is relied on by index below: 0 is the number (row count in the footer,
    // first filter box), 1 the name (stretched), 3 the balance (summed in the footer). Moving a
    // column means changing those indexes too.
    model_ = new DatasetModel(*tiersList_,
                              {{kNumber, QStringLiteral("N°")},
                               {QStringLiteral("NOM_PRENOM"), QStringLiteral("Nom Client")},
                               {QStringLiteral("TELEPHONE"), QStringLiteral("Téléphone"),
                                [](const QVariant& v) {
                                    // Isolated left to right: the groups of digits keep their order.
                                    return text_isolation::leftToRight(v.toString());
                                }},
                               {QStringLiteral("SOLDE_ACTUEL"), QStringLiteral("Sode Actuel"),
                                [this](const QVariant& v) {
                                    // The localizer is asked at each call, so amounts follow the
                                    // language applied last; a null balance stays blank instead of
                                    // showing as zero.
                                    return v.isNull() || !translator_.current()
                                               ? QString()
                                               : translator_.current()->amount(v.toDouble());
                                },
                                Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("DATE_LIMITE_REGLEMENT"), QStringLiteral("Dernier delai"),
                                [this](const QVariant& v) {
                                    return translator_.current() ? translator_.current()->date(v.toDate())
                                                                 : QString();
                                },
                                Qt::AlignCenter},
                               {QStringLiteral("TYPE_TIERS"), QStringLiteral("Type")},
                               {kFamilyName, QStringLiteral("Groupe Tiers")}},
                              this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    grid_->setFilterRowVisible(true);
    grid_->setFooter(0, DataGrid::Summary::Count);
    grid_->setFooter(3, DataGrid::Summary::Sum);
    grid_->setStretchColumn(1);
    layout->addWidget(grid_, 1);

    // Enter moves the focus as the shop types a tiers; "Max crédit" leads to "Valider" without pressing it.
    keys_->move(f.name, f.telephone);
    keys_->move(f.number, f.telephone);
    for (QWidget* box : std::initializer_list<QWidget*>{f.telephone, f.telephone2, f.fax})
        keys_->move(box, f.creditLimit);
    keys_->move(f.creditLimit, valider_);
    keys_->move(f.code, f.name);
    // Has to follow the creation of the grid, whose filter box and view end the chain. Buttons of
    // both modes are listed, since Qt passes over hidden ones when Tab is pressed.
    KeyMoves::tabOrder({f.name,
                        f.number,
                        f.telephone,
                        f.creditLimit,
                        f.dueDate->lineEdit(),
                        f.shifts[0],
                        f.shifts[1],
                        f.shifts[2],
                        f.shifts[3],
                        f.dueSwitch,
                        f.type,
                        f.code,
                        f.telephone2,
                        f.fax,
                        familiesButton_,
                        nouveau_,
                        valider_,
                        modifier_,
                        quitter_,
                        annuler_,
                        grid_->filterBox(0),
                        grid_->view()});

    // Also fires while a tiers is being modified: choosing another row then replaces what was
    // typed, and Valider works on the newly loaded tiers.
    connect(tiersList_.get(), &Dataset::currentRowChanged, this, &TFclient::loadFocusedTiers);
}

void TFclient::buildTranslator() {
    setWindowTitle(QStringLiteral("Nouveau Client"));
    translator_.add(this, "windowTitle", QStringLiteral("Nouveau Client"));
    form_->addTexts(translator_);
    // A copy taken while the captions are still the French ones, which serve as the keys of the
    // translations. The setters below change the captions in the model, not in this copy.
    const QList<DatasetModel::Column> columns = model_->modelColumns();
    for (int c = 0; c < columns.size(); ++c)
        translator_.add(columns[c].caption, [this, c](const QString& t) { model_->setCaption(c, t); });
    translator_.add(QStringLiteral("Recherche"), [this, n = int(columns.size())](const QString& t) {
        // A column may have no filter box, hence the null test.
        for (int c = 0; c < n; ++c)
            if (QLineEdit* box = grid_->filterBox(c))
                box->setPlaceholderText(t);
    });
    translator_.add(QStringLiteral("Aucun tiers"), [this](const QString& t) { grid_->setEmptyText(t); });
}

// Asks isHidden, not isVisible: it tells whether the button was hidden explicitly, so the answer
// is right even while the window itself is not on screen.
bool TFclient::isEntering() const {
    return !valider_->isHidden();
}

// Reads test for the grid, so a caller that starts an entry must set test first.
void TFclient::setEntering(bool entering) {
    form_->setBoxesEnabled(entering);
    family_->setEnabled(entering);
    familiesButton_->setEnabled(entering);
    nouveau_->setVisible(!entering);
    modifier_->setVisible(!entering);
    quitter_->setVisible(!entering);
    valider_->setVisible(entering);
    annuler_->setVisible(entering);
    // A new entry locks the list, because a move in it would load a row over the typed text. A
    // correction leaves it open so that another tiers can be picked.
    grid_->setEnabled(!entering || test == 1);
}

void TFclient::showEvent(QShowEvent* event) {
    // The interface language the main window uses now.
    translator_.apply(hub_.currentLocalizer());
    grid_->setLocalizer(translator_.current());
    if (!opened_) {
        // Set before the datasets are opened, so a later show does not open them again, even if
        // this attempt failed.
        opened_ = true;
        guarded(this, [this] {
            // The hub's shared datasets and this window's own two are separate objects, and both
            // pairs are opened.
            DataModule1& dm = hub_.dataModule();
            dm.FAMILLE_TIERS().open();
            dm.TIERS_SEL().open();
            familyList_->open();
            tiersList_->open();
            dm.ACTION_UTILISATEUR_SEL().open();
            setEntering(false);
            loadFocusedTiers();
        });
    }
    QDialog::showEvent(event);
}

void TFclient::loadFocusedTiers() {
    loadRow(tiersList_->currentRow());
}

void TFclient::loadRow(int row) {
    // With no current row the form keeps what it shows.
    if (row < 0)
        return;
    const TiersRecord t = tiersFromRow(*tiersList_, row);
    form_->load(tiersList_->value(row, kNumber).toInt(), t);
    // In a record 0 means no family, while the combo box expresses that as no key: 7 selects key
    // 7, 0 clears the choice. chosenFamily makes the reverse conversion.
    family_->setChosenKey(t.family != 0 ? std::optional<int>(t.family) : std::nullopt);
}

int TFclient::chosenFamily() const {
    if (const std::optional<int> key = family_->chosenKey())
        return *key;
    // A name typed in full stands for that family; anything else is no family.
    const QString typed = family_->currentText().trimmed();
    if (typed.isEmpty())
        return 0;
    // Case is ignored and the typed text was trimmed: " grossistes " finds a family named
    // "Grossistes" and returns its key. With two equal names the first row wins.
    for (int row = 0; row < familyList_->rowCount(); ++row)
        if (familyList_->value(row, kFamilyName).toString().compare(typed, Qt::CaseInsensitive) == 0)
            return familyList_->value(row, kFamilyKey).toInt();
    return 0;
}

void TFclient::NouveauClick() {
    // Comes before the boxes are cleared, since moving to the last row loads it into the form.
    // What is not cleared below, such as the type, stays as that load left it.
    if (tiersList_->last())
        loadRow(tiersList_->currentRow());
    test = 0;
    setEntering(true);
    TiersForm& f = *form_;
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{f.number, f.code, f.name, f.telephone,
                                                            f.creditLimit, f.telephone2, f.fax})
        box->clear();
    f.dueDate->setDate(std::nullopt);
    family_->setChosenKey(std::nullopt);
    f.clickDueSwitch(false);
    f.name->setFocus();
}

void TFclient::ModifierClick() {
    // Set before setEntering, which keeps the grid usable for this value.
    test = 1;
    setEntering(true);
    form_->name->setFocus();
}

// Drops the entry without touching the database. The window stays open, and the form fills again
// when the current row of the list changes.
void TFclient::AnnulerClick() {
    setEntering(false);
    grid_->view()->setFocus();
    TiersForm& f = *form_;
    for (QLineEdit* box :
         std::initializer_list<QLineEdit*>{f.number, f.name, f.telephone, f.creditLimit, f.telephone2, f.fax})
        box->clear();
    family_->setChosenKey(std::nullopt);
}

void TFclient::ValiderClick() {
    // The slot is public and can be called while its button is hidden.
    if (!isEntering())
        return;
    const std::optional<int> key = form_->key();
    // A correction needs the key of an existing row, and this test is what makes the *key below
    // valid. A new entry goes on without one.
    if (test == 1 && !key) {
        Dialogs::current().information(this, kChooseTiers);
        return;
    }
    if (form_->refuseAnUnreadableLimit(this, translator_) || form_->refuseAPartDueDate(this, translator_))
        return;
    // Built after both refusals, so an unreadable limit or a half-typed date does not get into a
    // record.
    TiersRecord tiers = form_->record();
    tiers.family = chosenFamily();
    // A new tiers starts without the observation of the tiers shown before it.
    if (test == 0)
        tiers.observation.clear();
    const bool saved = guarded(this, [&] {
        if (test == 0)
            saveNewTiers(hub_.dataModule(), hub_.currentUser(), tiers);
        else
            saveModifiedTiers(hub_.dataModule(), hub_.currentUser(), *key, tiers);
    });
    if (!saved)
        return; // the entry stays as typed
    hub_.tiersChanged();
    setEntering(false); // the window closes now: its own list is not read again
    accept();
}

void TFclient::QuitterClick() {
    reject();
}

void TFclient::FamiliesClick() {
    {
        // The inner block destroys the families window before the lists are read again.
        TFtier_globale families(hub_.dataModule(), hub_.frenchLocalizer(), this);
        families.exec();
    }
    guarded(this, [this] {
        // Both family datasets are refreshed: the shared one, and this window's own, which feeds
        // the combo box.
        hub_.dataModule().FAMILLE_TIERS().refresh();
        familyList_->refresh(kFamilyKey);
    });
}
