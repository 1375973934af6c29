#include "entry/entry_operations.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/row_checks.h"
#include "platform/dataset.h"
#include "data/finite_amount.h"
#include "platform/character_limit.h"

namespace {
QString limited(const QString& text, int width) {
    return firstCharacters(text, width);
}
} // namespace

QVariantList newEntryParameters(const EntryKind& kind, const SelectedTiers& tiers, const QString& user,
                                const EntryValues& values, const QTime& time) {
    const bool credit = kind.kind == entry_kind::kCredit;
    const QVariant chosenKey = values.observationKey.value_or(0);
    return {
        QVariant(),                                             // NUM_CREDIT_AUTO: numbered by the database
        tiers.number,                                           // NUM_CLIENT_AUTO
        credit ? values.amount : 0.0,                           // SOMME_CREDIT
        values.date,                                            // DATE_CREDIT
        limited(values.observation, entry_width::kObservation), // OBSERVATION_CREDIT
        QVariant(),                                             // CODE_USER_AUTO
        user,                                                   // NOM_USER
        time,                                                   // TIME_CREDIT
        credit ? 0.0 : values.amount,                           // SOMME_VSERMENT
        kind.kind,                                              // TYPE_VERSEMENT
        tiers.type,                                             // TYPE_TIERS
        QVariant(),                                             // VALIDER_TIERS
        credit ? chosenKey : QVariant(),                        // CLE_OBSERVATION_CREDIT
        credit ? QVariant() : chosenKey,                        // CLE_OBSERVATION_VERSEMENT
        limited(values.paymentMode, entry_width::kPaymentMode), // TYPE_PIECE
        limited(values.pieceNumber, entry_width::kPieceNumber), // NUM_PIECE
        limited(values.remark, entry_width::kRemark),           // REMARQUE
    };
}

int saveNewEntry(DataModule1& dm, const QString& user, const SelectedTiers& tiers, const EntryKind& kind,
                 const EntryValues& values) {
    requireFiniteAmount(values.amount);
    const QTime now = QTime::currentTime();
    int number = 0;
    changeLogged(dm, user, [&] {
        // The tiers as it stands now: its type for the entry. The foreign key refuses the entry if it is
        // deleted before this commits.
        const row_checks::TiersNow stored = row_checks::tiersNow(dm.connection(), tiers.number);
        SelectedTiers current = tiers;
        current.type = stored.type;
        dm.callProcedure(QStringLiteral("CREDIT_INS"), newEntryParameters(kind, current, user, values, now));
        // The procedure returns nothing; the key trigger leaves the number it gave in this
        // transaction's context (another workstation's entries cannot be mistaken for it).
        const fb::Rows rows = dm.connection().query(QStringLiteral(
            "SELECT CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LAST_NUM_CREDIT_AUTO') AS INTEGER) "
            "FROM RDB$DATABASE"));
        if (!rows.values.empty())
            number = rows.values.front()[0].toInt();
    });
    return number;
}

namespace {
// The columns a modification writes, in the order of RecordedEntry.
QString recordedColumns(const EntryKind& kind) {
    return QStringLiteral("NUM_CLIENT_AUTO, DATE_CREDIT, TIME_CREDIT, TYPE_PIECE, %1, NUM_PIECE, REMARQUE, "
                          "OBSERVATION_CREDIT")
        .arg(kind.amountField);
}

RecordedEntry recordedFrom(const QVector<QVariant>& v) {
    return {v.value(0).toInt(),    v.value(1).toDate(),   v.value(2).toTime(),   v.value(3).toString(),
            v.value(4).toDouble(), v.value(5).toString(), v.value(6).toString(), v.value(7).toString()};
}
} // namespace

RecordedEntry recordedEntry(const Dataset& list, const EntryKind& kind) {
    QVector<QVariant> v;
    for (const QString& column : recordedColumns(kind).split(QStringLiteral(", ")))
        v << list.field(column);
    return recordedFrom(v);
}

void modifyEntry(DataModule1& dm, const QString& user, const EntryKind& kind,
                 int entryNumber, int clientNumber, const EntryValues& values,
                 const std::optional<RecordedEntry>& asRead) {
    requireFiniteAmount(values.amount);
    // The amount column is chosen from the two fixed names of the kind, never from input.
    const QString sql =
        QStringLiteral("UPDATE CREDIT SET NUM_CLIENT_AUTO = ?, DATE_CREDIT = ?, TIME_CREDIT = ?, "
                       "TYPE_PIECE = ?, %1 = ?, NUM_PIECE = ?, REMARQUE = ?, "
                       "OBSERVATION_CREDIT = ? WHERE NUM_CREDIT_AUTO = ?")
            .arg(kind.amountField);
    changeLogged(dm, user, [&] {
        // Held until the commit: no other workstation changes it between this look and the update.
        const RecordedEntry now =
            recordedFrom(row_checks::lockEntry(dm.connection(), entryNumber, recordedColumns(kind)));
        if (asRead && !(now == *asRead))
            row_checks::nothingChanged(row_checks::kEntryChangedElsewhere);
        row_checks::tiersNow(dm.connection(), clientNumber);
        dm.connection().execute(sql, {clientNumber, values.date, QTime::currentTime(),
                                      limited(values.paymentMode, entry_width::kPaymentMode), values.amount,
                                      limited(values.pieceNumber, entry_width::kPieceNumber),
                                      limited(values.remark, entry_width::kRemark),
                                      limited(values.observation, entry_width::kObservation), entryNumber});
    });
}

void addLibraryEntry(DataModule1& dm, const LibraryKind& library, const QString& label, const QString& text) {
    dm.callProcedure(library.insertProcedure,
                     {QVariant(), limited(label, library.labelWidth), limited(text, library.textWidth)});
}

void updateLibraryEntry(DataModule1& dm, const LibraryKind& library, int key, const QString& label,
                        const QString& text) {
    dm.callProcedure(library.updateProcedure,
                     {key, limited(label, library.labelWidth), limited(text, library.textWidth)});
}

void deleteLibraryEntry(DataModule1& dm, const LibraryKind& library, int key) {
    // Table and key names come from the two fixed library descriptions.
    dm.connection().execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(library.table, library.keyField), {key});
}
