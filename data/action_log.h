#pragma once

#include <QString>
#include <functional>

class DataModule1;
namespace fb {
class Connection;
}

// The fixed texts of the action log, stored exactly as they stand (the deletions end with a space). The
// database's triggers write them (db/schema.sql: CREDIT_LOG_AIUD, TIERS_LOG_AIUD, UTILISATEUR_LOG_AIUD,
// ENTETE_ENTREPRISE_LOG_AIUD) at every change, whoever makes it.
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
inline const QString kNewUser = QStringLiteral("Ajouter Utilisateur");
inline const QString kRenameUser = QStringLiteral("Renommer Utilisateur");
inline const QString kNewPassword = QStringLiteral("Changer Mot de Passe");
inline const QString kDeleteUser = QStringLiteral("Supprimer Utilisateur");
inline const QString kNewHeader = QStringLiteral("Nouvelle Entête");
inline const QString kModifyHeader = QStringLiteral("Modifier Entête");
inline const QString kDeleteHeader = QStringLiteral("Supprimer Entête");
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

// Writes one row of the action log as given, dated with the machine's date and time: for demonstration
// books and tests, made as the database's administrator. The role of the workstations cannot write the
// log (the database's triggers write the rows of the changes).
void writeLogRow(DataModule1& dm, const QString& currentUser, const LogRow& row);

// The way every operation writes: its changes in one transaction, in the name of `currentUser`, the
// database's triggers writing their log rows. When a change fails, nothing of it stays and the error
// reaches the caller. Re-read lists after this returns, so no window shows a change that was rolled back.
void changeLogged(DataModule1& dm, const QString& currentUser, const std::function<void()>& change);

// In the transaction under way on `connection`, the database's administrator (SYSDBA) loads rows
// without their log rows: a new database's first user, generated books, test books. Refused silently
// to anyone else: their changes are logged all the same.
void loadingWithoutLog(fb::Connection& connection);
