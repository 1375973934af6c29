// The main window follows what other workstations change: the selected tiers's entries through the
// event of that tiers (ENTRIES_OF_<number>, posted by the triggers of CREDIT), the tiers list through
// the tiers names held in memory (TIERS_CHANGED). Nothing is ever shown for another tiers than the
// one selected, nor computed from lists that failed to read.
#include "ledger/TMenu_principale.h"

#include "data/data_module.h"
#include "data/tiers_cache.h"
#include "ledger/entries_reader.h"
#include "ledger/main_window_ui.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
QString entriesEventOf(int tiers) {
    return QStringLiteral("ENTRIES_OF_%1").arg(tiers);
}

std::optional<int> currentKeyOf(const Dataset& list) {
    const QVariant key = list.field(QStringLiteral("NUM_CREDIT_AUTO"));
    return key.isNull() ? std::nullopt : std::optional<int>(key.toInt());
}
} // namespace

void TMenu_principale::listenToSelectedEntries() {
    if (listenedTiers_ == selected_.number && entriesListener_)
        return;
    entriesListener_.reset(); // cancels the event of the tiers selected before
    listenedTiers_ = selected_.number;
    if (selected_.number == 0)
        return;
    entriesListener_ = std::make_unique<QObject>();
    // The first call comes at once with the event's count so far: nothing changed yet.
    dm_.connection().listen({entriesEventOf(selected_.number)}, entriesListener_.get(),
                            [this, first = true]() mutable {
                                if (first) {
                                    first = false;
                                    return;
                                }
                                followEntriesChangedElsewhere();
                            });
}

void TMenu_principale::followEntriesChangedElsewhere() {
    if (selected_.number == 0)
        return;
    const bool read = guarded(this, [this] {
        if (entriesReader_)
            entriesReader_->cancel(); // both lists are read again here
        keptTotals_.reset();
        for (Dataset* list : {ui_->credits.get(), ui_->payments.get()}) {
            // Read again as a selection reads it (its first rows now, the rest while idle) unless the
            // user moved to another entry, which stays current: that needs the whole list.
            if (list->currentRow() <= 0)
                account_view::showEntries(*list, selected_.number);
            else
                account_view::readEntries(*list, selected_.number, account_view::Current::First,
                                          currentKeyOf(*list));
        }
        if (ui_->credits->isLoading() || ui_->payments->isLoading())
            keptTotals_ = account_view::readKeptTotals(dm_.connection(), selected_.number);
        showListTotals();
        recomputeBalance();
    });
    if (!read)
        showNothingForTheSelection();
}

void TMenu_principale::followTiersChangedElsewhere() {
    Dataset& tiers = dm_.TIERS_SEL();
    if (!tiers.isOpen() || !tiersCache_ || !tiersCache_->isLoaded())
        return;
    // The list shown as the filter in force gives it now, the same tiers selected when still listed.
    const QVariant family = ui_->family->currentData();
    const tiers_search::Statement statement = !ui_->search->text().isEmpty() || family.isNull()
                                                  ? tiers_search::byName(ui_->search->text())
                                                  : tiers_search::byFamily(family.toInt());
    const SelectedTiers kept = selected_;
    holdSelection_ = true;
    bool listed = false;
    const bool shown = guarded(this, [&] {
        tiers_search::apply(tiers, statement, tiersCache_.get());
        // The selection changes by the user's hand only: none stays none, and a tiers gone from the
        // list leaves none selected (a neighbour would take the keys meant for the tiers shown).
        listed = kept.number != 0 && tiers.locate(QStringLiteral("NUM_CLIENT_AUTO"), kept.number);
        if (!listed)
            tiers.setCurrentRow(-1);
    });
    holdSelection_ = false;
    if (!shown)
        return;
    if (!listed) {
        if (kept.number != 0)
            dropSelection(kept, !tiersCache_->holds(kept.number));
        return;
    }
    // Still selected: its name, telephone, type and family as they are now.
    selected_.name = tiers.field(QStringLiteral("NOM_PRENOM")).toString();
    selected_.type = tiers.field(QStringLiteral("TYPE_TIERS")).toString();
    showParticulars();
    ui_->familyLine->setText(tiers.field(QStringLiteral("NOM_FAMILLE_TIERS")).toString());
}

void TMenu_principale::dropSelection(const SelectedTiers& dropped, bool deleted) {
    holdSelection_ = true;
    dm_.TIERS_SEL().setCurrentRow(-1);
    holdSelection_ = false;
    cxGridDBTableView2FocusedRecordChanged(); // the account view of no tiers: empty
    if (!deleted)
        return; // renamed out of the search: the list says it
    deletedTiersName_ = dropped.name.isEmpty() ? QString::number(dropped.number) : dropped.name;
    showSelectionNotice();
}

void TMenu_principale::showSelectionNotice() {
    // The name kept apart from the sentence's direction: a French name in an Arabic sentence, or the
    // reverse, keeps its letters in their order.
    const QString name = QChar(0x2068) + deletedTiersName_ + QChar(0x2069);
    ui_->selectionNotice->setText(deletedTiersName_.isEmpty() ? QString() : selectionNoticeText_.arg(name));
    ui_->selectionNotice->setToolTip(ui_->selectionNotice->text());
}

void TMenu_principale::showNothingForTheSelection() {
    if (entriesReader_)
        entriesReader_->cancel();
    for (Dataset* list : {ui_->credits.get(), ui_->payments.get()})
        list->close();
    keptTotals_.reset();
    showListTotals();
    balance_ = 0.0;
    ui_->balance->clear();
}

void TMenu_principale::reconnectToServer() {
    entriesListener_.reset();
    listenedTiers_ = 0;
    holdSelection_ = true;
    try {
        dm_.reconnect();
    } catch (...) {
        holdSelection_ = false;
        throw;
    }
    holdSelection_ = false;
    if (tiersCache_)
        tiersCache_->restart();
    // The filter in force, the same tiers selected when still listed; its lists read and followed again.
    rereadTiers(selected_.number ? std::optional<int>(selected_.number) : std::nullopt);
}
