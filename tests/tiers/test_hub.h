/*
 * Lets a tiers window run without the main window: it answers the LedgerHub calls from a real data
 * module and keeps counts or lists of what the window reports. Tests set the public fields to
 * choose the user and language, and read the others to see which notices arrived.
 */
#pragma once

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "platform/localizer.h"

#include <QWidget>
#include <utility>
#include <vector>

// A main window reduced to what the tiers windows ask of it, over a real data module.
class TestHub : public LedgerHub {
public:
    // Keeps a reference, so the data module must outlive the hub; the datasets are opened here
    // because the calls below read them at once.
    explicit TestHub(DataModule1& dm, Language language = Language::French) : dm_(dm), language(language) {
        dm_.openMainDatasets();
    }

    DataModule1& dataModule() override { return dm_; }
    QWidget* hubWindow() override { return &window; }
    QString currentUser() const override { return user; }
    const Localizer& currentLocalizer() const override { return localizers.of(language); }
    const Localizer& frenchLocalizer() const override { return localizers.Fr; }
    // A negative current row means that no row is current, as in an empty list, and gives nullopt
    // instead of reading fields.
    std::optional<SelectedTiers> selectedTiers() const override {
        Dataset& list = dm_.TIERS_SEL();
        if (list.currentRow() < 0)
            return std::nullopt;
        return SelectedTiers{list.field("NUM_CLIENT_AUTO").toInt(), list.field("NOM_PRENOM").toString(),
                             list.field("TYPE_TIERS").toString()};
    }
    Dataset& creditList() override { return dm_.CREDIT_SEL(); }
    // Payments and credits share one dataset here.
    Dataset& paymentList() override { return dm_.CREDIT_SEL(); }
    void focusTiersList() override {}
    void focusSearchBox() override { ++searchBoxFocused; }
    bool makeTiersCurrent(int number) override { return dm_.TIERS_SEL().locate("NUM_CLIENT_AUTO", number); }
    void rereadEntries(const QString&, std::optional<int>) override {}
    // The refresh comes first so that a tiers just saved can be found. Without a number, or with
    // one the list lacks, the last row becomes current.
    void rereadTiers(std::optional<int> number) override {
        dm_.TIERS_SEL().refresh();
        if (!number || !makeTiersCurrent(*number))
            dm_.TIERS_SEL().last();
    }
    const fb::Rows* everyTiers() const override { return nullptr; }
    void tiersChanged() override { ++tiersChanges; }
    void clientReminded(int number, const QDate& date) override { reminded.push_back({number, date}); }

    DataModule1& dm_;
    Language language;
    LocalizerPair localizers;
    QString user = QStringLiteral("ADMIN");
    QWidget window;
    int searchBoxFocused = 0;
    int tiersChanges = 0; // saves this workstation said it made
    std::vector<std::pair<int, QDate>> reminded; // reminders this workstation said it noted
};
