/*
 * Runs the dialog that records a credit or payment, or corrects the one selected in the hub's
 * list. Construction keeps a copy of the selected tiers, builds the boxes, fills them and, for a
 * credit, reads the tiers's limit. While the user types, the amount is checked against that limit
 * and the result appears under its box. Saving checks the boxes, asks about a passed limit, writes
 * through the entry operations and then rereads the hub's lists. A refusal because the data
 * changed on another workstation takes a separate path: it is shown, the lists are reread and the
 * window closes.
 */
#include "entry/entry_window.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "data/row_checks.h"
#include "entry/observation_library_window.h"
#include "platform/amount_box.h"
#include "platform/character_limit.h"
#include "platform/dataset_combo.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/heading.h"
#include "platform/key_moves.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// The parent owns the label, and buildTranslator later finds it there through findChildren.
QLabel* label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}
} // namespace

// The order of the calls matters: the boxes must exist before they are registered or filled, and
// translator_ must exist before an amount change reaches showLimitLine. With no tiers selected the
// window still opens, with an empty client box, and save() refuses.
EntryWindow::EntryWindow(LedgerHub& hub, const EntryKind& kind, Mode mode, const char* className,
                         QWidget* parent)
    : QDialog(parent), hub_(hub), kind_(kind), mode_(mode), tiers_(hub.selectedTiers()),
      caption_(mode == Mode::New ? kind.newCaption : kind.modifyCaption),
      translator_(std::make_unique<WindowTranslator>(this, className)) {
    setObjectName(QString::fromLatin1(className));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildUi();
    // Takes the widgets' French texts as the source texts, so it runs after buildUi and before
    // apply can replace them.
    buildTranslator();
    translator_->apply(hub_.currentLocalizer());
    openLists();
    if (tiers_)
        client_->setText(QString::number(tiers_->number));
    if (mode_ == Mode::New)
        date_->setDate(QDate::currentDate());
    else
        fillFromSelectedEntry();
    // Comes after the filling because the limit line depends on the amount in the box and on
    // replacedAmount_, both set there for a correction.
    readCreditLimit();
}

EntryWindow::~EntryWindow() = default;

void EntryWindow::buildUi() {
    setWindowTitle(caption_);

    heading_ = new QLabel(caption_, this);
    heading_->setObjectName(QStringLiteral("Heading"));
    styleAsHeading(heading_, 6, kind_.headingColor);

    entryNumber_ = new QLineEdit(this);
    entryNumber_->setObjectName(QStringLiteral("NumCredit"));
    entryNumber_->setReadOnly(true);
    entryNumber_->setFocusPolicy(Qt::NoFocus);
    entryNumber_->setMaximumWidth(90);
    entryNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Even though it is read-only, this box matters to the save: saveValues takes the number of
    // the entry to update from its text.
    entryNumber_->setVisible(mode_ == Mode::Modify);

    client_ = new QLineEdit(this);
    client_->setObjectName(QStringLiteral("ClientNumero"));
    client_->setReadOnly(true);
    client_->setFocusPolicy(Qt::NoFocus);
    client_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    date_ = new DateBox(this);
    date_->setObjectName(QStringLiteral("DateVersement"));

    paymentMode_ = new QComboBox(this);
    paymentMode_->setObjectName(QStringLiteral("ModeReglement"));
    paymentMode_->setEditable(true);
    // A mode typed by hand goes into this entry without being added to the list.
    paymentMode_->setInsertPolicy(QComboBox::NoInsert);
    paymentMode_->addItems({QStringLiteral("CHEQUE"), QStringLiteral("ESPECE"), QStringLiteral("VIREMENT"),
                            QStringLiteral("A TERME")});
    // Filling an empty combo box selects its first item; without this reset a new entry would
    // start as CHEQUE.
    paymentMode_->setCurrentIndex(-1);
    paymentMode_->setEditText(QString());
    // The same width to which the save cuts the text, so that what the box accepts is what gets
    // stored. The other limited boxes below follow the same rule.
    limitCharacters(paymentMode_->lineEdit(), entry_width::kPaymentMode);

    amount_ = new AmountBox(this);
    amount_->setObjectName(QStringLiteral("Montant"));
    limitLine_ = new QLabel(this);
    limitLine_->setObjectName(QStringLiteral("limitLine"));
    limitLine_->setWordWrap(true);
    limitLine_->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    // Room for the line as it wraps beside the piece number: three lines for the Arabic text of a
    // credit with amounts in the millions, or of an amount refused (the window keeps its size while the
    // amount is typed).
    limitLine_->setMinimumHeight(3 * limitLine_->fontMetrics().height());
    // Connected once limitLine_ exists, since the slot writes to it.
    connect(amount_, &QLineEdit::textChanged, this, &EntryWindow::showLimitLine);

    pieceNumber_ = new QLineEdit(this);
    pieceNumber_->setObjectName(QStringLiteral("NumPiece"));
    limitCharacters(pieceNumber_, entry_width::kPieceNumber);

    remark_ = new QLineEdit(this);
    remark_->setObjectName(QStringLiteral("Remarque"));
    limitCharacters(remark_, entry_width::kRemark);

    observation_ = new DatasetComboBox(this);
    observation_->setObjectName(QStringLiteral("Observation"));
    limitCharacters(observation_->lineEdit(), entry_width::kObservation);
    observation_->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    libraryButton_ = new QToolButton(this);
    libraryButton_->setObjectName(QStringLiteral("Bibliotheque"));
    libraryButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    libraryButton_->setFocusPolicy(Qt::NoFocus);
    if (kind_.kind == entry_kind::kPayment)
        libraryButton_->setToolTip(QStringLiteral("Nouveau versement"));
    connect(libraryButton_, &QToolButton::clicked, this, &EntryWindow::openLibrary);
    // The library button is outside the Tab order; F2 reaches it from the keyboard.
    auto* libraryKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(libraryKey, &QShortcut::activated, this, &EntryWindow::openLibrary);

    save_ = new QPushButton(
        mode_ == Mode::New ? QStringLiteral("Valider") : QStringLiteral("Valider la modification"), this);
    save_->setObjectName(QStringLiteral("Valider"));
    cancel_ = new QPushButton(QStringLiteral("Annuler"), this);
    cancel_->setObjectName(QStringLiteral("Annuler"));
    // Enter never presses a button the user did not focus: the window moves the focus itself.
    for (QPushButton* b : {save_, cancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(120);
    }
    connect(save_, &QPushButton::clicked, this, &EntryWindow::save);
    connect(cancel_, &QPushButton::clicked, this, &EntryWindow::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addWidget(entryNumber_);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(label(QStringLiteral("Client n°"), this), 0, 0);
    grid->addWidget(client_, 0, 1);
    grid->addWidget(label(QStringLiteral("Date Versement"), this), 0, 2);
    grid->addWidget(date_, 0, 3);
    grid->addWidget(label(QStringLiteral("Mode. Reglement"), this), 1, 0);
    grid->addWidget(paymentMode_, 1, 1);
    grid->addWidget(label(QStringLiteral("Montant"), this), 1, 2);
    grid->addWidget(amount_, 1, 3);
    grid->addWidget(label(QStringLiteral("Num Piece"), this), 2, 0);
    grid->addWidget(pieceNumber_, 2, 1);
    grid->addWidget(limitLine_, 2, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Remarque"), this), 3, 0);
    grid->addWidget(remark_, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Observation"), this), 4, 0);
    auto* observationRow = new QHBoxLayout;
    observationRow->addWidget(observation_, 1);
    observationRow->addWidget(libraryButton_);
    grid->addLayout(observationRow, 4, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    adjustSize();
    // The limit line is still empty here, so the height reserved for it above is what makes room
    // for it in the fixed size.
    setFixedSize(sizeHint());

    // tabChain reads the member pointers, so this has to wait until the boxes and both buttons are
    // created.
    KeyMoves::tabOrder(tabChain());

    // Enter moves the focus as it stands, without selecting the text it reaches.
    auto* keys = new KeyMoves(this);
    // From the amount, Enter leads to the remark and then to the save button; from the date it
    // leads to the observation.
    keys->focus(amount_, remark_);
    keys->focus(date_->lineEdit(), observation_);
    keys->focus(remark_, save_);
    keys->press(save_);
    // The inner line edit is a widget of its own, so the move is registered for it as well as for
    // the combo box.
    if (kind_.enterInObservationSaves) {
        keys->focus(observation_, save_);
        keys->focus(observation_->lineEdit(), save_);
    }
}

// The switch has no default, so a compiler that checks enum switches can report a new slot left
// without a case.
QWidget* EntryWindow::slotWidget(EntrySlot slot) const {
    switch (slot) {
    case EntrySlot::Save:
        return save_;
    case EntrySlot::Amount:
        return amount_;
    case EntrySlot::Date:
        return date_;
    case EntrySlot::Cancel:
        return cancel_;
    case EntrySlot::Observation:
        return observation_;
    case EntrySlot::PieceNumber:
        return pieceNumber_;
    case EntrySlot::PaymentMode:
        return paymentMode_;
    case EntrySlot::Remark:
        return remark_;
    }
    return nullptr;
}

// Gives the slots of the kind as widgets. From the amount, Tab goes to the date in a credit but to
// the save button in a payment. The client box, entry number and library button have no slot and
// stay out.
QList<QWidget*> EntryWindow::tabChain() const {
    QList<QWidget*> chain;
    for (EntrySlot slot : kind_.tabOrder)
        chain << slotWidget(slot);
    return chain;
}

void EntryWindow::buildTranslator() {
    WindowTranslator& t = *translator_;
    t.add(this, "windowTitle", caption_);
    t.add(heading_, "text", caption_);
    // Each label is registered under the text it was built with. The heading is already
    // registered, and the limit line is left out because showLimitLine computes its text.
    for (QLabel* l : findChildren<QLabel*>())
        if (l != heading_ && l != limitLine_)
            t.add(l, "text", l->text());
    t.add(save_, "text", save_->text());
    t.add(cancel_, "text", cancel_->text());
    date_->addChoiceTexts(t);
    const auto translate = [this](const QString& french) { return translator_->text(french); };
    // The callback ignores the text it is given and hands the box the lookup function instead, so
    // that amount_->refusal() can come out translated wherever it is shown.
    for (const QString& refusal : AmountBox::refusalTexts())
        t.add(refusal, [this, translate](const QString&) { amount_->setTranslation(translate); });
    // Only the payment window gives this button a tooltip; for a credit there is nothing to
    // register.
    if (!libraryButton_->toolTip().isEmpty())
        t.add(libraryButton_, "toolTip", libraryButton_->toolTip());
}

void EntryWindow::openLists() {
    DataModule1& dm = hub_.dataModule();
    Dataset& library = dm.dataset(kind_.library->table);
    guarded(this, [&] {
        library.open();
        dm.ACTION_UTILISATEUR_SEL().open();
    });
    observation_->setDataset(&library, kind_.library->labelField, kind_.library->keyField);
    // Attaching the list must not choose an observation for the user. Without a chosen label,
    // newEntryParameters sends 0 as the key of this kind.
    observation_->setCurrentIndex(-1);
    observation_->setEditText(QString());
}

void EntryWindow::fillFromSelectedEntry() {
    Dataset& list = kind_.kind == entry_kind::kCredit ? hub_.creditList() : hub_.paymentList();
    // Without a current row the entry number stays empty, and save() refuses a modification on
    // that ground.
    if (list.currentRow() < 0)
        return;
    const QVariant number = list.field(QStringLiteral("NUM_CREDIT_AUTO"));
    entryNumber_->setText(number.isNull() ? QString() : QString::number(number.toInt()));
    // The entry's own tiers first; the selected tiers then stands in its place (they are the same).
    client_->setText(list.field(QStringLiteral("NUM_CLIENT_AUTO")).toString());
    if (tiers_)
        client_->setText(QString::number(tiers_->number));
    const QDate d = list.field(QStringLiteral("DATE_CREDIT")).toDate();
    // A missing or invalid stored date leaves the box without a date, and checkDate then asks for
    // one before the correction can be saved.
    date_->setDate(d.isValid() ? std::optional<QDate>(d) : std::nullopt);
    paymentMode_->setEditText(list.field(QStringLiteral("TYPE_PIECE")).toString());
    // Kept aside because the box will change: the limit check needs the amount already recorded as
    // well as the new one.
    replacedAmount_ = list.field(kind_.amountField).toDouble();
    amount_->setValue(replacedAmount_);
    pieceNumber_->setText(list.field(QStringLiteral("NUM_PIECE")).toString());
    remark_->setText(list.field(QStringLiteral("REMARQUE")).toString());
    observation_->setEditText(list.field(QStringLiteral("OBSERVATION_CREDIT")).toString());
    // Taken from the same row as the boxes. modifyEntry compares it with the locked database row,
    // time included, and since each correction rewrites the time, one made elsewhere shows even if
    // it left the other columns alike.
    asRead_ = recordedEntry(list, kind_);
}

EntryValues EntryWindow::values() const {
    EntryValues v;
    // No amount at all when the box cannot read its text: the save refuses it.
    v.amount = amount_->value().value_or(std::numeric_limits<double>::quiet_NaN());
    // save() has run checkDate before it gets here, so the invalid date can only reach callers
    // that read the boxes directly.
    v.date = date_->date().value_or(QDate());
    v.paymentMode = paymentMode_->currentText();
    v.pieceNumber = pieceNumber_->text();
    v.remark = remark_->text();
    v.observation = observation_->currentText();
    // Matters for a new entry only: modifyEntry writes the observation text and leaves both key
    // columns as they are.
    v.observationKey = observation_->chosenKey();
    return v;
}

bool EntryWindow::checkDate() {
    if (date_->date())
        return true;
    // This text goes through the translator here, unlike the amount's refusal, which the box
    // translates with the function it received in buildTranslator.
    Dialogs::current().information(this, translator_->text(DateBox::invalidDateText()));
    date_->lineEdit()->setFocus();
    return false;
}

// Shows the same refusal as the line under the amount, then selects the text so that typing
// replaces it.
bool EntryWindow::checkAmount() {
    if (amount_->isReadable())
        return true;
    Dialogs::current().information(this, amount_->refusal());
    amount_->setFocus();
    amount_->selectAll();
    return false;
}

void EntryWindow::save() {
    // Declared outside the guarded block because the refusal is handled after it. The returns
    // inside the lambda leave only the lambda: refused is then still empty, so the save ends there
    // with the window open.
    std::optional<fb::Error> refused;
    guarded(this, [&] {
        // The tiers shown since the window opened, never the main window's selection of now: that one
        // follows other workstations (a tiers deleted there is refused below, never replaced).
        if (!tiers_ || (mode_ == Mode::Modify && entryNumber_->text().trimmed().isEmpty())) {
            Dialogs::current().information(this, kChooseTiers);
            return;
        }
        // The amount is checked first and a failure stops the evaluation, so the user gets one
        // message at a time and the focus stays on the box it concerns.
        if (!checkAmount() || !checkDate())
            return;
        // Payments are never asked this, as limitCheck gives nothing for them. Answering no leaves
        // what was typed in place.
        if (const auto limit = limitCheck();
            limit && limit->passed &&
            !Dialogs::current().question(this, translator_->text(credit_limit::questionText())))
            return; // kept open, nothing saved
        // tiers_ was tested at the top of this block, so it can be dereferenced here.
        refused = row_checks::refusedAsChangedElsewhere([&] { saveValues(*tiers_); });
    });
    // A successful save also ends here, the window having been closed by accept() in saveValues.
    if (!refused)
        return;
    // The lists on screen were behind the database: the user reads why, then the lists as they are.
    Dialogs::current().warning(this, error_wording::shown(*refused));
    guarded(this, [&] {
        hub_.rereadTiers(tiers_->number); // none selected when it is gone
        hub_.rereadEntries(kind_.kind);
    });
    // Closes as cancelled, since the entry was not written. The user has to open the window again
    // to start from the reread row.
    reject();
}

// Writes first and touches the main window only afterwards: an error thrown by the save skips the
// rereads and accept(), and goes back to save().
void EntryWindow::saveValues(const SelectedTiers& tiers) {
    DataModule1& dm = hub_.dataModule();
    const EntryValues v = values();
    if (mode_ == Mode::New) {
        const int number = saveNewEntry(dm, hub_.currentUser(), tiers, kind_, v);
        hub_.focusTiersList();
        // saveNewEntry returns 0 when the database gave back no number; the list is then reread
        // without naming an entry.
        hub_.rereadEntries(kind_.kind, number > 0 ? std::optional<int>(number) : std::nullopt);
    } else {
        // save() has already refused an empty box, so the text is the number that
        // fillFromSelectedEntry wrote.
        const int number = entryNumber_->text().toInt();
        const int clientNumber = tiers.number;
        modifyEntry(dm, hub_.currentUser(), kind_, number, clientNumber, v, asRead_);
        hub_.focusTiersList();
        // The main window may have moved to another tiers since this window opened, so it is
        // brought back to this one before the entries are reread.
        hub_.makeTiersCurrent(clientNumber);
        hub_.rereadEntries(kind_.kind, number);
    }
    accept();
}

void EntryWindow::readCreditLimit() {
    // For a payment, or without a tiers, standing_ stays empty and the limit plays no part in the
    // rest of the window.
    if (kind_.kind != entry_kind::kCredit || !tiers_)
        return;
    // Read once, at opening: each keystroke is then checked against this copy without another
    // query.
    guarded(this, [&] { standing_ = credit_limit::read(hub_.dataModule(), tiers_->number); });
    showLimitLine();
}

// An empty result means that there is nothing to compare, not that the credit is within the limit,
// so callers test both the result and its passed flag.
std::optional<credit_limit::Check> EntryWindow::limitCheck() const {
    const std::optional<double> amount = amount_->value();
    if (!standing_ || !amount) // an amount that cannot be read is refused before any limit
        return std::nullopt;
    // Correcting a credit of 500 to 700 passes 700 as the new amount and 500 as the one it
    // replaces. For a new credit the replaced amount is 0.
    return credit_limit::check(*standing_, *amount, replacedAmount_);
}

// The line has three states: the reason an amount cannot be read, the passed limit, or empty. An
// unreadable amount comes first, because limitCheck gives nothing for it and the line would be
// cleared.
void EntryWindow::showLimitLine() {
    // An amount the box cannot read says why under it, before "Valider" refuses it.
    if (!amount_->isReadable()) {
        limitLine_->setText(amount_->refusal());
        return;
    }
    const std::optional<credit_limit::Check> limit = limitCheck();
    // Sets the text in every case, so a warning disappears as soon as the amount is back within
    // the limit.
    limitLine_->setText(
        limit && limit->passed
            ? credit_limit::line(translator_->text(credit_limit::lineText()), *limit, hub_.currentLocalizer())
            : QString());
}

void EntryWindow::openLibrary() {
    std::unique_ptr<ObservationLibraryWindow> library =
        ObservationLibraryWindow::create(hub_, *kind_.library, this);
    // Blocks until the library closes. The unique_ptr then deletes the window on return, and a
    // destroyed Qt child removes itself from its parent, so it is not deleted twice.
    library->exec();
    // The observation box follows the list as the library left it (it is re-read on every change).
    observation_->reload();
}

void EntryWindow::showEvent(QShowEvent* event) {
    // Applied again because the language may have changed between construction and showing.
    translator_->apply(hub_.currentLocalizer());
    showLimitLine(); // in the language the window now shows
    guarded(this, [&] {
        hub_.dataModule().dataset(kind_.library->table).open();
        hub_.dataModule().ACTION_UTILISATEUR_SEL().open();
    });
    // Centres on the part of the screen left free by taskbars. With 1920 by 1040 available and a
    // window of 560 by 400, the centres (959, 519) and (279, 199) put its corner at (680, 320).
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Typing starts in the amount for both kinds, although the Tab order of a credit begins with
    // the save button.
    amount_->setFocus(Qt::OtherFocusReason);
}
