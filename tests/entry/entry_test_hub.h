/*
 * Stands in for the ledger's main window, so that entry windows can be tested without it.
 * Selecting a tiers fills the credit and payment lists from the test database and works out the
 * balance; the windows read these through the LedgerHub interface and call back to have a list
 * read again. The public fields record what the windows asked for, so that tests can check it.
 */
#pragma once

#include "data/ledger_hub.h"
#include "ledger/account_view.h"
#include "platform/dataset.h"
#include "platform/localizer.h"
#include "tests/support/test_database.h"

#include <QWidget>
#include <memory>

// A small main window for the entry windows: the selected tiers, its two entry lists read from the
// database, and the balance computed from them as the ledger screen does.
class EntryTestHub : public LedgerHub {
public:
    // Opens the main datasets but selects nothing: both entry lists stay unread until select is
    // called.
    explicit EntryTestHub(TestDatabase& db, Language language = Language::French)
        : db_(db), language_(language), credits_(account_view::makeEntryList(db.dm(), "CREDIT")),
          payments_(account_view::makeEntryList(db.dm(), "VERSEMENT")) {
        db.dm().openMainDatasets();
    }

    void select(int tiers, const QString& name, const QString& type = QStringLiteral("CLIENT")) {
        selected_ = SelectedTiers{tiers, name, type};
        account_view::readEntries(*credits_, tiers);
        account_view::readEntries(*payments_, tiers);
        recompute();
    }
    // Drops the selection only; the lists and the balance keep their last contents until a reread.
    void selectNone() { selected_.reset(); }
    void setLanguage(Language language) { language_ = language; }

    DataModule1& dataModule() override { return db_.dm(); }
    QWidget* hubWindow() override { return &window_; }
    QString currentUser() const override { return user; }
    const Localizer& currentLocalizer() const override { return localizers_.of(language_); }
    const Localizer& frenchLocalizer() const override { return localizers_.Fr; }
    std::optional<SelectedTiers> selectedTiers() const override { return selected_; }
    Dataset& creditList() override { return *credits_; }
    Dataset& paymentList() override { return *payments_; }
    void focusTiersList() override { ++tiersListFocused; }
    void focusSearchBox() override {}
    // Records the request without changing the selection, and succeeds only if that tiers is
    // already the selected one.
    bool makeTiersCurrent(int number) override {
        madeCurrent.push_back(number);
        return selected_ && selected_->number == number;
    }
    // Any kind other than CREDIT rereads the payments. With nothing selected the list is read for
    // tiers 0. The balance is worked out again after the read, as it depends on both lists.
    void rereadEntries(const QString& kind, std::optional<int> currentKey) override {
        Dataset& list = kind == QLatin1String("CREDIT") ? *credits_ : *payments_;
        account_view::readEntries(list, selected_ ? selected_->number : 0, account_view::Current::Last,
                                  currentKey);
        recompute();
        ++rereads;
    }
    void rereadTiers(std::optional<int>) override {}
    const fb::Rows* everyTiers() const override { return nullptr; }

    double balance = 0.0;
    QString user = QStringLiteral("ADMIN");
    int tiersListFocused = 0;
    int rereads = 0;
    std::vector<int> madeCurrent;

private:
    void recompute() { balance = account_view::balance(*credits_, *payments_); }

    // Not owned: the test's database must outlive the hub.
    TestDatabase& db_;
    Language language_;
    LocalizerPair localizers_;
    QWidget window_;
    std::optional<SelectedTiers> selected_;
    std::unique_ptr<Dataset> credits_;
    std::unique_ptr<Dataset> payments_;
};
