#include "ledger/TMenu_principale.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/row_checks.h"
#include "data/tiers_cache.h"
#include "ledger/account_view.h"
#include "ledger/archiving.h"
#include "ledger/deletions.h"
#include "ledger/entries_reader.h"
#include "ledger/main_window_ui.h"
#include "ledger/tiers_search.h"
#include "ledger/totals.h"
#include "ledger/window_openers.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"
#include "platform/first_key_delivery.h"
#include "platform/keyboard_layout.h"
#include "platform/upper_case_validator.h"
#include "platform/window_translator.h"
#include "reports/balance_alert.h"
#include "reports/printing.h"
#include "reports/reminders.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace {

const QDate kZeroDate(1899, 12, 30);

} // namespace

TMenu_principale::TMenu_principale(DataModule1& dm, QWidget* parent)
    : QMainWindow(parent), dm_(dm), ui_(std::make_unique<Ui>()) {
    setObjectName(QStringLiteral("TMenu_principale"));
    ui_->credits = account_view::makeEntryList(dm, entry_kind::kCredit);
    ui_->payments = account_view::makeEntryList(dm, entry_kind::kPayment);
    buildUi();
    buildTranslator();
    translator_->apply(localizers_.AR);
    ui_->tiersGrid->setLocalizer(&localizers_.AR);
    ui_->creditGrid->setLocalizer(&localizers_.AR);
    ui_->paymentGrid->setLocalizer(&localizers_.AR);
    installWindowOpeners(*this);
    firstDelivery_ = new FirstKeyDelivery(this);
    qApp->installEventFilter(this);
    connection_recovery::install([this] { reconnectToServer(); });

    Dataset& tiers = dm_.TIERS_SEL();
    // Every re-read of the list ends with this signal, an emptied list included.
    connect(&tiers, &Dataset::currentRowChanged, this, [this] {
        if (!holdSelection_)
            cxGridDBTableView2FocusedRecordChanged();
    });
    connect(&dm_.FAMILLE_TIERS(), &Dataset::rowsReset, this, [this] { fillFamilyBox(); });
    // The reader's own connection goes with the data module's (another engine may then open the file).
    connect(&dm_, &DataModule1::detaching, this, [this] {
        if (entriesReader_)
            entriesReader_->detach();
    });
    for (Dataset* list : {ui_->credits.get(), ui_->payments.get()}) {
        connect(list, &Dataset::loaded, this, [this] { onEntriesLoaded(); });
        connect(list, &Dataset::loadFailed, this, [this](const QString& message) {
            showNothingForTheSelection();
            Dialogs::current().error(this, message);
        });
    }
}

TMenu_principale::~TMenu_principale() {
    entriesReader_.reset(); // its thread ends before the lists it gives rows to
    connection_recovery::uninstall();
    qApp->removeEventFilter(this);
}

void TMenu_principale::buildMenus() {
    Ui& u = *ui_;
    auto item = [&](QMenu* menu, const QString& french, std::function<void()> run) {
        QAction* action = menu->addAction(french);
        u.actions.emplace_back(action, french);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return action;
    };

    u.tiersMenu = new QMenu(this);
    u.tiersMenu->setObjectName(QStringLiteral("tiersMenu"));
    item(u.tiersMenu, QStringLiteral("Nouveau Client"), [this] { open(window_name::kNewTiers, false); });
    u.tiersMenu->addSeparator();
    item(u.tiersMenu, QStringLiteral("Modifer un Client"),
         [this] { open(window_name::kModifyTiers, false); });
    u.tiersMenu->addSeparator();
    item(u.tiersMenu, QStringLiteral("Supprimer Un Client"), [this] { SupprimerUnClient1Click(); });

    u.creditMenu = new QMenu(this);
    u.creditMenu->setObjectName(QStringLiteral("creditMenu"));
    item(u.creditMenu, QStringLiteral("Supprimer un Crédit"), [this] { NUClick(); });
    u.paymentMenu = new QMenu(this);
    u.paymentMenu->setObjectName(QStringLiteral("paymentMenu"));
    item(u.paymentMenu, QStringLiteral("Supprimer un Versement"), [this] { MenuItem3Click(); });

    QMenu* ops = u.operationsMenu;
    ops->setObjectName(QStringLiteral("operationsMenu"));
    item(ops, QStringLiteral("Gestion des Utilisateurs"), [this] { open(window_name::kUsers, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Actions"), [this] { open(window_name::kHistory, false); });
    ops->addSeparator();
    u.libraryMenu = ops->addMenu(QStringLiteral("Bibliothèque"));
    u.libraryMenu->setObjectName(QStringLiteral("libraryMenu"));
    u.actions.emplace_back(u.libraryMenu->menuAction(), QStringLiteral("Bibliothèque"));
    item(u.libraryMenu, QStringLiteral("Observations de Versement"),
         [this] { open(window_name::kPaymentLibrary, false); });
    u.libraryMenu->addSeparator();
    item(u.libraryMenu, QStringLiteral("Observations de Crédit"),
         [this] { open(window_name::kCreditLibrary, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Statistiques"), [this] { open(window_name::kStatistics, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Importer des tiers…"), [this] { open(window_name::kImportTiers, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Entreprise"), [this] { open(window_name::kCompanyHeader, false); });

    // Each list prints its own selected entry: the entries of the same caption open templates of their own.
    const std::pair<const char*, QString> creditPrints[] = {
        {"Ticket de Caisse ( 6 cm )", printing::kCredit6cm},
        {"Ticket de Caisse ( 8 cm )", printing::kCredit8cm},
        {"Bon de Crédit A6", printing::kCreditA6},
        {"Bon de Crédit A5", printing::kCreditA5}};
    const std::pair<const char*, QString> paymentPrints[] = {
        {"Ticket de Caisse ( 6 cm )", printing::kPayment6cm},
        {"Ticket de Caisse ( 8 cm )", printing::kPayment8cm},
        {"Bon de Versement A6", printing::kPaymentA6},
        {"Bon de Versement A5", printing::kPaymentA5}};
    for (const auto& [caption, name] : creditPrints)
        item(u.printCreditMenu, QString::fromUtf8(caption), [this, name] { open(name, true); });
    for (const auto& [caption, name] : paymentPrints)
        item(u.printPaymentMenu, QString::fromUtf8(caption), [this, name] { open(name, true); });
}

void TMenu_principale::connectControls() {
    Ui& u = *ui_;
    connect(u.quit, &QPushButton::clicked, this, &QWidget::close);
    connect(u.newTiers, &QPushButton::clicked, this, [this] { open(window_name::kNewTiers, false); });
    connect(u.newCredit, &QPushButton::clicked, this, [this] { open(window_name::kNewCredit, true); });
    connect(u.newPayment, &QPushButton::clicked, this, [this] { open(window_name::kNewPayment, true); });
    connect(u.statement, &QPushButton::clicked, this, [this] { open(printing::kStatement, true); });
    connect(u.designer, &QPushButton::clicked, this, [this] { open(window_name::kTemplateEditor, false); });
    archiving_ = new Archiving(
        this, dm_, u.archiveProgress, [this] { return workingFolder_; },
        [this](const QString& french) { return translator_->text(french); });
    connect(u.archive, &QPushButton::clicked, this, [this] { archiving_->cxButton8Click(); });
    connect(u.creditDetail, &QCheckBox::clicked, this, &TMenu_principale::cxCheckBox1Click);
    connect(u.paymentDetail, &QCheckBox::clicked, this, &TMenu_principale::cxCheckBox2Click);
    connect(u.search, &QLineEdit::textChanged, this, &TMenu_principale::cxTextEdit1PropertiesChange);
    connect(u.search, &QLineEdit::returnPressed, this, [this] { focusTiersList(); });
    connect(u.family, &QComboBox::currentIndexChanged, this,
            &TMenu_principale::cxLookupComboBox5PropertiesChange);
    connect(u.tiersGrid, &DataGrid::rowActivated, this, &TMenu_principale::cxGridDBTableView2CellClick);
    connect(u.creditGrid, &DataGrid::rowDoubleClicked, this,
            [this] { open(window_name::kModifyCredit, true); });
    connect(u.paymentGrid, &DataGrid::rowDoubleClicked, this,
            [this] { open(window_name::kModifyPayment, true); });
    // Each grid's right-button menu is its own menu followed by the export of the list.
    u.tiersGrid->setContextMenu(u.tiersMenu);
    u.creditGrid->setContextMenu(u.creditMenu);
    u.paymentGrid->setContextMenu(u.paymentMenu);
    u.tiersGrid->setExportName(QStringLiteral("tiers"));
    u.creditGrid->setExportName(QStringLiteral("credits"));
    u.paymentGrid->setExportName(QStringLiteral("versements"));
}

void TMenu_principale::setCurrentUser(const QString& user) {
    currentUser_ = user;
    ui_->user->setText(user);
    // The database names this user in the log rows of the changes; when the server cannot be reached now,
    // the first change gives it again.
    try {
        dm_.setLedgerUser(user);
    } catch (const fb::Error&) {
    }
}

void TMenu_principale::setInterfaceLanguage(Language language) {
    language_ = language;
    const Localizer& localizer = localizers_.of(language);
    translator_->apply(localizer);
    for (DataGrid* grid : {ui_->tiersGrid, ui_->creditGrid, ui_->paymentGrid}) {
        grid->setLocalizer(&localizer);
        grid->view()->viewport()->update();
    }
    showParticulars();
    recomputeBalance();
}

void TMenu_principale::setWritingMarker(const QString& marker) {
    writingMarker_ = marker;
}
QString TMenu_principale::writingMarker() const {
    return writingMarker_;
}
LocalizerPair& TMenu_principale::localizers() {
    return localizers_;
}

void TMenu_principale::openDatasets() {
    holdSelection_ = true;
    const bool done = guarded(this, [this] { dm_.openMainDatasets(); });
    holdSelection_ = false;
    // The search runs at every keystroke: the names are held in memory and read again whenever a
    // tiers or a family changes, here or on another workstation. They are taken from the list as its
    // steps are read; a search meanwhile finds among the tiers read so far, and is made again once
    // the rest is read.
    if (done && !tiersCache_) {
        if (dm_.TIERS_SEL().isLoading())
            fillTiersCacheFromTheList();
        else
            startTiersCache();
    }
    fillFamilyBox();
    // The first tiers's lists come while the user may already type: read apart, as a key's.
    if (done) {
        const QScopedValueRollback<bool> apart(listsApart_, true);
        cxGridDBTableView2FocusedRecordChanged();
    }
    // Reminders are few: their dates are read once the window is idle, not at each selection.
    if (done)
        QTimer::singleShot(0, this, [this] { readRemindedClients(); });
    // Rows that folds deleted before this run are collected now, away from the hover and the lists.
    if (done && dm_.keptSumsHousekeeper())
        dm_.keptSumsHousekeeper()->sweep();
}

void TMenu_principale::startTiersCache() {
    if (tiersCache_ || startingCache_)
        return;
    startingCache_ = true;
    auto cache = std::make_unique<TiersCache>(dm_.connection(), this);
    const Dataset& tiers = dm_.TIERS_SEL();
    // The list read without condition gives the cache its rows; any other is read again for it.
    const bool wholeList = tiers.sql() == DataModule1::tiersSelectSql() && tiers.params().isEmpty();
    if (guarded(this, [&] { wholeList ? cache->start(tiers.rows()) : cache->start(); })) {
        tiersCache_ = std::move(cache);
        // The tiers list shown follows a tiers changed on another workstation, as the search does.
        connect(tiersCache_.get(), &TiersCache::reloaded, this, [this] { followTiersChangedElsewhere(); });
        connect(tiersCache_.get(), &TiersCache::readWhole, this, [this] { searchAgainAmongEveryTiers(); });
    }
    startingCache_ = false;
}

void TMenu_principale::fillTiersCacheFromTheList() {
    Dataset& tiers = dm_.TIERS_SEL();
    auto cache = std::make_unique<TiersCache>(dm_.connection(), this);
    if (!guarded(this, [&] { cache->beginFilling(tiers.columns()); }))
        return;
    tiersCache_ = std::move(cache);
    connect(tiersCache_.get(), &TiersCache::reloaded, this, [this] { followTiersChangedElsewhere(); });
    connect(tiersCache_.get(), &TiersCache::readWhole, this, [this] { searchAgainAmongEveryTiers(); });
    TiersCache* filled = tiersCache_.get();
    filled->append(tiers.loadedRows(), 0, size_t(tiers.loadedRowCount()));
    // Each step told to the grid goes to the names; the last one makes them whole.
    auto following = std::make_shared<std::vector<QMetaObject::Connection>>();
    const auto stopFollowing = [following] {
        for (const auto& c : *following)
            disconnect(c);
    };
    following->push_back(
        connect(&tiers, &Dataset::rowsAppended, filled, [&tiers, filled](int first, int last) {
            filled->append(tiers.loadedRows(), size_t(first), size_t(last) + 1);
        }));
    following->push_back(connect(&tiers, &Dataset::loaded, filled, [filled, stopFollowing] {
        stopFollowing();
        filled->finishFilling();
    }));
    // The list replaced before its end (a search, a re-read): the names read since come from a
    // reading of their own.
    // The rest's statement is opened once the key that replaced the list is painted (through a server,
    // it waits for the server).
    following->push_back(connect(&tiers, &Dataset::rowsAboutToBeReset, filled, [filled, stopFollowing] {
        stopFollowing();
        QTimer::singleShot(0, filled, [filled] { filled->readRest(); });
    }));
}

void TMenu_principale::searchAgainAmongEveryTiers() {
    // The list shown was found among the tiers read before the key, or among the names held before
    // a change elsewhere: found again as the key found it, its first tiers selected, unless the user
    // has chosen another one of it since.
    if (dm_.TIERS_SEL().currentRow() > 0) {
        followTiersChangedElsewhere();
        return;
    }
    const QVariant family = ui_->family->currentData();
    const QScopedValueRollback<bool> apart(listsApart_, true); // while the user may be typing
    applyTiersFilter(!ui_->search->text().isEmpty() || family.isNull()
                         ? tiers_search::byName(ui_->search->text())
                         : tiers_search::byFamily(family.toInt()));
}

void TMenu_principale::setOpener(const QString& windowName, WindowOpener opener) {
    if (opener)
        openers_[windowName] = std::move(opener);
    else
        openers_.remove(windowName);
}

bool TMenu_principale::hasOpener(const QString& windowName) const {
    return openers_.contains(windowName);
}

const Localizer& TMenu_principale::currentLocalizer() const {
    return localizers_.of(language_);
}

std::optional<SelectedTiers> TMenu_principale::selectedTiers() const {
    if (selected_.number == 0)
        return std::nullopt;
    return selected_;
}

Dataset& TMenu_principale::creditList() {
    return *ui_->credits;
}
Dataset& TMenu_principale::paymentList() {
    return *ui_->payments;
}

void TMenu_principale::focusTiersList() {
    ui_->tiersGrid->view()->setFocus(Qt::OtherFocusReason);
}
void TMenu_principale::focusSearchBox() {
    ui_->search->setFocus(Qt::OtherFocusReason);
}

bool TMenu_principale::makeTiersCurrent(int numClientAuto) {
    return dm_.TIERS_SEL().locate(QStringLiteral("NUM_CLIENT_AUTO"), numClientAuto);
}

void TMenu_principale::rereadEntries(const QString& kind, std::optional<int> currentKey) {
    Dataset& list = kind == entry_kind::kCredit ? *ui_->credits : *ui_->payments;
    try {
        account_view::readEntries(list, selected_.number, account_view::Current::Last, currentKey);
    } catch (...) {
        showNothingForTheSelection();
        throw;
    }
    recomputeBalance();
    // Each change of an entry adds kept rows for its tiers; folded here, they stay few.
    account_view::foldKeptTotalsIfMany(dm_.connection(), selected_.number);
    // And marks its client's late figures: worked out again away from the window, by the workstation
    // that saved (the others' marks wait for their own saves, or for the reminders tab).
    if (dm_.keptSumsHousekeeper())
        dm_.keptSumsHousekeeper()->foldLateFigures();
}

void TMenu_principale::readRemindedClients() {
    guarded(this, [this] {
        remindedOn_ = reminders::lastReminderDates(dm_.connection());
        showBalanceAlert();
    });
}

void TMenu_principale::clientReminded(int numClientAuto, const QDate& date) {
    QDate& last = remindedOn_[numClientAuto];
    if (!last.isValid() || date > last)
        last = date;
    if (numClientAuto == selected_.number)
        showBalanceAlert();
}

QString TMenu_principale::remindedText() const {
    return ui_->reminded->text();
}

void TMenu_principale::rereadTiers(std::optional<int> currentNumber) {
    Dataset& tiers = dm_.TIERS_SEL();
    remindedOn_ = reminders::lastReminderDates(dm_.connection());
    const SelectedTiers before = selected_;
    holdSelection_ = true;
    bool listed = true;
    try {
        tiers.refresh();
        if (!currentNumber)
            tiers.last();
        else
            listed = tiers.locate(QStringLiteral("NUM_CLIENT_AUTO"), *currentNumber);
    } catch (...) {
        holdSelection_ = false;
        throw;
    }
    holdSelection_ = false;
    if (listed) {
        cxGridDBTableView2FocusedRecordChanged();
        return;
    }
    // Gone from the list since it was shown: none selected rather than a neighbour. Rare, so the
    // database is asked whether it was deleted.
    SelectedTiers dropped = before.number == *currentNumber ? before : SelectedTiers{*currentNumber};
    const bool deleted = !row_checks::tiersExists(dm_.connection(), *currentNumber);
    dropSelection(dropped, deleted);
}

QStringList TMenu_principale::untranslatedTexts() const {
    QStringList missing = translator_->untranslated(localizers_.AR);
    for (const QString& text : Archiving::frenchTexts())
        if (!localizers_.AR.hasTranslation(translator_->context(), text))
            missing << text;
    return missing;
}

QString TMenu_principale::balanceAlertText() const {
    return ui_->balanceAlert->text();
}

QString TMenu_principale::balanceText() const {
    return currentLocalizer().amount(balance_);
}

void TMenu_principale::cxGridDBTableView2FocusedRecordChanged() {
    const bool shown = guarded(this, [this] {
        const Dataset& tiers = dm_.TIERS_SEL();
        const int before = selected_.number;
        selected_ = {};
        if (tiers.currentRow() >= 0) {
            selected_.number = tiers.field(QStringLiteral("NUM_CLIENT_AUTO")).toInt();
            selected_.name = tiers.field(QStringLiteral("NOM_PRENOM")).toString();
            selected_.type = tiers.field(QStringLiteral("TYPE_TIERS")).toString();
            if (!deletedTiersName_.isEmpty()) {
                deletedTiersName_.clear(); // a tiers chosen again: the notice has been read
                showSelectionNotice();
            }
        }
        showParticulars();
        const bool sameLists =
            keepSameTiersLists_ && selected_.number != 0 && selected_.number == before && showsListsOf(before);
        if (!sameLists) {
            keptTotals_.reset();
            if (listsApart_) {
                readSelectedEntries();
            } else {
                if (entriesReader_)
                    entriesReader_->cancel();
                account_view::showEntries(*ui_->credits, selected_.number);
                account_view::showEntries(*ui_->payments, selected_.number);
                if (ui_->credits->isLoading() || ui_->payments->isLoading())
                    keptTotals_ = account_view::readKeptTotals(dm_.connection(), selected_.number);
            }
        }
        showListTotals();
        recomputeBalance();
        ui_->familyLine->setText(tiers.field(QStringLiteral("NOM_FAMILLE_TIERS")).toString());
        // Once the lists come (their snapshot taken), the changes made since are followed.
        if (!awaitsSelectedLists())
            listenToSelectedEntries();
    });
    if (!shown)
        showNothingForTheSelection();
}

void TMenu_principale::readSelectedEntries() {
    if (!entriesReader_) {
        fb::ConnectionSettings settings = dm_.connection().settings();
        settings.forcedWrites.reset(); // the data module's attachment set them; this one only reads
        entriesReader_ = std::make_unique<EntriesReader>(settings, *ui_->credits, *ui_->payments);
        connect(entriesReader_.get(), &EntriesReader::firstRowsGiven, this,
                [this](const std::optional<account_view::KeptTotals>& kept) { onFirstRowsGiven(kept); });
    }
    entriesReader_->read(selected_.number);
}

void TMenu_principale::onFirstRowsGiven(const std::optional<account_view::KeptTotals>& kept) {
    guarded(this, [&] {
        keptTotals_ = kept;
        showListTotals();
        recomputeBalance();
        listenToSelectedEntries();
    });
}

bool TMenu_principale::awaitsSelectedLists() const {
    return entriesReader_ && entriesReader_->waitsForFirstRows();
}

bool TMenu_principale::showsListsOf(int tiers) const {
    // Closed when they could not be read; their parameter is the tiers they were read for.
    for (const Dataset* list : {ui_->credits.get(), ui_->payments.get()})
        if (!list->isOpen() || list->params().value(0).toInt() != tiers)
            return false;
    return true;
}

void TMenu_principale::cxGridDBTableView2CellClick(int row) {
    const Dataset& tiers = dm_.TIERS_SEL();
    if (row < 0 || row >= tiers.rowCount())
        return;
    selected_.number = tiers.value(row, QStringLiteral("NUM_CLIENT_AUTO")).toInt();
    selected_.name = tiers.value(row, QStringLiteral("NOM_PRENOM")).toString();
    selected_.type = tiers.value(row, QStringLiteral("TYPE_TIERS")).toString();
    recomputeBalance();
}

void TMenu_principale::showParticulars() {
    const Dataset& tiers = dm_.TIERS_SEL();
    const QDate due = tiers.field(QStringLiteral("DATE_LIMITE_REGLEMENT")).toDate();
    ui_->dueDate->setText(due.isValid() && due != kZeroDate ? currentLocalizer().date(due) : QString());
    ui_->phone->setText(tiers.field(QStringLiteral("TELEPHONE")).toString());
    ui_->type->setText(tiers.field(QStringLiteral("TYPE_TIERS")).toString());
}

void TMenu_principale::recomputeBalance() {
    if (awaitsSelectedLists()) {
        // No balance of another tiers, nor of lists not read yet: shown when they come.
        balance_ = 0.0;
        ui_->balance->clear();
        showBalanceAlert();
        return;
    }
    balance_ = account_view::balance(*ui_->credits, *ui_->payments, keptTotals_);
    ui_->balance->setText(currentLocalizer().amount(balance_));
    showBalanceAlert();
}

void TMenu_principale::showBalanceAlert() {
    const Dataset& tiers = dm_.TIERS_SEL();
    // The tiers selected is the list's current row (read from that row only: the list may still be read).
    BalanceAlert alert;
    if (selected_.number != 0 && tiers.currentRow() >= 0 && !awaitsSelectedLists() &&
        tiers.field(QStringLiteral("NUM_CLIENT_AUTO")).toInt() == selected_.number)
        alert = balanceAlert(balance_, tiers.field(QStringLiteral("SOLDE_MAX")).toDouble(),
                             tiers.field(QStringLiteral("CHOIX_DATE_LIMITE")).toString(),
                             tiers.field(QStringLiteral("DATE_LIMITE_REGLEMENT")).toDate());
    QStringList texts;
    if (alert.pastLimit)
        texts << translator_->text(balance_alert_text::kPastLimit);
    if (alert.pastDueDate)
        texts << translator_->text(balance_alert_text::kPastDueDate);
    ui_->balanceAlert->setText(texts.join(QStringLiteral("\n")));
    const auto reminded = selected_.number != 0 ? remindedOn_.constFind(selected_.number) : remindedOn_.cend();
    ui_->reminded->setText(reminded != remindedOn_.cend()
                               ? translator_->text(balance_alert_text::kReminded)
                                     .arg(currentLocalizer().date(reminded.value()))
                               : QString());
    // Set again only when it changes: each setting polishes the label anew, at every key typed.
    if (awaitsSelectedLists())
        return; // the balance is empty until the lists come: its colour follows them
    const QString style = QStringLiteral("color: %1; font-size: 30pt; font-weight: bold;")
                              .arg(alert.any() ? QStringLiteral("#FF5050") : QStringLiteral("yellow"));
    if (ui_->balance->styleSheet() != style)
        ui_->balance->setStyleSheet(style);
}

void TMenu_principale::showListTotals() {
    // A list still being read shows the kept count and sum; a wholly read one, its rows' own.
    const auto show = [this](DataGrid* grid, const Dataset& list, double count, double sum) {
        const bool kept = list.isLoading() && keptTotals_;
        grid->setFooterValue(kDate, kept ? std::optional(count) : std::nullopt);
        grid->setFooterValue(kAmount, kept ? std::optional(sum) : std::nullopt);
    };
    const account_view::KeptTotals totals = keptTotals_.value_or(account_view::KeptTotals{});
    show(ui_->creditGrid, *ui_->credits, double(totals.credits), totals.creditSum);
    show(ui_->paymentGrid, *ui_->payments, double(totals.payments), totals.paymentSum);
}

void TMenu_principale::onEntriesLoaded() {
    showListTotals();
    recomputeBalance();
    if (ui_->credits->isLoading() || ui_->payments->isLoading() || !keptTotals_)
        return;
    const int keptRows = keptTotals_->keptRows;
    keptTotals_.reset();
    account_view::foldKeptTotalsIfMany(dm_.connection(), selected_.number, keptRows);
}

void TMenu_principale::applyTiersFilter(const tiers_search::Statement& statement) {
    // A search while the list is still being read: the rest is read now, once, and the names held.
    if (!tiersCache_ && dm_.TIERS_SEL().isLoading())
        startTiersCache();
    guarded(this, [&] { tiers_search::apply(dm_.TIERS_SEL(), statement, tiersCache_.get()); });
}

void TMenu_principale::cxTextEdit1PropertiesChange(const QString& text) {
    {
        const QSignalBlocker block(ui_->family);
        ui_->family->setCurrentIndex(0);
    }
    // A key that keeps the same tiers first (typing on within its name) leaves its lists as they are
    // read: reading them again would give the same rows.
    const QScopedValueRollback<bool> keepLists(keepSameTiersLists_, true);
    // The user types on: the first tiers found is shown at once, its lists when they come.
    const QScopedValueRollback<bool> apart(listsApart_, true);
    applyTiersFilter(tiers_search::byName(text));
}

void TMenu_principale::cxLookupComboBox5PropertiesChange(int index) {
    {
        const QSignalBlocker block(ui_->search);
        ui_->search->clear();
    }
    const QVariant key = ui_->family->itemData(index);
    if (key.isNull()) {
        applyTiersFilter(tiers_search::allTiers());
        return;
    }
    dm_.FAMILLE_TIERS().locate(QStringLiteral("CLE_FAMILLE_TIERS"), key);
    applyTiersFilter(tiers_search::byFamily(key.toInt()));
}

void TMenu_principale::cxLookupComboBox5KeyUp() {
    // Whatever the key, the list follows the box (read from the tiers in memory); an emptied box
    // lists all tiers.
    cxLookupComboBox5PropertiesChange(ui_->family->currentIndex());
}

void TMenu_principale::fillFamilyBox() {
    QComboBox* box = ui_->family;
    const QVariant chosen = box->currentData();
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), QVariant());
    const Dataset& families = dm_.FAMILLE_TIERS();
    for (int row = 0; row < families.rowCount(); ++row)
        box->addItem(families.value(row, QStringLiteral("NOM_FAMILLE_TIERS")).toString(),
                     families.value(row, QStringLiteral("CLE_FAMILLE_TIERS")));
    const int again = chosen.isNull() ? 0 : box->findData(chosen);
    box->setCurrentIndex(again < 0 ? 0 : again);
}

void TMenu_principale::cxButton9MouseEnter() {
    guarded(this, [this] {
        const CashTotals totals = readCashTotals(dm_);
        const Localizer& l = currentLocalizer();
        ui_->suppliersTotal->setText(l.amount(totals.suppliers));
        ui_->clientsTotal->setText(l.amount(totals.clients));
        ui_->differenceTotal->setText(l.amount(totals.difference()));
    });
}

void TMenu_principale::cxButton9MouseLeave() {
    const QString zero = currentLocalizer().amount(0.0);
    ui_->suppliersTotal->setText(zero);
    ui_->clientsTotal->setText(zero);
    ui_->differenceTotal->setText(zero);
}

void TMenu_principale::cxCheckBox1Click() {
    for (int c : {kObservation, kMode, kPiece})
        ui_->creditGrid->setColumnShown(c, ui_->creditDetail->isChecked());
}

void TMenu_principale::cxCheckBox2Click() {
    for (int c : {kObservation, kMode, kPiece})
        ui_->paymentGrid->setColumnShown(c, ui_->paymentDetail->isChecked());
}

void TMenu_principale::NUClick() {
    guarded(this, [this] { deletions::deleteSelectedEntry(*this, entry_kind::kCredit); });
}

void TMenu_principale::MenuItem3Click() {
    guarded(this, [this] { deletions::deleteSelectedEntry(*this, entry_kind::kPayment); });
}

void TMenu_principale::SupprimerUnClient1Click() {
    guarded(this, [this] { deletions::deleteSelectedTiers(*this); });
}

void TMenu_principale::open(const QString& windowName, bool needsTiers) {
    // The tiers the list shows selected, none when it was deleted elsewhere (not a neighbour).
    if (needsTiers && selected_.number == 0) {
        Dialogs::current().information(this, kChooseTiers);
        return;
    }
    const auto it = openers_.constFind(windowName);
    if (it == openers_.constEnd()) {
        notAvailableYet(window_name::askedFor(windowName));
        return;
    }
    guarded(this, [&] { (*it)(*this); });
}

void TMenu_principale::notAvailableYet(const QString& caption) {
    // Names what the user asked for, as the window shows it, in the interface language.
    const QString asked = QStringLiteral("« %1 »").arg(translator_->text(caption));
    Dialogs::current().information(
        this, translator_->text(QStringLiteral("%1 : pas encore disponible dans cette version.")).arg(asked));
}

bool TMenu_principale::eventFilter(QObject* watched, QEvent* event) {
    Ui& u = *ui_;
    switch (event->type()) {
    case QEvent::KeyPress:
        // The window sees F1, F4 and F5 before the focused control, which then receives them too.
        firstDelivery_->onFirst(watched, event, [&] {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_F1:
                open(window_name::kNewTiers, false);
                break;
            case Qt::Key_F4:
                open(window_name::kNewCredit, true);
                break;
            case Qt::Key_F5:
                open(window_name::kNewPayment, true);
                break;
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                if (watched == u.family)
                    u.family->setCurrentIndex(0); // the family box is emptied with the keyboard
                break;
            default:
                break;
            }
        });
        break;
    case QEvent::KeyRelease:
        firstDelivery_->released(watched);
        if (watched == u.family && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            cxLookupComboBox5KeyUp();
        break;
    case QEvent::FocusIn:
        if (watched == u.search)
            keyboard_layout::activateForMarker(writingMarker_);
        break;
    case QEvent::Enter:
        if (watched == u.cash)
            cxButton9MouseEnter();
        break;
    case QEvent::Leave:
        if (watched == u.cash)
            cxButton9MouseLeave();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMenu_principale::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TMenu_principale::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        emit activated();
    }
}

void TMenu_principale::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    openDatasets();
    focusSearchBox();
}

void TMenu_principale::tiersChanged() {
    if (tiersCache_)
        tiersCache_->expectChange();
}

const fb::Rows* TMenu_principale::everyTiers() const {
    return tiersCache_ && tiersCache_->isLoaded() ? &tiersCache_->all() : nullptr;
}
