#include "reports/statistics_queries.h"

#include "platform/firebird/fb_error.h"

namespace statistics_queries {

const QStringList& tousClientColumns() {
    static const QStringList columns{
        QStringLiteral("NUM_CLIENT_AUTO"), QStringLiteral("NUM_CLIENT"),
        QStringLiteral("NOM_PRENOM"),      QStringLiteral("TELEPHONE"),
        QStringLiteral("SOLDE_MAX"),       QStringLiteral("DATE_LIMITE_REGLEMENT"),
        QStringLiteral("TYPE_TIERS")};
    return columns;
}

namespace {

QVariant dateParam(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariantList period(const QDate& d1, const QDate& d2) {
    return {dateParam(d1), dateParam(d2)};
}

// The balance lists add up the period's entries per tiers. A balance that is zero to the cent is
// left out: amounts are floating point, so 0.10 + 0.20 - 0.30 leaves a residue that would list a
// tiers with a balance shown as 0.00.
// Plans: the tiers type has two values, so its index would make the engine visit most of the ledger;
// "|| ''" keeps the engine on the date index. The entry lists are sorted after the date index picked
// the period's entries ("+ 0"), not read in key order through the whole ledger.
QString balanceList(const QString& conditions) {
    return QStringLiteral(
               "SELECT T.NUM_CLIENT_AUTO, T.NUM_CLIENT, T.NOM_PRENOM, SUM(C.SOMME_CREDIT) AS SUM_C, "
               "SUM(C.SOMME_VSERMENT) AS SUM_V, SUM(C.SOMME_CREDIT - C.SOMME_VSERMENT) AS SUM_T "
               "FROM CREDIT C JOIN TIERS T ON T.NUM_CLIENT_AUTO = C.NUM_CLIENT_AUTO "
               "WHERE C.DATE_CREDIT BETWEEN ? AND ? ") +
           conditions +
           QStringLiteral(" GROUP BY T.NUM_CLIENT_AUTO, T.NUM_CLIENT, T.NOM_PRENOM "
                          "HAVING ROUND(SUM(C.SOMME_CREDIT - C.SOMME_VSERMENT), 2) <> 0 "
                          "ORDER BY T.NUM_CLIENT_AUTO");
}

QString entryList(const QString& amountColumn, const QString& kind, EntryOrder order, EntryColumns columns) {
    return QStringLiteral("SELECT %1, C.TIME_CREDIT, C.%2, C.DATE_CREDIT "
                          "FROM CREDIT C JOIN TIERS T ON T.NUM_CLIENT_AUTO = C.NUM_CLIENT_AUTO "
                          "WHERE C.DATE_CREDIT BETWEEN ? AND ? AND C.TYPE_VERSEMENT = '%3' ORDER BY %4")
        .arg(columns == EntryColumns::Shown
                 ? QStringLiteral("T.NUM_CLIENT_AUTO, T.NOM_PRENOM, T.TELEPHONE, T.TYPE_TIERS")
                 : QStringLiteral("T.NUM_CLIENT_AUTO, T.NUM_CLIENT, T.NOM_PRENOM, T.TELEPHONE, "
                                  "T.DATE_LIMITE_REGLEMENT, T.TYPE_TIERS"),
             amountColumn, kind,
             order == EntryOrder::ByDate ? QStringLiteral("C.DATE_CREDIT")
                                         : QStringLiteral("C.NUM_CREDIT_AUTO + 0"));
}

} // namespace

// The list is "every tiers times every entry of the period, grouped by tiers": the same rows come
// from every tiers when one entry of the period exists, without building the product.
Statement tousClient(const QDate& d1, const QDate& d2) {
    return {QStringLiteral("SELECT T.") + tousClientColumns().join(QStringLiteral(", T.")) +
                QStringLiteral(" FROM TIERS T "
                               "WHERE EXISTS (SELECT 1 FROM CREDIT C WHERE C.DATE_CREDIT BETWEEN ? AND ?) "
                               "ORDER BY T.NUM_CLIENT_AUTO"),
            period(d1, d2)};
}

fb::Rows tousClientFrom(fb::Connection& connection, const fb::Rows& everyTiers, const QDate& d1,
                        const QDate& d2) {
    for (const QString& column : tousClientColumns())
        if (everyTiers.columnIndex(column) < 0)
            throw fb::Error(QStringLiteral("The tiers list has no column %1").arg(column));
    fb::Rows rows;
    rows.columns = everyTiers.columns;
    if (!d1.isValid() || !d2.isValid())
        return rows;
    const bool anyEntry =
        !connection
             .query(QStringLiteral("SELECT FIRST 1 1 FROM CREDIT C WHERE C.DATE_CREDIT BETWEEN ? AND ?"),
                    {d1, d2})
             .values.empty();
    if (anyEntry)
        rows.values = everyTiers.values; // 100,000 tiers: their rows shared, not copied
    return rows;
}

Statement clientCredit(const QDate& d1, const QDate& d2) {
    return {balanceList(QStringLiteral("AND C.TYPE_TIERS || '' = 'CLIENT'")), period(d1, d2)};
}

Statement clientDelai(const QDate& d1, const QDate& d2, const QDate& today) {
    return {balanceList(QStringLiteral("AND T.DATE_LIMITE_REGLEMENT < ?")),
            {dateParam(d1), dateParam(d2), dateParam(today)}};
}

Statement fournisseurCredit(const QDate& d1, const QDate& d2) {
    return {balanceList(QStringLiteral("AND C.TYPE_TIERS || '' = 'FOURNISSEUR'")), period(d1, d2)};
}

Statement listeCredit(const QDate& d1, const QDate& d2, EntryOrder order, EntryColumns columns) {
    return {entryList(QStringLiteral("SOMME_CREDIT"), QStringLiteral("CREDIT"), order, columns),
            period(d1, d2)};
}

Statement listeVersement(const QDate& d1, const QDate& d2, EntryOrder order, EntryColumns columns) {
    return {entryList(QStringLiteral("SOMME_VSERMENT"), QStringLiteral("VERSEMENT"), order, columns),
            period(d1, d2)};
}

fb::Rows run(fb::Connection& connection, const Statement& statement) {
    return connection.query(statement.sql, statement.params);
}

} // namespace statistics_queries
