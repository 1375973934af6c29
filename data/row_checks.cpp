/*
 * Reads or locks the rows a change is about to touch and turns a vanished or busy row into an
 * fb::Error carrying a French sentence. The locking functions belong inside the caller's
 * transaction, before its writes, because the lock lasts only as long as that transaction.
 * changedElsewhere then sorts the errors that call for reading the lists again from the others.
 */
#include "data/row_checks.h"

#include "platform/error_wording.h"

namespace row_checks {

namespace {

constexpr auto kEntriesOfTiers = "FK_CREDIT_TIERS";

// Runs a locking read: another workstation holding the row is said with the sentence given.
template <class F> auto locking(const QString& busy, F&& read) {
    try {
        return read();
    } catch (const fb::Error& e) {
        if (e.kind() != fb::Error::Kind::LockConflict)
            throw;
        // The kind stays LockConflict, so changedElsewhere answers false for a busy row: the user
        // tries again and the lists are not read anew.
        throw fb::Error(e.text(), fb::Error::Kind::LockConflict, {}, busy);
    }
}

} // namespace

void nothingChanged(const QString& sentence) {
    throw fb::Error(sentence, fb::Error::Kind::NothingChanged, {}, sentence);
}

bool changedElsewhere(const fb::Error& error) {
    switch (error.kind()) {
    case fb::Error::Kind::NothingChanged:
        return true;
    // Covers both directions: an entry saved for a deleted tiers, and a tiers deleted while it has
    // entries. Other foreign keys do not count.
    case fb::Error::Kind::ForeignKey:
        return error.name() == QLatin1String(kEntriesOfTiers);
    case fb::Error::Kind::UserException:
        return error.name() == QLatin1String("TIERS_HAS_ENTRIES");
    default:
        return false;
    }
}

bool tiersExists(fb::Connection& connection, int tiers) {
    return !connection.query(QStringLiteral("SELECT 1 FROM TIERS WHERE NUM_CLIENT_AUTO = ?"), {tiers})
                .values.empty();
}

// Takes no lock, so the tiers may still change after this read; lockTiers prevents that.
TiersNow tiersNow(fb::Connection& connection, int tiers) {
    const fb::Rows rows = connection.query(
        QStringLiteral("SELECT NOM_PRENOM, TYPE_TIERS FROM TIERS WHERE NUM_CLIENT_AUTO = ?"), {tiers});
    if (rows.values.empty())
        nothingChanged(kTiersDeletedElsewhere);
    return {rows.values.front()[0].toString(), rows.values.front()[1].toString()};
}

QString lockTiers(fb::Connection& connection, int tiers) {
    const fb::Rows rows = locking(kTiersBusy, [&] {
        return connection.query(
            QStringLiteral("SELECT NOM_PRENOM FROM TIERS WHERE NUM_CLIENT_AUTO = ? WITH LOCK"), {tiers});
    });
    if (rows.values.empty())
        nothingChanged(kTiersDeletedElsewhere);
    return rows.values.front()[0].toString();
}

// The values come back in the order of `columns`, which is put into the statement as SQL text;
// only the key is a parameter.
QVector<QVariant> lockEntry(fb::Connection& connection, int entry, const QString& columns) {
    const fb::Rows rows = locking(kEntryBusy, [&] {
        return connection.query(
            QStringLiteral("SELECT %1 FROM CREDIT WHERE NUM_CREDIT_AUTO = ? WITH LOCK").arg(columns),
            {entry});
    });
    if (rows.values.empty())
        nothingChanged(kEntryDeletedElsewhere);
    return rows.values.front();
}

void installWording() {
    // The static initialiser runs once, so repeated calls do not add the rule twice.
    static const bool installed = [] {
        error_wording::addRule([](const fb::Error& e) -> std::optional<QString> {
            // One constraint serves two sentences: a missing target means the entry's tiers is
            // gone, otherwise the tiers being deleted still has entries.
            if (e.kind() == fb::Error::Kind::ForeignKey && e.name() == QLatin1String(kEntriesOfTiers))
                return e.missingTarget() ? kTiersDeletedElsewhere : kTiersHasEntries;
            if (e.kind() == fb::Error::Kind::UserException && e.name() == QLatin1String("TIERS_HAS_ENTRIES"))
                return kTiersHasEntries;
            return std::nullopt;
        });
        return true;
    }();
    (void)installed;
}

} // namespace row_checks
