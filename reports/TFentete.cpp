/*
 * Shows the company header rows in a list beside fifteen boxes and saves the row being entered.
 * The boxes follow the dataset's current row; Nouveau or Modifier unlocks them, and `test` records
 * which of the two did, so that ValiderClick knows whether to pass a key to the save. Valider,
 * once the save succeeds, and Annuler lock the boxes again through setEntering. The print language
 * stands apart from this cycle: it is read at each showing and written as soon as the user picks
 * an item.
 */
#include "reports/TFentete.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/localizer.h"
#include "reports/company_header.h"
#include "reports/print_language.h"

#include <QComboBox>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kAskName = QStringLiteral("Veuillez saisir la raison sociale de l'entreprise.");
const QString kBadKey = QStringLiteral("Le N° doit être un nombre entier.");
const QString kKey = QStringLiteral("CLE_ENTREPRISE");

// The labels of A1 ... A15.
const std::array<const char*, 15> kLabels{
    "N°",   "Raison sociale", "Libellé 2", "Adresse", "Téléphone 1", "Téléphone 2", "Fax",        "Wilaya",
    "R. C", "I. F",           "NIS",       "ART",     "Responsable", "Signature",   "Observation"};

} // namespace

TFentete::TFentete(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub), translator_(this, "TFentete") {
    setObjectName(QStringLiteral("TFentete"));
    buildUi();
    translator_.apply(hub_.currentLocalizer());
    setEntering(false);
}

TFentete::~TFentete() = default;

void TFentete::buildUi() {
    translator_.add(this, "windowTitle", QStringLiteral("Entete de l'entreprise"));
    resize(760, 560);
    auto* layout = new QHBoxLayout(this);

    auto* form = new QGridLayout;
    keys_ = new KeyMoves(this);
    // Index, object name and grid row go together: boxes_[0] is "A1" on row 0 and boxes_[14] is
    // "A15" on row 14. The buttons and the print language take the rows below, from 15 on.
    for (int i = 0; i < 15; ++i) {
        const QString french = QString::fromUtf8(kLabels[i]);
        auto* label = new QLabel(french, this);
        translator_.add(label, "text", french);
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QStringLiteral("A%1").arg(i + 1));
        form->addWidget(label, i, 0);
        form->addWidget(boxes_[i], i, 1);
    }
    // Enter walks down from "Raison sociale" to "Observation"; "N°" and "Observation" move nowhere.
    for (int i = 1; i < 14; ++i)
        keys_->move(boxes_[i], boxes_[i + 1]);
    // Tab does not follow the order on screen: it starts at "Raison sociale", then "N°", and
    // reaches "Observation" (boxes_[14]) before "Fax" (boxes_[6]).
    KeyMoves::tabOrder({boxes_[1], boxes_[0], boxes_[2], boxes_[3], boxes_[4], boxes_[5], boxes_[14],
                        boxes_[6], boxes_[7], boxes_[8], boxes_[9], boxes_[10], boxes_[11], boxes_[12],
                        boxes_[13]});

    auto button = [&](const char* name, const QString& french, std::function<void()> slot) {
        auto* b = new QPushButton(french, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        translator_.add(b, "text", french);
        connect(b, &QPushButton::clicked, this, std::move(slot));
        keys_->press(b);
        return b;
    };
    nouveau_ = button("Nouveau", QStringLiteral("Nouveau"), [this] { NouveauClick(); });
    modifier_ = button("Modifier", QStringLiteral("Modifier"), [this] { ModifierClick(); });
    valider_ = button("Valider", QStringLiteral("Valider"), [this] { ValiderClick(); });
    annuler_ = button("Annuler", QStringLiteral("Annuler"), [this] { AnnulerClick(); });
    quitter_ = button("Quitter", QStringLiteral("Quitter"), [this] { accept(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {nouveau_, modifier_, valider_, annuler_, quitter_})
        buttons->addWidget(b);
    form->addLayout(buttons, 15, 0, 1, 2);

    // The shop's print language holds at once for every workstation: it is no part of a header row.
    auto* languageLabel = new QLabel(QStringLiteral("Langue des impressions"), this);
    translator_.add(languageLabel, "text", QStringLiteral("Langue des impressions"));
    printLanguage_ = new QComboBox(this);
    printLanguage_->setObjectName(QStringLiteral("printLanguage"));
    const std::array<QString, 3> choices{
        QStringLiteral("Comme avant : bons en arabe, listes dans la langue de l'interface"),
        QStringLiteral("Français"), QStringLiteral("Arabe")};
    // An item's position is cast to print_language::Choice when written and back when read, so the
    // order of the choices must match the values of that enumeration.
    for (int i = 0; i < int(choices.size()); ++i) {
        printLanguage_->addItem(choices[i]);
        translator_.add(choices[i], [this, i](const QString& t) { printLanguage_->setItemText(i, t); });
    }
    // `activated` comes from the user's choice alone; with currentIndexChanged, the
    // setCurrentIndex in showEvent would write the setting back.
    connect(printLanguage_, &QComboBox::activated, this, [this](int index) {
        guarded(this, [&] {
            print_language::write(hub_.dataModule(), static_cast<print_language::Choice>(index));
        });
    });
    form->addWidget(languageLabel, 16, 0);
    form->addWidget(printLanguage_, 16, 1);
    form->setRowStretch(17, 1);

    Dataset& rows = hub_.dataModule().ENTETE_ENTREPRISE_SEL();
    model_ = new DatasetModel(rows,
                              {{kKey, QStringLiteral("N°")},
                               {QStringLiteral("LIBELLE_ENTREPRISE"), QStringLiteral("Raison sociale")}},
                              this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    grid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->view()->horizontalHeader()->setStretchLastSection(true);
    translator_.add(QStringLiteral("N°"), [this](const QString& t) { model_->setCaption(0, t); });
    translator_.add(QStringLiteral("Raison sociale"), [this](const QString& t) { model_->setCaption(1, t); });
    translator_.add(QStringLiteral("Aucune entête"), [this](const QString& t) { grid_->setEmptyText(t); });

    layout->addWidget(grid_, 2);
    layout->addLayout(form, 3);

    connect(&rows, &Dataset::currentRowChanged, this, &TFentete::loadFocusedRow);
    // A click reloads the boxes even when it lands on the row that is already current, for
    // instance after AnnulerClick has emptied the first two.
    connect(grid_->view(), &QAbstractItemView::clicked, this, [this] { loadFocusedRow(); });
}

QStringList TFentete::untranslatedTexts() const {
    return translator_.untranslated(hub_.currentLocalizer());
}

bool TFentete::isEntering() const {
    // The visibility of "Valider" is the entry state itself. isVisibleTo answers correctly even
    // while the dialog is not shown, where isVisible would be false.
    return valider_->isVisibleTo(this);
}

void TFentete::setEntering(bool entering) {
    for (QLineEdit* box : boxes_)
        box->setEnabled(entering);
    // Reads `test`, so the callers that start an entry set it first. The list is locked while a
    // new row is typed, but stays open during a change, when picking another row loads that row
    // and its key into the boxes.
    grid_->setEnabled(!entering || test == 1);
    for (QPushButton* b : {nouveau_, modifier_, quitter_})
        b->setVisible(!entering);
    for (QPushButton* b : {valider_, annuler_})
        b->setVisible(entering);
}

void TFentete::showEvent(QShowEvent* event) {
    translator_.apply(hub_.currentLocalizer());
    guarded(this, [&] {
        printLanguage_->setCurrentIndex(static_cast<int>(print_language::read(hub_.dataModule())));
    });
    loadFocusedRow();
    QDialog::showEvent(event);
}

void TFentete::loadFocusedRow() {
    const Dataset& rows = hub_.dataModule().ENTETE_ENTREPRISE_SEL();
    boxes_[0]->setText(rows.field(kKey).toString());
    // The key has its own box, so text column i goes to box i + 1: column 0 to boxes_[1], column
    // 13 to boxes_[14]. ValiderClick gathers the texts in the same order.
    for (int i = 0; i < 14; ++i)
        boxes_[i + 1]->setText(rows.field(company_header::kTextColumns[i]).toString());
}

void TFentete::NouveauClick() {
    // Moves before the boxes are cleared: a change of current row runs loadFocusedRow, which would
    // fill them again.
    hub_.dataModule().ENTETE_ENTREPRISE_SEL().last();
    test = 0;
    setEntering(true);
    for (QLineEdit* box : boxes_)
        box->clear();
    boxes_[1]->setFocus();
}

void TFentete::ModifierClick() {
    test = 1;
    setEntering(true);
    // Comes after setEntering because a disabled box cannot take the focus.
    boxes_[1]->setFocus();
}

void TFentete::AnnulerClick() {
    setEntering(false);
    grid_->view()->setFocus();
    boxes_[0]->clear();
    boxes_[1]->clear();
}

void TFentete::ValiderClick() {
    if (boxes_[1]->text().isEmpty()) {
        boxes_[1]->setFocus();
        Dialogs::current().information(this, kAskName);
        return;
    }
    // Stays empty for a new row. For a change it is the number read from "N°", and the save is not
    // reached when that text gives none.
    std::optional<int> key;
    if (test == 1) {
        key = company_header::keyOf(boxes_[0]->text());
        if (!key) {
            boxes_[0]->setFocus();
            Dialogs::current().warning(this, kBadKey);
            return;
        }
    }
    QStringList texts;
    for (int i = 1; i < 15; ++i)
        texts << boxes_[i]->text();
    Dataset& rows = hub_.dataModule().ENTETE_ENTREPRISE_SEL();
    // Closing and reopening reads the list again with the saved row in it. When guarded reports a
    // failure, the window stays in entry mode with its buttons unchanged, so the user can try
    // again or cancel.
    const bool saved = guarded(this, [&] {
        company_header::save(hub_.dataModule(), key, texts);
        rows.close();
        rows.open();
    });
    if (!saved)
        return;
    setEntering(false);
    rows.last();
}
