/*
 * Imports tiers from a CSV file in two phases, a checked preview and then the writing. openFile
 * reads the bytes and the known names, and startWork hands them to a worker thread through a
 * shared Work object; workDone takes the result back and fills the table of columns and the
 * preview. Changing a column's meaning checks the rows again without reading the file. importClick
 * then creates a writer, which writeStep drives in batches on the window's own thread until
 * commit. busy() is true during either phase and blocks a second start, a new file and closing.
 */
#include "tiers/TFimport_tiers.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/dialogs.h"
#include "platform/text_isolation.h"
#include "tiers/tiers_import_writer.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace tiers_import;

namespace {
const char* const kContext = "TFimport_tiers";
const QString kTitle = QStringLiteral("Importer des tiers");
const QString kChoose = QStringLiteral("Choisir le fichier…");
const QString kNoFile = QStringLiteral("Aucun fichier");
const QString kImport = QStringLiteral("Importer");
const QString kCancel = QStringLiteral("Annuler");
const QString kClose = QStringLiteral("Fermer");
const QString kFileColumn = QStringLiteral("Colonne du fichier");
const QString kTakenAs = QStringLiteral("Prise pour");
// The French text is also the key under which the translation is found. %1, %2 and %3 are filled
// in countsText in that order.
const QString kCounts =
    QStringLiteral("%1 tiers à créer, %2 lignes en erreur, total des soldes initiaux : %3");
const QString kDone = QStringLiteral("%1 tiers importés, total des soldes initiaux : %2");
const QString kNothingToImport = QStringLiteral("Aucune ligne à importer.");
const QString kNoNameColumn = QStringLiteral("Choisissez la colonne du nom.");
const QString kUnreadable = QStringLiteral("Le fichier ne peut pas être lu.");
const QString kFileFilter = QStringLiteral("CSV (*.csv *.txt);;Tous les fichiers (*)");
// The observation of an opening balance, in the interface's language.
const QString kOpeningObservation = QStringLiteral("Solde initial");

// The position is the enum value: the list boxes turn their index into a Column by a cast, and the
// preview looks names up the same way. A new column must be inserted at the same place in both.
const std::vector<QString>& columnNames() { // in the order of tiers_import::Column
    static const std::vector<QString> names{QStringLiteral("(ignorée)"),     QStringLiteral("Nom"),
                                            QStringLiteral("Téléphone"),     QStringLiteral("Type"),
                                            QStringLiteral("Famille"),       QStringLiteral("Solde Max"),
                                            QStringLiteral("Date Limite"),   QStringLiteral("Observation"),
                                            QStringLiteral("Solde initial"), QStringLiteral("Date du solde"),
                                            QStringLiteral("Code"),          QStringLiteral("Téléphone 2"),
                                            QStringLiteral("Fax")};
    return names;
}

// Without a default label, compilers that warn about unhandled enumerators point here when a fault
// is added. None has no text and gives an empty string.
QString fileFaultText(FileFault fault) {
    switch (fault) {
    case FileFault::Empty:
        return QStringLiteral("Le fichier est vide.");
    case FileFault::Binary:
        return QStringLiteral("Ce fichier n'est pas un fichier texte CSV.");
    case FileFault::OtherEncoding:
        return QStringLiteral("Ce fichier n'est pas en UTF-8 (Windows-1256 ou Latin-1 ?) : enregistrez-le "
                              "en CSV UTF-8 et recommencez.");
    case FileFault::NoRows:
        return QStringLiteral("Le fichier n'a aucune ligne après ses titres.");
    case FileFault::None:
        break;
    }
    return {};
}

QString rowFaultText(RowFault fault) {
    switch (fault) {
    case RowFault::MissingName:
        return QStringLiteral("nom manquant");
    case RowFault::UnknownType:
        return QStringLiteral("type inconnu");
    case RowFault::UnreadableNumber:
        return QStringLiteral("nombre illisible");
    case RowFault::UnreadableDate:
        return QStringLiteral("date illisible");
    case RowFault::NameExists:
        return QStringLiteral("nom déjà existant");
    case RowFault::NameRepeated:
        return QStringLiteral("nom en double dans le fichier");
    case RowFault::TooLong:
        return QStringLiteral("texte trop long");
    case RowFault::UnknownFamily:
        return QStringLiteral("famille inconnue");
    }
    return {};
}

// Every text of this window that is not a control's, for the translator to know them.
QStringList messageTexts() {
    QStringList texts{kCounts,
                      kDone,
                      kNothingToImport,
                      kNoNameColumn,
                      kUnreadable,
                      kFileFilter,
                      kOpeningObservation,
                      QStringLiteral("Client"),
                      QStringLiteral("Fournisseur"),
                      QStringLiteral("Ligne"),
                      QStringLiteral("Erreur")};
    // None is left out because its text is empty.
    for (FileFault f : {FileFault::Empty, FileFault::Binary, FileFault::OtherEncoding, FileFault::NoRows})
        texts << fileFaultText(f);
    // Counts on RowFault running without gaps from 0 to UnknownFamily. A fault added after that
    // one would not be registered here for translation.
    for (int f = 0; f <= static_cast<int>(RowFault::UnknownFamily); ++f)
        texts << rowFaultText(static_cast<RowFault>(f));
    for (const QString& name : columnNames())
        texts << name;
    return texts;
}

} // namespace

// The preview's rows as the window shows them: what each makes, or its faults.
class ImportPreviewModel : public QAbstractTableModel {
public:
    // Keeps references, not copies: both objects belong to the window, which assigns new contents
    // to the same preview_ member, so the references stay valid.
    ImportPreviewModel(const Preview& preview, const WindowTranslator& translator, QObject* parent)
        : QAbstractTableModel(parent), preview_(preview), translator_(translator) {}

    // The rows live outside the model, so it cannot notice a change by itself. The window calls
    // this after replacing preview_, or the view would go on using the old row count.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(preview_.rows.size());
    }
    // The 7 has to agree with the headings below and with cases 0 to 6 in data().
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 7; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const QString headings[] = {QStringLiteral("Ligne"),         QStringLiteral("Nom"),
                                           QStringLiteral("Type"),          QStringLiteral("Téléphone"),
                                           QStringLiteral("Solde initial"), QStringLiteral("Date du solde"),
                                           QStringLiteral("Erreur")};
        return translator_.text(headings[section]);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const PreviewRow& row = preview_.rows[static_cast<size_t>(index.row())];
        // One problem is enough to turn the whole row red, not just the cell at fault.
        if (role == Qt::ForegroundRole && !row.ok())
            return QColor(Qt::red);
        if (role == Qt::TextAlignmentRole && (index.column() == 0 || index.column() == 4))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // The tooltip repeats the cell's text, so a list of faults wider than the column can still
        // be read.
        if (role == Qt::ToolTipRole && index.column() == 6)
            return data(index, Qt::DisplayRole);
        if (role != Qt::DisplayRole)
            return {};
        const Localizer* localizer = translator_.current();
        switch (index.column()) {
        case 0:
            return row.line;
        case 1:
            return row.tiers.name;
        case 2:
            return translator_.text(row.tiers.type == tiers_type::kSupplier ? QStringLiteral("Fournisseur")
                                                                            : QStringLiteral("Client"));
        case 3:
            // Isolated left to right: the groups of digits keep their order.
            return text_isolation::leftToRight(row.tiers.telephone);
        case 4:
            // A balance of 0 means there is no opening balance to show, so the amount stays blank,
            // and so does its date in the next column.
            return row.balance == 0 || !localizer
                       ? QString()
                       : text_isolation::leftToRight(localizer->amount(row.balance));
        case 5:
            return row.balance == 0 || !localizer ? QString() : localizer->date(row.balanceDate);
        case 6: {
            QStringList faults;
            // An unreadable date in the balance date column gives "date illisible (Date du
            // solde)"; several problems are joined by commas.
            for (const RowProblem& p : row.problems)
                faults << translator_.text(rowFaultText(p.fault)) + QStringLiteral(" (") +
                              translator_.text(columnNames()[static_cast<size_t>(p.column)]) + u')';
            return faults.join(QStringLiteral(", "));
        }
        }
        return {};
    }

private:
    const Preview& preview_;
    const WindowTranslator& translator_;
};

// What the worker thread reads and checks, handed back once it ends.
struct TFimport_tiers::Work {
    // The part both threads touch while the worker runs: the worker counts in it, the window polls
    // it and sets cancelled. The other members are filled before the thread starts and read back
    // after it has finished.
    Progress progress;
    QByteArray bytes;
    // False when the meaning of a column changed: the rows already read are then checked again
    // with the chosen columns.
    bool readTheFile = true;
    ReadFile file;
    std::vector<Column> columns;
    KnownBooks books;
    QDate today;
    Preview preview;
};

TFimport_tiers::TFimport_tiers(LedgerHub& hub, BalanceEntry balanceEntry, QWidget* parent)
    : QDialog(parent), hub_(hub), balanceEntry_(std::move(balanceEntry)), translator_(this, kContext) {
    setObjectName(QStringLiteral("TFimport_tiers"));
    buildUi();
    // These texts have no control to update, so the setter does nothing; registering them is what
    // lets text() find their translation later.
    for (const QString& text : messageTexts())
        translator_.add(text, [](const QString&) {});
    translator_.apply(hub_.currentLocalizer());
    setBusy(false);
    showCounts();
}

// Asks the worker to stop and waits for it, so that no thread is left running behind a destroyed
// window.
TFimport_tiers::~TFimport_tiers() {
    if (work_)
        work_->progress.cancelled = true;
    if (thread_)
        thread_->wait();
}

void TFimport_tiers::buildUi() {
    setWindowTitle(kTitle);
    translator_.add(this, "windowTitle", kTitle);
    resize(780, 560);
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    choose_ = new QPushButton(kChoose, this);
    choose_->setObjectName(QStringLiteral("chooseButton"));
    translator_.add(choose_, "text", kChoose);
    fileLabel_ = new QLabel(kNoFile, this);
    fileLabel_->setObjectName(QStringLiteral("fileLabel"));
    translator_.add(fileLabel_, "text", kNoFile);
    fileRow->addWidget(choose_);
    fileRow->addWidget(fileLabel_, 1);
    layout->addLayout(fileRow);

    columnsTable_ = new QTableWidget(0, 2, this);
    columnsTable_->setObjectName(QStringLiteral("columnsTable"));
    columnsTable_->setHorizontalHeaderLabels({kFileColumn, kTakenAs});
    // A new item is made for each language change; the table takes ownership of it and deletes the
    // one it replaces.
    translator_.add(kFileColumn, [this](const QString& t) {
        columnsTable_->setHorizontalHeaderItem(0, new QTableWidgetItem(t));
    });
    translator_.add(kTakenAs, [this](const QString& t) {
        columnsTable_->setHorizontalHeaderItem(1, new QTableWidgetItem(t));
    });
    columnsTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    columnsTable_->verticalHeader()->hide();
    columnsTable_->setMaximumHeight(170);
    // The column boxes take Tab one after another and then give it to the buttons: the table itself
    // neither holds the focus nor keeps Tab among its cells.
    columnsTable_->setTabKeyNavigation(false);
    columnsTable_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(columnsTable_);

    model_ = new ImportPreviewModel(preview_, translator_, this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("previewView"));
    // Read only: the arrows move among its rows, Tab goes on to the buttons.
    view_->setTabKeyNavigation(false);
    view_->setModel(model_);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(view_, 1);

    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("countsLabel"));
    layout->addWidget(counts_);

    auto* bottom = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    bottom->addWidget(progress_, 1);
    cancel_ = new QPushButton(kCancel, this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    translator_.add(cancel_, "text", kCancel);
    import_ = new QPushButton(kImport, this);
    import_->setObjectName(QStringLiteral("importButton"));
    translator_.add(import_, "text", kImport);
    close_ = new QPushButton(kClose, this);
    close_->setObjectName(QStringLiteral("closeButton"));
    translator_.add(close_, "text", kClose);
    bottom->addWidget(cancel_);
    bottom->addWidget(import_);
    bottom->addWidget(close_);
    layout->addLayout(bottom);

    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, [this] {
        // The timer also runs while the writer is at work, when there is no Work object; writeStep
        // moves the bar then.
        if (!work_)
            return;
        // The total may still be 0 at the start, and a QProgressBar whose minimum and maximum are
        // both 0 shows an endless animation, hence at least 1.
        progress_->setMaximum(std::max(1, work_->progress.total.load()));
        progress_->setValue(work_->progress.done.load());
    });
    connect(choose_, &QPushButton::clicked, this, &TFimport_tiers::chooseFileClick);
    connect(import_, &QPushButton::clicked, this, &TFimport_tiers::importClick);
    connect(cancel_, &QPushButton::clicked, this, &TFimport_tiers::cancelClick);
    connect(close_, &QPushButton::clicked, this, &TFimport_tiers::reject);
}

// The state is derived from the two pointers, so thread_ or writer_ must be cleared before
// setBusy(false) is called, or controls and state would disagree.
bool TFimport_tiers::busy() const {
    return thread_ != nullptr || writer_ != nullptr;
}

void TFimport_tiers::setBusy(bool busy) {
    choose_->setEnabled(!busy);
    columnsTable_->setEnabled(!busy);
    // Depends on preview_ as it is at this moment, so a new preview has to be in place before the
    // call.
    import_->setEnabled(!busy && preview_.goodRows > 0);
    cancel_->setEnabled(busy);
    close_->setEnabled(!busy);
    if (busy)
        poll_->start();
    else
        poll_->stop();
}

void TFimport_tiers::chooseFileClick() {
    const QString path =
        Dialogs::current().openFileName(this, translator_.text(kTitle), translator_.text(kFileFilter));
    // An empty path means that the file dialog was cancelled.
    if (!path.isEmpty())
        openFile(path);
}

void TFimport_tiers::openFile(const QString& path) {
    if (busy())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::current().warning(this,
                                   translator_.text(kUnreadable) + QStringLiteral("\n") + f.errorString());
        return;
    }
    path_ = path;
    fileLabel_->setText(path);
    // Read here on the window's thread, since the worker has no access to the database.
    guarded(this, [&] { books_ = readKnownBooks(hub_.dataModule()); });
    work_ = std::make_shared<Work>();
    work_->bytes = f.readAll();
    startWork(true);
}

// Reads the file (when asked) and checks its rows on a thread of its own: no database there, only
// the names and families read before.
void TFimport_tiers::startWork(bool readTheFile) {
    if (!work_)
        work_ = std::make_shared<Work>();
    work_->readTheFile = readTheFile;
    if (!readTheFile) {
        // Copies, so the worker never reads the window's file_ or the list boxes while it runs.
        work_->file = file_;
        work_->columns = chosenColumns();
    }
    work_->books = books_;
    work_->today = QDate::currentDate();
    // Emptied before the controls are set, so the old rows cannot be imported while new ones are
    // being checked.
    preview_ = {};
    model_->reset();
    setBusy(true);
    // The lambda captures this shared pointer, not the window, so the data lives as long as the
    // thread uses it.
    std::shared_ptr<Work> work = work_;
    thread_ = QThread::create([work] {
        if (work->readTheFile) {
            work->file = readFile(work->bytes, &work->progress);
            // The raw bytes are no longer needed once parsed, so their memory is released before
            // the rows are checked.
            work->bytes.clear();
            // Leaves the preview empty; workDone looks at the same two conditions and does not use
            // it.
            if (work->file.fault != FileFault::None || work->progress.cancelled)
                return;
            // Guessing is for a newly read file; on a second check the columns come from the list
            // boxes.
            work->columns = guessColumns(work->file.header);
        }
        work->preview = makePreview(work->file, work->columns, work->books, work->today, &work->progress);
    });
    // Connected before the start, or a very short run could finish unnoticed. With the window as
    // receiver, Qt queues the call to its thread, so workDone may touch the controls.
    connect(thread_, &QThread::finished, this, &TFimport_tiers::workDone);
    thread_->start();
}

void TFimport_tiers::workDone() {
    thread_->deleteLater();
    thread_ = nullptr;
    // Moving it out leaves work_ null: Annuler and the timer no longer reach the finished job, and
    // the next one starts with its own cancelled flag.
    std::shared_ptr<Work> work = std::move(work_);
    setBusy(false);
    // Tested before the fault, because a cancelled reading may be incomplete. file_ keeps what it
    // held, while the preview stays empty since startWork.
    if (work->progress.cancelled) {
        progress_->setValue(0);
        showCounts();
        return;
    }
    const bool read = work->readTheFile;
    if (read) {
        file_ = std::move(work->file);
        if (file_.fault != FileFault::None) {
            // Noted first, as file_ is cleared before the message is shown.
            const FileFault fault = file_.fault;
            file_ = {};
            columnsTable_->setRowCount(0);
            showCounts();
            Dialogs::current().warning(this, translator_.text(fileFaultText(fault)));
            return;
        }
    }
    preview_ = std::move(work->preview);
    model_->reset();
    view_->resizeColumnsToContents();
    // Skipped after a second check: rebuilding the boxes would put the guesses back over the
    // choices just made.
    if (read)
        showColumns();
    progress_->setMaximum(1);
    progress_->setValue(1);
    // Called a second time because the first call saw an empty preview and left Importer disabled;
    // now goodRows is known.
    setBusy(false);
    showCounts();
}

// One line per column of the file: its heading and what it is taken for, changed from a list.
void TFimport_tiers::showColumns() {
    // The same guess from the same header as in the worker, so the boxes show the meanings the
    // preview was made with.
    const std::vector<Column> guessed = guessColumns(file_.header);
    columnsTable_->setRowCount(static_cast<int>(file_.header.size()));
    for (int i = 0; i < file_.header.size(); ++i) {
        auto* heading = new QTableWidgetItem(file_.header[i]);
        // Enabled alone, without the editable flag: the heading cannot be changed or selected.
        heading->setFlags(Qt::ItemIsEnabled);
        columnsTable_->setItem(i, 0, heading);
        auto* box = new QComboBox(columnsTable_);
        box->setObjectName(QStringLiteral("column%1").arg(i));
        for (const QString& name : columnNames())
            box->addItem(translator_.text(name));
        // Set before the signal is connected, otherwise filling the table would itself start a new
        // check.
        box->setCurrentIndex(static_cast<int>(guessed[static_cast<size_t>(i)]));
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!busy())
                startWork(false);
        });
        columnsTable_->setCellWidget(i, 1, box);
    }
}

std::vector<Column> TFimport_tiers::chosenColumns() const {
    std::vector<Column> columns;
    for (int i = 0; i < columnsTable_->rowCount(); ++i) {
        const auto* box = qobject_cast<QComboBox*>(columnsTable_->cellWidget(i, 1));
        // A line without a list box counts as ignored, so the result has one entry for each line
        // of the table.
        columns.push_back(box ? static_cast<Column>(box->currentIndex()) : Column::Ignored);
    }
    return columns;
}

QString TFimport_tiers::countsText() const {
    const Localizer* localizer = translator_.current();
    // With 12 rows of which 10 are good, the text announces 10 to create and 2 in error.
    const int faulty = static_cast<int>(preview_.rows.size()) - preview_.goodRows;
    // Successive arg calls fill the lowest marker left, so a translation may place %1, %2 and %3
    // in another order without changing their meaning.
    return translator_.text(kCounts)
        .arg(preview_.goodRows)
        .arg(faulty)
        .arg(text_isolation::leftToRight(localizer ? localizer->amount(preview_.balanceSum)
                                                   : QString::number(preview_.balanceSum)));
}

void TFimport_tiers::showCounts() {
    counts_->setText(countsText());
}

void TFimport_tiers::importClick() {
    if (busy())
        return;
    const std::vector<Column> columns = chosenColumns();
    // Comes before the count of good rows, so that the more precise of the two messages is given.
    if (std::find(columns.begin(), columns.end(), Column::Name) == columns.end()) {
        Dialogs::current().information(this, translator_.text(kNoNameColumn));
        return;
    }
    if (preview_.goodRows == 0) {
        Dialogs::current().information(this, translator_.text(kNothingToImport));
        return;
    }
    // Clears a request left from an earlier import, which would stop this one at its first step.
    cancelWriting_ = false;
    const bool started = guarded(this, [&] {
        // If construction fails, writer_ stays null and busy() stays false, so the window can be
        // used as before.
        writer_ = std::make_unique<ImportWriter>(hub_.dataModule(), hub_.currentUser(), preview_,
                                                 balanceEntry_, translator_.text(kOpeningObservation));
    });
    if (!started)
        return;
    setBusy(true);
    progress_->setMaximum(std::max(1, writer_->total()));
    progress_->setValue(0);
    // Returns to the event loop first, so the disabled controls and the empty bar can be drawn
    // before writing begins.
    QTimer::singleShot(0, this, &TFimport_tiers::writeStep);
}

// A few hundred rows at a time, the events handled between: the window answers and "Annuler" is heard.
void TFimport_tiers::writeStep() {
    if (!writer_)
        return;
    // Heard between batches, not inside one. After the last batch commit follows in the same call,
    // so a click can no longer come in between.
    if (cancelWriting_) {
        finishWriting(false);
        return;
    }
    bool all = false;
    // A failed batch ends the whole import; earlier batches are not kept, since they are committed
    // together with the rest or not at all.
    if (!guarded(this, [&] { all = writer_->step(250); })) {
        finishWriting(false);
        return;
    }
    progress_->setValue(writer_->written());
    if (!all) {
        QTimer::singleShot(0, this, &TFimport_tiers::writeStep);
        return;
    }
    ImportCounts counts;
    const bool committed = guarded(this, [&] { counts = writer_->commit(); });
    // Destroys the writer, which is why the counts were taken from commit beforehand. It also ends
    // the busy state before the message opens.
    finishWriting(committed);
    if (committed) {
        const Localizer* localizer = translator_.current();
        Dialogs::current().information(
            this, translator_.text(kDone)
                      .arg(counts.tiers)
                      .arg(text_isolation::leftToRight(localizer ? localizer->amount(counts.balanceSum)
                                                                 : QString::number(counts.balanceSum))));
        accept();
    }
}

// The common end of a finished, cancelled or failed import. The writer goes first: its rollback
// must be over before the list is read again, and busy() must be false before the controls are
// freed.
void TFimport_tiers::finishWriting(bool committed) {
    writer_.reset(); // rolls back what a cancelled or failed import wrote
    hub_.tiersChanged();
    guarded(this, [&] { hub_.rereadTiers(); });
    setBusy(false);
    if (!committed) {
        progress_->setValue(0);
        // What the books hold now: a name written meanwhile elsewhere is marked at the next reading.
        guarded(this, [&] { books_ = readKnownBooks(hub_.dataModule()); });
    }
}

// Just raises a flag for the phase under way; the controls are freed later, in workDone or
// finishWriting, once the work has really stopped.
void TFimport_tiers::cancelClick() {
    if (work_)
        work_->progress.cancelled = true;
    if (writer_)
        cancelWriting_ = true;
}

// Covers the window's close button, while Escape and Fermer go straight to reject; both paths need
// the check.
void TFimport_tiers::closeEvent(QCloseEvent* event) {
    if (busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Refusing here keeps a running worker or an open import from losing its window; the user has to
// cancel first.
void TFimport_tiers::reject() {
    if (busy())
        return;
    QDialog::reject();
}
