#include "ledger/deletions.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "data/row_checks.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/error_wording.h"

namespace deletions {

void deleteEntry(DataModule1& dm, const QString& currentUser, int numCreditAuto) {
    changeLogged(dm, currentUser, [&] {
        // Held until the commit, so the deletion below is the one logged; gone already: nothing logged.
        row_checks::lockEntry(dm.connection(), numCreditAuto, QStringLiteral("NUM_CLIENT_AUTO"));
        dm.callProcedure(QStringLiteral("CREDIT_DEL"), {numCreditAuto});
    });
    dm.CREDIT_SEL().refresh();
}

void deleteTiers(DataModule1& dm, const QString& currentUser, int numClientAuto) {
    changeLogged(dm, currentUser, [&] {
        row_checks::lockTiers(dm.connection(), numClientAuto);
        dm.callProcedure(QStringLiteral("TIERS_DEL"), {numClientAuto});
    });
}

namespace {
// Runs a deletion; when the lists on screen were behind the database, says why and gives false.
bool deletedOrSaid(LedgerHub& hub, const std::function<void()>& deletion) {
    const std::optional<fb::Error> refused = row_checks::refusedAsChangedElsewhere(deletion);
    if (refused)
        Dialogs::current().warning(hub.hubWindow(), error_wording::shown(*refused));
    return !refused;
}
} // namespace

Outcome deleteSelectedEntry(LedgerHub& hub, const QString& kind) {
    const bool credit = kind == entry_kind::kCredit;
    Dataset& list = credit ? hub.creditList() : hub.paymentList();
    // The entry as the user chose it: the prompts below let the lists follow other workstations meanwhile.
    const QVariant key = list.field(QStringLiteral("NUM_CREDIT_AUTO"));
    if (list.isEmpty() || key.isNull())
        return Outcome::NothingSelected;
    Dialogs& dialogs = Dialogs::current();
    const QString typed =
        dialogs.password(hub.hubWindow(), credit ? kCreditPromptTitle : kPaymentPromptTitle, kPasswordPrompt);
    if (!hub.dataModule().settings().isDeletionPassword(typed))
        return Outcome::WrongPassword;
    if (!dialogs.question(hub.hubWindow(), credit ? kConfirmCredit : kConfirmPayment))
        return Outcome::Declined;
    const bool deleted =
        deletedOrSaid(hub, [&] { deleteEntry(hub.dataModule(), hub.currentUser(), key.toInt()); });
    hub.rereadEntries(kind);
    return deleted ? Outcome::Deleted : Outcome::ChangedElsewhere;
}

Outcome deleteSelectedTiers(LedgerHub& hub) {
    const auto tiers = hub.selectedTiers();
    Dialogs& dialogs = Dialogs::current();
    if (!tiers) {
        // No tiers listed: nothing to delete and nothing to log.
        dialogs.information(hub.hubWindow(), kChooseTiers);
        return Outcome::NothingSelected;
    }
    if (!hub.paymentList().isEmpty() || !hub.creditList().isEmpty()) {
        dialogs.information(hub.hubWindow(), kTiersHasEntries);
        return Outcome::Refused;
    }
    if (!dialogs.question(hub.hubWindow(), kConfirmTiers, Dialogs::Title::NoneOnTop))
        return Outcome::Declined;
    const SelectedTiers deleted = *tiers;
    const bool done = deletedOrSaid(
        hub, [&] { deleteTiers(hub.dataModule(), hub.currentUser(), deleted.number); });
    hub.tiersChanged();
    // Re-run with the filter in force: its first row, or none, becomes the selected tiers. A tiers
    // that received entries elsewhere stays selected, its lists read again.
    if (done) {
        hub.dataModule().TIERS_SEL().refresh();
        return Outcome::Deleted;
    }
    hub.rereadTiers(deleted.number);
    hub.rereadEntries(entry_kind::kCredit);
    hub.rereadEntries(entry_kind::kPayment);
    return Outcome::ChangedElsewhere;
}

} // namespace deletions
