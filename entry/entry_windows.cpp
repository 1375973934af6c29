/*
 * Picks the concrete window class for a kind and a mode and hands it to the caller, who owns it
 * through the base class pointer.
 */
#include "entry/entry_windows.h"

#include "data/action_log.h"

std::unique_ptr<EntryWindow> createEntryWindow(LedgerHub& hub, const EntryKind& kind, EntryWindow::Mode mode,
                                               QWidget* parent) {
    const bool credit = kind.kind == entry_kind::kCredit;
    if (mode == EntryWindow::Mode::New) {
        if (credit)
            return std::make_unique<TNouveau_credit>(hub, parent);
        return std::make_unique<TNouveau_versemment>(hub, parent);
    }
    if (credit)
        return std::make_unique<TNouveau_credit_modifier>(hub, parent);
    return std::make_unique<TNouveau_versemment_modifier>(hub, parent);
}

std::unique_ptr<ObservationLibraryWindow>
ObservationLibraryWindow::create(LedgerHub& hub, const LibraryKind& kind, QWidget* parent) {
    // Tests for payment where createEntryWindow tests for credit: a kind that is neither gets the
    // credit library here but a payment window there.
    if (kind.kind == entry_kind::kPayment)
        return std::make_unique<TFObservation_versement>(hub, parent);
    return std::make_unique<TFObservation_credit>(hub, parent);
}
