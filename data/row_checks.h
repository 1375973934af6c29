#pragma once

#include "platform/firebird/fb_connection.h"
#include "platform/firebird/fb_error.h"

#include <QString>
#include <QVariant>
#include <optional>

// What a change reads of the rows it changes, inside its own transaction, so that a change made on
// another workstation since this one read its lists is never overwritten or logged as done here.
namespace row_checks {

// The sentences the user reads, in French.
inline const QString kTiersDeletedElsewhere =
    QStringLiteral("Ce client a été supprimé sur un autre poste : rien n'a été enregistré.");
inline const QString kEntryDeletedElsewhere =
    QStringLiteral("Cette opération a été supprimée sur un autre poste : rien n'a été enregistré.");
inline const QString kEntryChangedElsewhere =
    QStringLiteral("Cette opération a été modifiée sur un autre poste depuis que vous l'avez ouverte : "
                   "votre modification n'a pas été enregistrée. Vérifiez-la puis recommencez.");
inline const QString kEntryBusy =
    QStringLiteral("Un autre poste est en train de modifier cette opération. Réessayez dans un instant.");
inline const QString kTiersBusy =
    QStringLiteral("Un autre poste est en train de modifier ce client. Réessayez dans un instant.");
inline const QString kTiersHasEntries =
    QStringLiteral("Supprimer toutes les Credit et les versement du Client avant de le supprimer ");

// A change that found nothing to change: rolled back, never logged.
[[noreturn]] void nothingChanged(const QString& sentence);

// True for the refusals that mean the lists on screen are behind the database: the row was deleted
// or changed elsewhere, or the tiers received entries elsewhere. The window then reads them again.
bool changedElsewhere(const fb::Error& error);
// Runs a change; a refusal of that kind is given back rather than thrown (any other failure throws).
template <class F> std::optional<fb::Error> refusedAsChangedElsewhere(F&& change) {
    try {
        change();
        return std::nullopt;
    } catch (const fb::Error& e) {
        if (!changedElsewhere(e))
            throw;
        return e;
    }
}

// Whether the tiers still exists in the database.
bool tiersExists(fb::Connection& connection, int tiers);

// The tiers's name and type as the database holds them now; nothing changed when it no longer exists.
struct TiersNow {
    QString name;
    QString type;
};
TiersNow tiersNow(fb::Connection& connection, int tiers);

// Locks the tiers's row until the transaction ends and gives its name: no other workstation changes
// or deletes it meanwhile. Nothing changed when it no longer exists; kTiersBusy while another holds it.
QString lockTiers(fb::Connection& connection, int tiers);

// Locks the entry's row until the transaction ends and gives the columns asked for (names of CREDIT,
// never typed text). Nothing changed when it no longer exists; kEntryBusy while another holds it.
QVector<QVariant> lockEntry(fb::Connection& connection, int entry, const QString& columns);

// The sentences of the ledger's own refusals (the foreign key of entries to their tiers); installed
// once for the whole program.
void installWording();

} // namespace row_checks
