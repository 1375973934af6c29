/*
 * Builds the families query and saves, tests and deletes families through the data module, leaving
 * both writes to stored procedures.
 */
#include "tiers/family_operations.h"

#include "data/data_module.h"

QString familiesSql() {
    return QStringLiteral("SELECT * FROM FAMILLE_TIERS ORDER BY CLE_FAMILLE_TIERS");
}

void saveFamily(DataModule1& dm, std::optional<int> key, const QString& code, const QString& name) {
    // No key is sent as a null parameter, not as 0, so a creation cannot be taken for a change to
    // family 0.
    dm.callProcedure(QStringLiteral("FAMILLE_TIERS_IU"),
                     {key ? QVariant(*key) : QVariant(), code.toUpper(), name.toUpper()});
}

bool familyInUse(DataModule1& dm, int key) {
    // One row is enough to answer, however many tiers the family has.
    return !dm.connection()
                .query(
                    QStringLiteral("SELECT FIRST 1 CLE_FAMILLE_TIERS FROM TIERS WHERE CLE_FAMILLE_TIERS = ?"),
                    {key})
                .values.empty();
}

FamilyDeletion deleteFamily(DataModule1& dm, int key) {
    fb::Transaction transaction(dm.connection());
    if (familyInUse(dm, key))
        return FamilyDeletion::InUse;
    dm.callProcedure(QStringLiteral("FAMILLE_TIERS_DEL"), {key});
    transaction.commit();
    return FamilyDeletion::Deleted;
}
