/*
 * Turns a tiers record into procedure parameters and back, and saves it as a logged change.
 * Creating and modifying share saveTiers(), which differs only by the procedure and by whether a
 * key is given; the shared list is reopened once the change has gone through. tiersParameters()
 * also serves the import, so both ways of writing store a record alike.
 */
#include "tiers/tiers_operations.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/row_checks.h"
#include "data/finite_amount.h"

namespace {

// A missing date and an invalid one both become null.
QVariant orNull(const std::optional<QDate>& date) {
    return date && date->isValid() ? QVariant(*date) : QVariant();
}

// Close, open and last row: the main window shows the list as it now stands, on its last tiers.
void rereadSharedTiersList(DataModule1& dm) {
    Dataset& list = dm.TIERS_SEL();
    list.close();
    list.open();
    list.last();
}

// An empty key means a new tiers, for which there is no row to lock. If the change throws, the
// shared list is left as it was.
void saveTiers(DataModule1& dm, const QString& currentUser, const QString& procedure, std::optional<int> key,
               const TiersRecord& tiers) {
    requireFiniteAmount(tiers.creditLimit);
    // Built before the logged change begins, so only the lock and the procedure call run inside
    // it.
    const QVariantList params = tiersParameters(key, tiers);
    changeLogged(dm, currentUser, [&] {
        // A tiers deleted elsewhere is not written (nor logged) as if it had been.
        if (key)
            row_checks::lockTiers(dm.connection(), *key);
        dm.callProcedure(procedure, params);
    });
    rereadSharedTiersList(dm);
}

} // namespace

// The values are matched to the procedure by position alone: moving one puts it in another column.
// The name is put in upper case here, whatever the caller holds.
QVariantList tiersParameters(std::optional<int> key, const TiersRecord& t) {
    return {key ? QVariant(*key) : QVariant(),
            t.code,
            t.name.toUpper(),
            t.telephone,
            t.creditLimit,
            QVariant(), // SOLDE_ACTUEL
            t.observation.isEmpty() ? QVariant() : QVariant(t.observation),
            orNull(t.dueDate),
            t.dueDateInForce ? QStringLiteral("1") : QStringLiteral("0"),
            t.type,
            QVariant(), // VALIDER_TIERS
            t.telephone2,
            t.fax,
            t.family};
}

void saveNewTiers(DataModule1& dm, const QString& currentUser, const TiersRecord& tiers) {
    saveTiers(dm, currentUser, QStringLiteral("TIERS_INS"), std::nullopt, tiers);
}

void saveModifiedTiers(DataModule1& dm, const QString& currentUser, int key, const TiersRecord& tiers) {
    saveTiers(dm, currentUser, QStringLiteral("TIERS_UPD"), key, tiers);
}

TiersRecord tiersFromRow(const Dataset& list, int row) {
    TiersRecord t;
    auto text = [&](const char* column) { return list.value(row, QString::fromLatin1(column)).toString(); };
    t.code = text("NUM_CLIENT");
    t.name = text("NOM_PRENOM");
    t.telephone = text("TELEPHONE");
    t.creditLimit = list.value(row, QStringLiteral("SOLDE_MAX")).toDouble();
    // A null or unreadable date leaves dueDate empty, which tiersParameters() writes back as null.
    // Null numbers read as 0, which for the family means none.
    const QDate due = list.value(row, QStringLiteral("DATE_LIMITE_REGLEMENT")).toDate();
    if (due.isValid())
        t.dueDate = due;
    t.dueDateInForce = text("CHOIX_DATE_LIMITE") == QLatin1String("1");
    t.type = text("TYPE_TIERS");
    t.telephone2 = text("TELEPHONE2");
    t.fax = text("FAX");
    t.family = list.value(row, QStringLiteral("CLE_FAMILLE_TIERS")).toInt();
    t.observation = text("OBSERVATION");
    return t;
}

// Swaps one column of the shared statement for a computed balance under the same name, so readers
// of SOLDE_ACTUEL need no change. The searched text must stay exactly as tiersSelectSql() writes
// it, comma included. Credits of 500 and payments of 200 give 300; a tiers with no entries gives 0
// through COALESCE.
QString tiersListWithBalancesSql() {
    QString sql = DataModule1::tiersSelectSql();
    const QString stored = QStringLiteral("T.SOLDE_ACTUEL,");
    Q_ASSERT(sql.contains(stored));
    sql.replace(stored,
                QStringLiteral("COALESCE((SELECT SUM(CASE S.TYPE_VERSEMENT WHEN 'CREDIT' THEN S.SUM_C "
                               "ELSE 0 END) - SUM(CASE S.TYPE_VERSEMENT WHEN 'VERSEMENT' THEN S.SUM_V "
                               "ELSE 0 END) FROM CREDIT_TIERS_SUMS S "
                               "WHERE S.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO), 0) AS SOLDE_ACTUEL,"));
    return sql;
}
