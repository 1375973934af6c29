/*
 * Shows the late clients in a grid and lets the user preview their letters, copy a message, mark
 * them as reminded or change the days of the levels. showAt fills the list and sets its date,
 * which the letters, the message and the later updates of the lines rely on. The actions start
 * from chosen(), record through noteReminded, which also tells the owner's callback, and end in
 * showReminded, which updates the lines in place. The localizer, the translator, the templates and
 * the callback are given after construction; the localizer must be set before a letter is
 * previewed.
 */
#include "reports/reminders_view.h"

#include "data/data_module.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/text_isolation.h"
#include "platform/window_translator.h"
#include "reports/reminder_letters.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>

namespace {
// These French sentences are also the keys under which addTexts registers them and text() finds
// their translation: a new message needs an entry in that list as well.
const QString kLettersTitle = QStringLiteral("Lettres de relance");
const QString kMarkPrinted = QStringLiteral("Marquer les clients de ces lettres comme relancés ?");
const QString kMarkCopied = QStringLiteral("Message copié. Marquer ce client comme relancé ?");
const QString kNoneChosen = QStringLiteral("Choisissez un client dans la liste.");
const QString kLevelsOrder = QStringLiteral("Les niveaux doivent croître : niveau 1 < niveau 2 < niveau 3.");
} // namespace

RemindersView::RemindersView(DataModule1& dm, QWidget* parent)
    : QWidget(parent), dm_(dm),
      list_(std::make_unique<Dataset>(dm.connection(), QStringLiteral("relances_clients"), QString())) {
    setObjectName(QStringLiteral("remindersView"));
    // Columns without rows, so that the model and the grid have their fields before the first
    // showAt. The rows come ready made from lateClients.
    list_->setRows({reminders::columns(), {}});

    // The formatters look at localizer_ each time they are called, not when they are built:
    // amounts and dates stay blank until setLocalizer, then follow the one in place.
    auto amount = [this](const QVariant& v) {
        return v.isNull() || !localizer_ ? QString() : localizer_->amount(v.toDouble());
    };
    auto date = [this](const QVariant& v) {
        return v.isNull() || !localizer_ ? QString() : localizer_->date(v.toDate());
    };
    auto text = [](const QVariant& v) { return text_isolation::ownDirection(v.toString()); };
    auto leftToRight = [](const QVariant& v) { return text_isolation::leftToRight(v.toString()); };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QList<DatasetModel::Column> columns{
        {QStringLiteral("NOM_PRENOM"), QStringLiteral("Nom et Prénom"), text},
        {QStringLiteral("TELEPHONE"), QStringLiteral("Téléphone"), leftToRight},
        {QStringLiteral("SOLDE"), QStringLiteral("Solde"), amount, right},
        {QStringLiteral("DATE_CREDIT_ANCIEN"), QStringLiteral("Impayé depuis"), date, Qt::AlignCenter},
        {QStringLiteral("AGE_JOURS"), QStringLiteral("Jours"), {}, Qt::AlignCenter},
        {QStringLiteral("DATE_DERNIER_VERSEMENT"), QStringLiteral("Versé le"), date, Qt::AlignCenter},
        {QStringLiteral("DERNIER_VERSEMENT"), QStringLiteral("Versé"), amount, right},
        {QStringLiteral("NIVEAU"), QStringLiteral("Niveau"), {}, Qt::AlignCenter},
        {QStringLiteral("DATE_DERNIERE_RELANCE"), QStringLiteral("Relancé le"), date, Qt::AlignCenter},
        {QStringLiteral("NIVEAU_DERNIERE_RELANCE"), QStringLiteral("Niv. relancé"), {}, Qt::AlignCenter}};
    model_ = new DatasetModel(*list_, columns, this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("remindersGrid"));
    grid_->setModel(model_);
    grid_->setFilterRowVisible(true);
    grid_->setExportName(list_->name());
    // Footers and stretch go by position in the column list above, not in reminders::columns(): 0
    // is the name, 2 the balance, 6 the last payment. Moving a column there means changing these
    // numbers.
    grid_->setFooter(0, DataGrid::Summary::Count);
    grid_->setFooter(2, DataGrid::Summary::Sum);
    grid_->setFooter(6, DataGrid::Summary::Sum);
    grid_->setStretchColumn(0);
    // Several whole rows can be selected, and chosen() turns them into one letter or one mark per
    // client.
    grid_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->view()->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Enter presses the button that has the focus, as Space does, without a default button of the window.
    auto* keys = new KeyMoves(this);
    auto button = [this, keys](const QString& french, const char* name) {
        auto* b = new QPushButton(french, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        keys->press(b);
        return b;
    };
    auto* top = new QHBoxLayout;
    auto* levelsLabel = new QLabel(QStringLiteral("Niveaux (jours)"), this);
    levelsLabel->setObjectName(QStringLiteral("levelsLabel"));
    top->addWidget(levelsLabel);
    for (int i = 0; i < 3; ++i) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QStringLiteral("niveau%1").arg(i + 1));
        // Starting at 1 keeps the first level above 0, which is why EnregistrerNiveauxClick tests
        // only the order.
        box->setRange(1, 9999);
        box->setFixedWidth(80);
        levels_[size_t(i)] = box;
        top->addWidget(box);
    }
    saveLevels_ = button(QStringLiteral("Enregistrer les niveaux"), "EnregistrerNiveaux");
    top->addWidget(saveLevels_);
    top->addStretch(1);

    auto* bottom = new QHBoxLayout;
    letter_ = button(QStringLiteral("Lettre"), "Lettre");
    copy_ = button(QStringLiteral("Copier le message"), "CopierMessage");
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("noteRelance"));
    // The same length as markReminded keeps, so nothing typed here is cut on recording.
    note_->setMaxLength(100);
    note_->setMinimumWidth(220);
    mark_ = button(QStringLiteral("Marquer relancé"), "MarquerRelance");
    auto* noteLabel = new QLabel(QStringLiteral("Note"), this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    bottom->addWidget(letter_);
    bottom->addWidget(copy_);
    bottom->addSpacing(16);
    bottom->addWidget(noteLabel);
    bottom->addWidget(note_);
    bottom->addWidget(mark_);
    bottom->addStretch(1);

    connect(letter_, &QPushButton::clicked, this, &RemindersView::LettreClick);
    connect(copy_, &QPushButton::clicked, this, &RemindersView::CopierMessageClick);
    connect(mark_, &QPushButton::clicked, this, &RemindersView::MarquerClick);
    connect(saveLevels_, &QPushButton::clicked, this, &RemindersView::EnregistrerNiveauxClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    guarded(this, [this] { showLevels(); });
}

RemindersView::~RemindersView() = default;

// Shows the levels in force, which are the defaults when the stored options cannot be used. Also
// serves to put the boxes back after a refused entry.
void RemindersView::showLevels() {
    const reminders::Levels levels = reminders::readLevels(dm_);
    for (int i = 0; i < 3; ++i)
        levels_[size_t(i)]->setValue(levels.days[size_t(i)]);
}

// The rows are read before anything is changed: if the reading throws, the former list stays with
// its own date.
void RemindersView::showAt(const QDate& asOf) {
    fb::Rows rows = reminders::lateClients(dm_.connection(), asOf, reminders::readLevels(dm_));
    // The clients walked for want of kept figures (entries changed since) have them made for the next time.
    if (KeptSumsHousekeeper* housekeeper = dm_.keptSumsHousekeeper())
        housekeeper->foldLateFigures();
    list_->setRows(std::move(rows));
    list_->first();
    // Set along with the rows, as makeLetters, CopierMessageClick and showReminded take it for the
    // date of the list on screen.
    asOf_ = asOf;
    grid_->fitColumns();
}

// The captions and button texts present at this moment are taken as the French keys, so this must
// run while they are still in French.
void RemindersView::addTexts(WindowTranslator& translator) {
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString french = model_->modelColumns()[c].caption;
        // The column number is captured by value: the callback runs after the loop has moved on.
        translator.add(french, [this, c](const QString& text) { model_->setCaption(c, text); });
    }
    for (QPushButton* b : {letter_, copy_, mark_, saveLevels_})
        translator.add(b, "text", b->text());
    translator.add(findChild<QLabel*>(QStringLiteral("levelsLabel")), "text",
                   QStringLiteral("Niveaux (jours)"));
    translator.add(findChild<QLabel*>(QStringLiteral("noteLabel")), "text", QStringLiteral("Note"));
    // Registered with a callback that does nothing: no widget holds these sentences, they are
    // looked up by text() when a dialog needs them.
    for (const QString& french : {kLettersTitle, kMarkPrinted, kMarkCopied, kNoneChosen, kLevelsOrder})
        translator.add(french, [](const QString&) {});
    // Only the address is kept, so the translator must live as long as the view may call text().
    translator_ = &translator;
}

// Keeps the address only, so the localizer must outlive its use here. The repaint is needed
// because the values do not change, only the way they are written.
void RemindersView::setLocalizer(const Localizer& localizer) {
    localizer_ = &localizer;
    grid_->setLocalizer(&localizer);
    grid_->view()->viewport()->update();
}

// The language is a function, called for each letter or message, so a change of the print language
// counts from the next one. Without it, French is used.
void RemindersView::setTemplates(const QString& folder, std::function<Language()> printLanguage) {
    templateFolder_ = folder;
    printLanguage_ = std::move(printLanguage);
}

void RemindersView::setOnReminded(std::function<void(int, const QDate&)> onReminded) {
    onReminded_ = std::move(onReminded);
}

// The callback comes after the record: if markReminded throws, nobody is told of a reminder that
// was not made. It receives today's date, not that of the list.
void RemindersView::noteReminded(int tiers, int level, reminders::Way way, const QString& note) {
    reminders::markReminded(dm_.connection(), tiers, level, way, note);
    if (onReminded_)
        onReminded_(tiers, QDate::currentDate());
}

// Falls back on the French sentence as long as addTexts has not been called.
QString RemindersView::text(const QString& french) const {
    return translator_ ? translator_->text(french) : french;
}

// The key and level of each selected client, from top to bottom of the grid. With no row selected,
// the current row stands for the selection; with neither, the result is empty and the click
// handlers ask for a choice.
std::vector<std::pair<int, int>> RemindersView::chosen() const {
    std::vector<int> rows;
    for (const QModelIndex& index : grid_->view()->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty() && grid_->view()->currentIndex().isValid())
        rows.push_back(grid_->view()->currentIndex().row());
    // The selection model promises no order: rows picked as 5 then 2 must still give the letters
    // in the order 2, 5 seen on screen.
    std::sort(rows.begin(), rows.end());
    const int key = list_->columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int level = list_->columnIndex(QStringLiteral("NIVEAU"));
    std::vector<std::pair<int, int>> out;
    for (int gridRow : rows) {
        // Filtering and sorting make the row in the grid differ from the row in the dataset, so
        // the values must be read through this mapping; a negative result is skipped.
        const int row = grid_->datasetRow(gridRow);
        if (row >= 0)
            out.emplace_back(list_->value(row, key).toInt(), list_->value(row, level).toInt());
    }
    return out;
}

// Each letter takes the level shown in the list. Its figures are worked out at the list's date, or
// today when no list has been read yet.
std::shared_ptr<report::Report> RemindersView::makeLetters() const {
    std::vector<reminder_letters::Addressee> addressees;
    for (const auto& [key, level] : chosen())
        addressees.push_back({key, level});
    return reminder_letters::letters(dm_, templateFolder_, addressees, asOf_.value_or(QDate::currentDate()),
                                     printLanguage_ ? printLanguage_() : Language::French);
}

// The selection is read once, before the first record, so the clients recorded and the lines
// updated are the same. The one note goes to all of them.
void RemindersView::markChosen(reminders::Way way, const QString& note) {
    const auto clients = chosen();
    for (const auto& [key, level] : clients)
        noteReminded(key, level, way, note);
    showReminded(clients);
}

void RemindersView::showReminded(const std::vector<std::pair<int, int>>& clients) {
    // A reminder of today is on the list's lines as reading the list again would put it (the level stays:
    // a reminder less than a week old holds it), without reading every late client again. A list at an
    // earlier date leaves it out.
    const QDate today = QDate::currentDate();
    if (!asOf_ || *asOf_ < today)
        return;
    // Client key to the level just recorded, to find each line of the list without searching the
    // clients again.
    std::unordered_map<int, int> levels(clients.begin(), clients.end());
    // Works on a copy of all the rows, those hidden by a filter included, and then hands it back
    // whole.
    fb::Rows rows = list_->rows();
    const int key = rows.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int date = rows.columnIndex(QStringLiteral("DATE_DERNIERE_RELANCE"));
    const int level = rows.columnIndex(QStringLiteral("NIVEAU_DERNIERE_RELANCE"));
    for (auto& row : rows.values) {
        const auto reminded = levels.find(row[key].toInt());
        if (reminded == levels.end())
            continue;
        row[date] = today;
        // Only the last reminder's date and level change. A client listed at level 2 and marked
        // today shows 2 here, and its NIVEAU stays 2 since a reminder this recent caps it there.
        row[level] = reminded->second;
    }
    // Taken before the rows are replaced and put back after, so that the user stays on the same
    // line; the test covers an empty list, which has no current row.
    const int current = list_->currentRow();
    list_->setRows(std::move(rows));
    if (current >= 0 && current < list_->rowCount())
        list_->setCurrentRow(current);
}

void RemindersView::LettreClick() {
    if (chosen().empty()) {
        Dialogs::current().information(this, text(kNoneChosen));
        return;
    }
    // The letters are built inside guarded because reading the figures or the template can throw.
    guarded(this, [this] {
        report::ReportPreview::showModal(makeLetters(), this, *localizer_, kLettersTitle);
        // The question comes once the preview returns, and nothing is recorded without a yes.
        // markChosen reads the selection again, so it must not change between the letters and this
        // point.
        if (Dialogs::current().question(this, text(kMarkPrinted)))
            markChosen(reminders::Way::Print, {});
    });
}

void RemindersView::CopierMessageClick() {
    const auto clients = chosen();
    if (clients.empty()) {
        Dialogs::current().information(this, text(kNoneChosen));
        return;
    }
    // One message at a time: of several selected clients, the topmost in the grid is used. The
    // same entry of `clients` serves for the text and for the record, so both concern one client.
    guarded(this, [&] {
        const QString message = reminder_letters::message(
            dm_, templateFolder_, clients.front().first, asOf_.value_or(QDate::currentDate()),
            printLanguage_ ? printLanguage_() : Language::French);
        // Reached only once the message is complete: a failure in the template or the database
        // leaves the clipboard as it was.
        QApplication::clipboard()->setText(message);
        if (Dialogs::current().question(this, text(kMarkCopied))) {
            noteReminded(clients.front().first, clients.front().second, reminders::Way::Message);
            showReminded({clients.front()});
        }
    });
}

void RemindersView::MarquerClick() {
    if (chosen().empty()) {
        Dialogs::current().information(this, text(kNoneChosen));
        return;
    }
    // The note is cleared only when the marking went through; otherwise it stays in the box for
    // another try.
    if (guarded(this, [this] { markChosen(reminders::Way::ByHand, note_->text()); }))
        note_->clear();
}

void RemindersView::EnregistrerNiveauxClick() {
    reminders::Levels levels;
    for (int i = 0; i < 3; ++i)
        levels.days[size_t(i)] = levels_[size_t(i)]->value();
    // Equal days are refused too: 30, 30, 90 brings the message, and the boxes go back to the
    // levels in force.
    if (!(levels.days[0] < levels.days[1] && levels.days[1] < levels.days[2])) {
        Dialogs::current().information(this, text(kLevelsOrder));
        guarded(this, [this] { showLevels(); });
        return;
    }
    // If the levels could not be written, stop here: the boxes keep what was typed and the list is
    // not read again.
    if (!guarded(this, [&] { reminders::writeLevels(dm_, levels); }))
        return;
    // The levels decide both who is in the list and at which level, so it is read again at the
    // same date. Before the first showAt there is no list to refresh.
    if (asOf_)
        guarded(this, [this] { showAt(*asOf_); });
}
