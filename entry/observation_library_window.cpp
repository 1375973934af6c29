/*
 * Runs a list-and-form dialog over a shared dataset, with state_ deciding which controls are
 * usable. A row chosen in the view goes through followView to list_, whose currentRowChanged fills
 * the boxes and selects the row back in the view; syncing_ stops that loop. ValiderClick writes
 * the boxes as a new or changed entry, returns to browsing, then rereads the list, in that order
 * because showRow ignores row changes while adding. View rows and list rows differ once a filter
 * is set, so they are mapped at each crossing.
 */
#include "entry/observation_library_window.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "entry/entry_operations.h"
#include "platform/character_limit.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"
#include "platform/grid_cell_delegate.h"
#include "platform/heading.h"
#include "platform/key_moves.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The only check of a library entry: it needs a label. Shown as written, in either language.
const QString kLabelNeeded = QStringLiteral("أدخل الملاحظة");
// Goes through translator_->text when shown, unlike the label message, so this French wording is
// what the translation is looked up by.
const QString kKeyNotANumber = QStringLiteral("Le N° doit être un nombre entier.");
const QString kDeleteQuestion = QStringLiteral("Voulez-vous supprimer cette observation ?");
} // namespace

// The order matters: buildTranslator reads the controls buildUi made, and a row can be shown only
// once the list is open. The row is shown explicitly at the end so that nothing depends on open()
// having sent currentRowChanged.
ObservationLibraryWindow::ObservationLibraryWindow(LedgerHub& hub, const LibraryKind& kind,
                                                   const char* className, QWidget* parent)
    : QDialog(parent), hub_(hub), kind_(kind), list_(hub.dataModule().dataset(kind.table)),
      translator_(std::make_unique<WindowTranslator>(this, className)) {
    setObjectName(QString::fromLatin1(className));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildUi();
    buildTranslator();
    translator_->apply(hub_.currentLocalizer());
    guarded(this, [&] { list_.open(); });
    enterBrowsing();
    showRow(list_.currentRow());
    selectInView(list_.currentRow());
}

ObservationLibraryWindow::~ObservationLibraryWindow() = default;

void ObservationLibraryWindow::buildUi() {
    setWindowTitle(kind_.caption);
    resize(720, 480);

    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter in a text box would press one of
        // them. Turned off, Enter there saves and quits nothing.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    new_ = button(QStringLiteral("Nouveau"), "Nouveau");
    modify_ = button(QStringLiteral("Modifier"), "Modifier");
    validate_ = button(QStringLiteral("Valider"), "Valider");
    cancel_ = button(QStringLiteral("Annuler"), "Annuler");
    quit_ = button(QStringLiteral("Quitter"), "Quitter");
    connect(new_, &QPushButton::clicked, this, &ObservationLibraryWindow::NouveauClick);
    connect(modify_, &QPushButton::clicked, this, &ObservationLibraryWindow::ModifierClick);
    connect(validate_, &QPushButton::clicked, this, &ObservationLibraryWindow::ValiderClick);
    connect(cancel_, &QPushButton::clicked, this, &ObservationLibraryWindow::AnnulerClick);
    connect(quit_, &QPushButton::clicked, this, &ObservationLibraryWindow::QuitterClick);

    title_ = new QLabel(kind_.caption, this);
    title_->setObjectName(QStringLiteral("Titre"));
    styleAsHeading(title_, 5, kind_.titleColor);

    // "Valider" stands where "Nouveau" stands, "Annuler" where "Quitter" stands.
    auto* bar = new QHBoxLayout;
    // A hidden widget takes no room in the layout, so both buttons of a pair are added side by
    // side and the state shows one.
    bar->addWidget(new_);
    bar->addWidget(validate_);
    bar->addWidget(modify_);
    bar->addWidget(quit_);
    bar->addWidget(cancel_);
    bar->addStretch(1);
    bar->addWidget(title_);

    detail_ = new QWidget(this);
    detail_->setObjectName(QStringLiteral("Detail"));
    key_ = new QLineEdit(detail_);
    key_->setObjectName(QStringLiteral("NumObservation"));
    // Ten characters hold the largest int, 2147483647, but also 9999999999, so ValiderClick still
    // has to check the conversion.
    key_->setMaxLength(10);
    key_->setMaximumWidth(90);
    label_ = new QLineEdit(detail_);
    label_->setObjectName(QStringLiteral("Libelle"));
    limitCharacters(label_, kind_.labelWidth);
    text_ = new QLineEdit(detail_);
    text_->setObjectName(QStringLiteral("ObservationTexte"));
    limitCharacters(text_, kind_.textWidth);
    (new KeyMoves(this))->focus(label_, text_);
    auto* grid = new QGridLayout(detail_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("N°"), detail_), 0, 0);
    grid->addWidget(key_, 0, 1, Qt::AlignLeading);
    grid->addWidget(new QLabel(QStringLiteral("Libellé"), detail_), 1, 0);
    grid->addWidget(label_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Observation"), detail_), 2, 0);
    grid->addWidget(text_, 2, 1);
    grid->setColumnStretch(1, 1);

    // The column order is relied on: section 0, the key, is sized to its contents below, and
    // buildTranslator sets captions by index.
    model_ = new DatasetModel(list_,
                              {{kind_.keyField, QStringLiteral("N°"), {}, Qt::AlignRight | Qt::AlignVCenter},
                               {kind_.labelField, QStringLiteral("Libellé"), {}},
                               {kind_.textField, QStringLiteral("Observation"), {}}},
                              this);
    filter_ = new QSortFilterProxyModel(this);
    // Connects the proxy to the model before the modelReset handler below is connected, so the
    // proxy has dealt with a reset by the time selectInView maps through it.
    filter_->setSourceModel(model_);
    // -1 searches all columns: typing 12 finds entry 12 or 112, and also a label or an observation
    // containing 12.
    filter_->setFilterKeyColumn(-1);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Liste"));
    view_->setModel(filter_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setItemDelegate(new GridCellDelegate(view_)); // numbers right, texts in their own direction
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call for all sections, which would set this one back to Stretch, and
    // setModel, without which there is no section 0.
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // setModel gives the view a new selection model, so connecting any earlier would listen to the
    // wrong one.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ObservationLibraryWindow::followView);
    // The list is shared and outlives the window; having this as context ends the connection with
    // the window. Moves of the row made elsewhere arrive here too.
    connect(&list_, &Dataset::currentRowChanged, this, [this](int row) {
        showRow(row);
        selectInView(row);
    });
    // A re-read resets the model, which drops the view's current index: put it back on the list's row.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectInView(list_.currentRow()); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(detail_);
    // Without a search row both members stay null and the filter stays empty, which lets every row
    // through.
    if (kind_.hasSearchRow) {
        searchLabel_ = new QLabel(QStringLiteral("Recherche"), this);
        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("Recherche"));
        limitCharacters(search_, kind_.labelWidth);
        // A fixed string takes characters such as * or ( literally, not as a pattern.
        connect(search_, &QLineEdit::textChanged, filter_, &QSortFilterProxyModel::setFilterFixedString);
        auto* searchRow = new QHBoxLayout;
        searchRow->addWidget(searchLabel_);
        searchRow->addWidget(search_, 1);
        layout->addLayout(searchRow);
    }
    layout->addWidget(view_, 1);

    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("Supprimer"));
    delete_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    delete_->setToolTip(QStringLiteral("Supprimer"));
    connect(delete_, &QToolButton::clicked, this, &ObservationLibraryWindow::SupprimerClick);
    auto* navigator = new QHBoxLayout;
    navigator->addWidget(delete_);
    navigator->addStretch(1);
    layout->addLayout(navigator);
}

// Registers the text each control carries now as its source text, so it has to run before the
// first apply; later, text() could return a translation.
void ObservationLibraryWindow::buildTranslator() {
    WindowTranslator& t = *translator_;
    t.add(this, "windowTitle", kind_.caption);
    t.add(title_, "text", kind_.caption);
    // The labels in the form have no members and are found as children of detail_. title_ and
    // searchLabel_ are children of the window, hence added separately.
    for (QLabel* l : detail_->findChildren<QLabel*>())
        t.add(l, "text", l->text());
    for (QPushButton* b : {new_, modify_, validate_, cancel_, quit_})
        t.add(b, "text", b->text());
    t.add(delete_, "toolTip", delete_->toolTip());
    if (searchLabel_)
        t.add(searchLabel_, "text", searchLabel_->text());
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString caption = model_->modelColumns()[c].caption;
        // Headers are not widgets, so a callback sets them. It runs after the loop has ended,
        // which is why c is captured by value.
        t.add(caption, [this, c](const QString& text) { model_->setCaption(c, text); });
    }
}

void ObservationLibraryWindow::enterBrowsing() {
    state_ = State::Browsing;
    // Disabling the panel disables the three boxes in it at once; they still follow the current
    // row.
    detail_->setEnabled(false);
    validate_->hide();
    cancel_->hide();
    new_->show();
    modify_->show();
    quit_->show();
    view_->setEnabled(true);
    delete_->setEnabled(true);
}

// Adding locks the list and the delete button. Modifying leaves them usable: choosing another row
// then refills the boxes, key included, and drops what was typed.
void ObservationLibraryWindow::enterEditing(State state) {
    state_ = state;
    validate_->show();
    cancel_->show();
    new_->hide();
    modify_->hide();
    quit_->hide();
    detail_->setEnabled(true);
    const bool listUsable = state == State::Modifying;
    view_->setEnabled(listUsable);
    delete_->setEnabled(listUsable);
}

void ObservationLibraryWindow::NouveauClick() {
    // The slots are public and can be called while their button is hidden, so the state is tested
    // here as well.
    if (state_ != State::Browsing)
        return;
    // Moves while still browsing, so showRow follows to the last row before the clearing below;
    // once in Adding it would ignore the move.
    list_.last();
    enterEditing(State::Adding);
    key_->clear();
    label_->clear();
    if (kind_.newFocusesLabel)
        label_->setFocus(Qt::OtherFocusReason);
    else
        validate_->setFocus(Qt::OtherFocusReason); // the button pressed is hidden; keep the focus nearby
}

void ObservationLibraryWindow::ModifierClick() {
    if (state_ != State::Browsing)
        return;
    enterEditing(State::Modifying);
    // Comes after enterEditing, because a box in a disabled panel cannot take the focus.
    label_->setFocus(Qt::OtherFocusReason);
}

void ObservationLibraryWindow::ValiderClick() {
    if (state_ == State::Browsing)
        return;
    if (label_->text().isEmpty()) {
        label_->setFocus(Qt::OtherFocusReason);
        Dialogs::current().information(this, kLabelNeeded);
        return;
    }
    // Stays empty while adding, which selects addLibraryEntry below; a number typed in the key box
    // is then not used.
    std::optional<int> key;
    if (state_ == State::Modifying) {
        bool whole = false;
        // " 12 " gives 12, while an empty box, "12a" and "9999999999" (too large for an int) leave
        // whole false.
        const int typed = key_->text().trimmed().toInt(&whole);
        if (!whole) {
            key_->setFocus(Qt::OtherFocusReason);
            Dialogs::current().information(this, translator_->text(kKeyNotANumber));
            return;
        }
        key = typed;
    }
    const bool saved = guarded(this, [&] {
        DataModule1& dm = hub_.dataModule();
        if (key)
            updateLibraryEntry(dm, kind_, *key, label_->text(), text_->text());
        else
            addLibraryEntry(dm, kind_, label_->text(), text_->text());
    });
    if (!saved)
        return; // the state and the boxes stay as they were, to correct or cancel
    enterBrowsing();
    // Guarded apart from the save: if only the reread fails, the entry is already written and the
    // window already browsing, so a second Valider cannot write it again.
    guarded(this, [&] { rereadList(); });
}

// Ends on the last row after a change as after an addition, so a modified entry does not stay
// current unless it is the last.
void ObservationLibraryWindow::rereadList() {
    list_.close();
    list_.open();
    list_.last();
}

void ObservationLibraryWindow::AnnulerClick() {
    if (state_ == State::Browsing)
        return;
    enterBrowsing();
    // Works only after enterBrowsing has enabled the view again, since adding disables it.
    view_->setFocus(Qt::OtherFocusReason);
    key_->clear();
    label_->clear();
}

void ObservationLibraryWindow::QuitterClick() {
    if (state_ == State::Browsing)
        accept();
}

void ObservationLibraryWindow::reject() {
    // Escape and the close box leave the window only from browsing, like "Quitter"; while adding or
    // modifying, Escape does what "Annuler" does.
    if (state_ == State::Browsing)
        QDialog::reject();
    else
        AnnulerClick();
}

// QDialog's own handler would call reject(), which here only cancels while editing; done() goes
// round it.
void ObservationLibraryWindow::closeEvent(QCloseEvent* event) {
    // The close box always leaves the window; nothing unsaved is written.
    done(QDialog::Rejected);
    event->accept();
}

void ObservationLibraryWindow::SupprimerClick() {
    // The view is disabled only while adding, so an entry can be deleted while browsing or
    // modifying. A negative row means there is no current one.
    if (!view_->isEnabled() || list_.currentRow() < 0)
        return;
    // A row the search row hides is not the one in front of the user: nothing is deleted.
    if (!filter_->mapFromSource(filter_->sourceModel()->index(list_.currentRow(), 0)).isValid())
        return;
    // Read before the question, so that a move of the shared row while the dialog is open cannot
    // change which entry is deleted.
    const QVariant key = list_.field(kind_.keyField);
    if (!Dialogs::current().question(this, translator_->text(kDeleteQuestion)))
        return;
    guarded(this, [&] {
        deleteLibraryEntry(hub_.dataModule(), kind_, key.toInt());
        list_.refresh();
    });
}

// Ignored while adding, so that a move of the shared row cannot overwrite the entry being typed. A
// negative row empties the boxes.
void ObservationLibraryWindow::showRow(int row) {
    if (state_ == State::Adding)
        return;
    if (row < 0) {
        key_->clear();
        label_->clear();
        text_->clear();
        return;
    }
    key_->setText(list_.value(row, kind_.keyField).toString());
    label_->setText(list_.value(row, kind_.labelField).toString());
    text_->setText(list_.value(row, kind_.textField).toString());
}

void ObservationLibraryWindow::followView() {
    if (syncing_)
        return;
    const QModelIndex current = view_->currentIndex();
    // The filter can hide every row and leave the view without a current one; the shared list then
    // keeps its row.
    if (!current.isValid())
        return;
    // If the filter passes only list rows 1 and 3, view row 1 is list row 3.
    list_.setCurrentRow(filter_->mapToSource(current).row());
}

void ObservationLibraryWindow::selectInView(int row) {
    // setCurrentIndex signals at once and would call followView. The flag must be lowered on every
    // path, or clicks in the view would no longer move the list.
    syncing_ = true;
    // A negative row and a row hidden by the filter both give an invalid index, and the selection
    // is cleared.
    const QModelIndex index = row < 0 ? QModelIndex() : filter_->mapFromSource(model_->index(row, 0));
    if (index.isValid())
        view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    else
        view_->selectionModel()->clearSelection();
    syncing_ = false;
}

// Repeated at each showing, as the language may have changed and the shared list may have been
// closed since construction.
void ObservationLibraryWindow::showEvent(QShowEvent* event) {
    translator_->apply(hub_.currentLocalizer());
    guarded(this, [&] { list_.open(); });
    QDialog::showEvent(event);
}
