/*
 * Supplies the constant descriptions that let one set of windows and saves serve both credits and
 * payments. Each is built on the first call and lives until the program ends, so callers may keep
 * the returned reference. An entry description points to the library description of the same kind,
 * which leads from an entry to its observation table and procedures.
 */
#include "entry/entry_kind.h"

#include "data/action_log.h"

const LibraryKind& LibraryKind::credit() {
    // Values are matched to the members by position, so a member added to the struct must be added
    // here at the same place. labelWidth and textWidth are left out and keep their defaults, 100
    // and 200.
    static const LibraryKind k{entry_kind::kCredit,
                               QStringLiteral("BIB_OBSERVATION_CREDIT"),
                               QStringLiteral("CLE_OBSERVATION_CREDIT"),
                               QStringLiteral("OBSERVATION1_CREDIT"),
                               QStringLiteral("OBSERVATION2_CREDIT"),
                               QStringLiteral("BIB_OBSERVATION_CREDIT_INS"),
                               QStringLiteral("BIB_OBSERVATION_CREDIT_UPD"),
                               QStringLiteral("Observation de Crédit"),
                               QColor(Qt::blue),
                               true,
                               true};
    return k;
}

const LibraryKind& LibraryKind::payment() {
    static const LibraryKind k{entry_kind::kPayment,
                               QStringLiteral("BIB_OBSERVATION_VERSEMENT"),
                               QStringLiteral("CLE_OBSERVATION_VERSEMENT"),
                               QStringLiteral("OBSERVATION1_VERSEMENT"),
                               QStringLiteral("OBSERVATION2_VERSEMENT"),
                               QStringLiteral("BIB_OBSERVATION_VERSEMENT_INS"),
                               QStringLiteral("BIB_OBSERVATION_VERSEMENT_UPD"),
                               QStringLiteral("Observation de Versement"),
                               QColor(Qt::red),
                               false,
                               false};
    return k;
}

const LibraryKind& LibraryKind::of(const QString& kind) {
    // Text other than the payment kind, an empty string included, gives the credit library.
    return kind == entry_kind::kPayment ? payment() : credit();
}

const EntryKind& EntryKind::credit() {
    using S = EntrySlot;
    // A new credit of 250 is stored as SOMME_CREDIT 250 and SOMME_VSERMENT 0; a later correction
    // writes the first of these columns through amountField.
    static const EntryKind k{
        entry_kind::kCredit,
        QStringLiteral("SOMME_CREDIT"),
        QStringLiteral("SOMME_VSERMENT"),
        QStringLiteral("Nouveau Crédit"),
        QStringLiteral("Modifier Crédit"),
        QColor(Qt::red),
        action_text::kNewCredit,
        action_text::kModifyCredit,
        QStringLiteral("TNouveau_credit"),
        QStringLiteral("TNouveau_credit_modifier"),
        false,
        {S::Save, S::Amount, S::Date, S::Cancel, S::Observation, S::PieceNumber, S::PaymentMode, S::Remark},
        &LibraryKind::credit()};
    return k;
}

const EntryKind& EntryKind::payment() {
    using S = EntrySlot;
    // The amount columns stand the other way round from a credit's. The true flag adds the Enter
    // move from the observation box to the save button.
    static const EntryKind k{
        entry_kind::kPayment,
        QStringLiteral("SOMME_VSERMENT"),
        QStringLiteral("SOMME_CREDIT"),
        QStringLiteral("Nouveau Versement"),
        QStringLiteral("Modifier Versement"),
        QColor(Qt::blue),
        action_text::kNewPayment,
        action_text::kModifyPayment,
        QStringLiteral("TNouveau_versemment"),
        QStringLiteral("TNouveau_versemment_modifier"),
        true,
        {S::Amount, S::Save, S::Date, S::Cancel, S::Observation, S::Remark, S::PieceNumber, S::PaymentMode},
        &LibraryKind::payment()};
    return k;
}

const EntryKind& EntryKind::of(const QString& kind) {
    // Falls back to credit in the same way as LibraryKind::of, so both lookups agree on an unknown
    // kind.
    return kind == entry_kind::kPayment ? payment() : credit();
}
