#pragma once

#include <QString>
#include <functional>

class DataModule1;

// The fixed texts of the action log, stored exactly as they stand (the deletions end with a space).
namespace action_text {
inline const QString kNewTiers = QStringLiteral("Ajouter Nouveau Client");
inline const QString kModifyTiers = QStringLiteral("Modifier un Client");
inline const QString kNewCredit = QStringLiteral("Nouveau Crédit");
inline const QString kNewPayment = QStringLiteral("Nouveau versement");
inline const QString kModifyCredit = QStringLiteral("Modifier Crédit");
inline const QString kModifyPayment = QStringLiteral("Modifier versement");
inline const QString kDeleteCredit = QStringLiteral("Supprimer Crédit ");
inline const QString kDeletePayment = QStringLiteral("Supprimer Versement ");
inline const QString kDeleteTiers = QStringLiteral("Supprimer le Client ");
} // namespace action_text

// Entry kinds, as written in CREDIT.TYPE_VERSEMENT and ACTION_UTILISATEUR.TYPE_ACTION.
namespace entry_kind {
inline const QString kCredit = QStringLiteral("CREDIT");
inline const QString kPayment = QStringLiteral("VERSEMENT");
} // namespace entry_kind

struct LogRow {
    QString action;
    QString tiersName;
    QString entryKind; // "CREDIT", "VERSEMENT", or empty for none (written as null)
};

// Writes one row of the action log with the machine's date and time and re-reads ACTION_UTILISATEUR_SEL.
void writeLogRow(DataModule1& dm, const QString& currentUser, const LogRow& row);

// The way every operation writes: its change and its log row in one transaction. When either
// fails, nothing of the two stays and the error reaches the caller. `change` runs the writes only;
// re-read lists after this returns, so no window shows a change that was rolled back.
void changeWithLog(DataModule1& dm, const QString& currentUser, const LogRow& row,
                   const std::function<void()>& change);
// The same, `change` naming in the log row the tiers as the database holds it at the change (read in
// the same transaction), not as this workstation last read it.
void changeWithLog(DataModule1& dm, const QString& currentUser, LogRow row,
                   const std::function<void(LogRow&)>& change);
