/*
 * Builds a Firebird database from an SQL script, then fills it with tiers, entries, users, one
 * option and one log row. Nearly all rows go in through the schema's own stored procedures. The
 * tiers come first, because the entries need the keys that addTiers reads back. Everything runs on
 * one connection, which create opens and closes itself, so the caller is left with a database to
 * open on its own.
 */
#include "tests/support/older_ledger.h"

#include <QDate>
#include <QFile>
#include <QTime>
#include <stdexcept>

namespace older_ledger {

QStringList clearPasswords() {
    return {QStringLiteral("QZ7XK"), QStringLiteral("WV3JP"), QStringLiteral("MN4RT"),
            QStringLiteral("HB8DL")};
}

namespace {

void addEntry(fb::Connection& c, int tiers, const QString& kind, double amount, const QDate& date,
              const QString& tiersType) {
    const bool credit = kind == QLatin1String("CREDIT");
    c.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_INS(NULL, ?, ?, ?, 'obs', NULL, 'ADMIN', ?, ?, ?, ?, "
                             "NULL, NULL, NULL, 'ESPECE', '', '')"),
              {tiers, credit ? amount : 0.0, date.isValid() ? QVariant(date) : QVariant(), QTime(9, 30),
               credit ? 0.0 : amount, kind, tiersType});
}

int addTiers(fb::Connection& c, const QString& name, const QString& type) {
    c.execute(
        QStringLiteral("EXECUTE PROCEDURE TIERS_INS(NULL, '', ?, '', 0, NULL, NULL, NULL, '0', ?, NULL, "
                       "'', '', 0)"),
        {name, type});
    // The new key is taken as the highest one in the table, which holds only while keys grow and
    // nobody else is inserting.
    return c.query(QStringLiteral("SELECT MAX(NUM_CLIENT_AUTO) FROM TIERS")).values.front()[0].toInt();
}

} // namespace

void create(const fb::ConnectionSettings& settings) {
    QFile script(QStringLiteral(LEDGER_OLDER_LEDGER_SCRIPT));
    // The script is opened before the database is created, so a missing script throws without
    // leaving a half-made database.
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("the older ledger's script is missing");
    fb::Connection c;
    c.create(settings);
    c.executeScript(QString::fromUtf8(script.readAll()));

    const int ali = addTiers(c, QStringLiteral("ALI BENALI"), QStringLiteral("CLIENT"));
    const int samia = addTiers(c, QStringLiteral("سامية"), QStringLiteral("CLIENT"));
    const int moulin = addTiers(c, QStringLiteral("MOULIN DU SAHEL"), QStringLiteral("FOURNISSEUR"));
    addEntry(c, ali, QStringLiteral("CREDIT"), 1250.75, QDate(2025, 11, 3), QStringLiteral("CLIENT"));
    addEntry(c, ali, QStringLiteral("CREDIT"), 300.10, QDate(2026, 1, 15), QStringLiteral("CLIENT"));
    addEntry(c, ali, QStringLiteral("VERSEMENT"), 500.25, QDate(2026, 1, 20), QStringLiteral("CLIENT"));
    // An entry without a date: the invalid QDate is stored as NULL.
    addEntry(c, ali, QStringLiteral("VERSEMENT"), 49.99, QDate(), QStringLiteral("CLIENT"));
    addEntry(c, samia, QStringLiteral("CREDIT"), 80.0, QDate(2026, 2, 1), QStringLiteral("CLIENT"));
    addEntry(c, samia, QStringLiteral("CREDIT"), -12.5, QDate(2026, 2, 28), QStringLiteral("CLIENT"));
    // Recorded while the tiers was a supplier: the totals go by the type on the entry.
    addEntry(c, samia, QStringLiteral("VERSEMENT"), 20.0, QDate(2024, 12, 31), QStringLiteral("FOURNISSEUR"));
    addEntry(c, moulin, QStringLiteral("CREDIT"), 10000.0, QDate(2026, 3, 5), QStringLiteral("FOURNISSEUR"));
    addEntry(c, moulin, QStringLiteral("VERSEMENT"), 2500.5, QDate(2026, 3, 6),
             QStringLiteral("FOURNISSEUR"));

    c.execute(QStringLiteral("EXECUTE PROCEDURE UTILISATEUR_IU(NULL, 'ADMIN', 'HB8DL')"));
    c.execute(QStringLiteral("EXECUTE PROCEDURE UTILISATEUR_IU(NULL, 'VENDEUR', 'WV3JP')"));
    c.execute(QStringLiteral("EXECUTE PROCEDURE UTILISATEUR_IU(NULL, 'VENDEUR', 'MN4RT')"));
    // This replaces the password ADMIN was given above. The old one, the new one and the two
    // passed for VENDEUR are the four strings of clearPasswords, so both places must change
    // together.
    c.execute(QStringLiteral("UPDATE UTILISATEUR SET MOT_PASS = 'QZ7XK' WHERE NOM_USER = 'ADMIN'"));
    c.execute(QStringLiteral("INSERT INTO OPTION_KORVAL (OPTI, PARAM) VALUES ('interface', 'Francais')"));
    c.execute(QStringLiteral("EXECUTE PROCEDURE ACTION_UTILISATEUR_INS(NULL, NULL, 'Nouveau Crédit', "
                             "CURRENT_DATE, CURRENT_TIME, 'ADMIN', 'ALI BENALI', 'CREDIT')"));
    c.close();
}

} // namespace older_ledger
