#include "ledger/TMenu_principale.h"

#include "app/action_log.h"
#include "app/data_module.h"
#include "app/dataset.h"
#include "app/window_translator.h"
#include "ledger/account_view.h"
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

struct TMenu_principale::Ui {
    std::unique_ptr<Dataset> credits;
    std::unique_ptr<Dataset> payments;
    QLabel* user = nullptr;
};

TMenu_principale::TMenu_principale(DataModule1& dm, QWidget* parent)
    : QMainWindow(parent), dm_(dm), ui_(std::make_unique<Ui>()) {
    setObjectName(QStringLiteral("TMenu_principale"));
    setWindowTitle(QStringLiteral("Orlantis Crédit - Versement"));
    ui_->credits = account_view::makeEntryList(dm, entry_kind::kCredit);
    ui_->payments = account_view::makeEntryList(dm, entry_kind::kPayment);
    ui_->user = new QLabel(this);
    ui_->user->setObjectName(QStringLiteral("Label6"));
    translator_ = std::make_unique<WindowTranslator>(this, "TMenu_principale");
    translator_->add(this, "windowTitle", QStringLiteral("Orlantis Crédit - Versement"));
    translator_->apply(localizers_.AR);
}

TMenu_principale::~TMenu_principale() = default;

void TMenu_principale::setCurrentUser(const QString& user) {
    currentUser_ = user;
    ui_->user->setText(user);
}

void TMenu_principale::setInterfaceLanguage(Language language) {
    language_ = language;
    translator_->apply(localizers_.of(language));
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
    dm_.openMainDatasets();
}

void TMenu_principale::setOpener(const QString& windowName, WindowOpener opener) {
    openers_[windowName] = std::move(opener);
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
void TMenu_principale::focusTiersList() {}
void TMenu_principale::focusSearchBox() {}
bool TMenu_principale::makeTiersCurrent(int numClientAuto) {
    return dm_.TIERS_SEL().locate(QStringLiteral("NUM_CLIENT_AUTO"), numClientAuto);
}
void TMenu_principale::rereadEntries(const QString&, std::optional<int>) {}
void TMenu_principale::rereadTiers(std::optional<int>) {}
QString TMenu_principale::balanceText() const {
    return currentLocalizer().amount(balance_);
}

void TMenu_principale::cxGridDBTableView2FocusedRecordChanged() {}
void TMenu_principale::cxGridDBTableView2CellClick(int) {}
void TMenu_principale::cxTextEdit1PropertiesChange(const QString&) {}
void TMenu_principale::cxLookupComboBox5PropertiesChange(int) {}
void TMenu_principale::cxButton9MouseEnter() {}
void TMenu_principale::cxButton9MouseLeave() {}
void TMenu_principale::cxCheckBox1Click() {}
void TMenu_principale::cxCheckBox2Click() {}
void TMenu_principale::NUClick() {}
void TMenu_principale::MenuItem3Click() {}
void TMenu_principale::SupprimerUnClient1Click() {}

bool TMenu_principale::eventFilter(QObject* watched, QEvent* event) {
    return QMainWindow::eventFilter(watched, event);
}

void TMenu_principale::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TMenu_principale::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
}
void TMenu_principale::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
}
void TMenu_principale::buildUi() {}
void TMenu_principale::buildTranslator() {}
void TMenu_principale::recomputeBalance() {}
void TMenu_principale::showParticulars() {}
void TMenu_principale::open(const QString&, bool) {}
void TMenu_principale::notAvailableYet(const QString&) {}
