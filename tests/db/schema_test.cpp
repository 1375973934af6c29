/*
 * Checks the database schema on a live Firebird engine in two ways. The first tests read the
 * system tables and compare columns and procedure parameters with what is expected; the later ones
 * call the stored procedures through the data module and look at the rows or errors that result.
 * Each test builds its own TestDatabase, and the exact row counts rely on it starting without rows
 * of earlier tests.
 */
#include "platform/firebird/fb_error.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// Columns of a table or view as the catalogue holds them: name, type text, character length, nullability.
QStringList catalogueColumns(fb::Connection& c, const QString& relation) {
    // The type sits on the domain named by RDB$FIELD_SOURCE, hence the join. The relation name is
    // compared as the catalogue stores it, in upper case for these tables, and an unknown name
    // yields an empty list rather than an error.
    const fb::Rows rows = c.query(
        QStringLiteral(
            "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, R.RDB$NULL_FLAG "
            "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
            "WHERE R.RDB$RELATION_NAME = ? ORDER BY R.RDB$FIELD_POSITION"),
        {relation});
    QStringList out;
    for (const auto& r : rows.values) {
        QString type;
        // These are the type codes Firebird keeps in RDB$FIELD_TYPE. A type without a case is
        // shown as its bare code, so a column changed to BIGINT would read "16" and fail the
        // comparison visibly.
        switch (r[1].toInt()) {
        case 8:
            type = "INTEGER";
            break;
        case 27:
            type = "DOUBLE";
            break;
        case 12:
            type = "DATE";
            break;
        case 13:
            type = "TIME";
            break;
        case 37:
            type = QStringLiteral("VARCHAR(%1)").arg(r[2].toInt());
            break;
        default:
            type = QString::number(r[1].toInt());
        }
        // RDB$NULL_FLAG is 1 on a NOT NULL column and null on a nullable one, which toInt() turns
        // into 0. A row of NUM_CLIENT_AUTO, 8, null, 1 thus becomes "NUM_CLIENT_AUTO INTEGER NOT
        // NULL".
        out << r[0].toString() + ' ' + type + (r[3].toInt() == 1 ? " NOT NULL" : "");
    }
    return out;
}

TEST(Schema, TablesHaveTheirColumnsInOrder) {
    TestDatabase db;
    // Lists are compared position by position, so a column added, moved or resized in the schema
    // has to be changed here in the same place.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"TIERS",
         {"NUM_CLIENT_AUTO INTEGER NOT NULL", "NUM_CLIENT VARCHAR(20)", "NOM_PRENOM VARCHAR(60)",
          "TELEPHONE VARCHAR(20)", "SOLDE_MAX DOUBLE", "SOLDE_ACTUEL DOUBLE", "OBSERVATION VARCHAR(100)",
          "DATE_LIMITE_REGLEMENT DATE", "CHOIX_DATE_LIMITE VARCHAR(1)", "TYPE_TIERS VARCHAR(30)",
          "VALIDER_TIERS VARCHAR(1)", "TELEPHONE2 VARCHAR(30)", "FAX VARCHAR(30)",
          "CLE_FAMILLE_TIERS INTEGER"}},
        {"CREDIT",
         {"NUM_CREDIT_AUTO INTEGER NOT NULL", "NUM_CLIENT_AUTO INTEGER NOT NULL", "SOMME_CREDIT DOUBLE",
          "DATE_CREDIT DATE", "OBSERVATION_CREDIT VARCHAR(30)", "CODE_USER_AUTO INTEGER",
          "NOM_USER VARCHAR(20)", "TIME_CREDIT TIME", "SOMME_VSERMENT DOUBLE", "TYPE_VERSEMENT VARCHAR(10)",
          "TYPE_TIERS VARCHAR(30)", "VALIDER_TIERS VARCHAR(1)", "CLE_OBSERVATION_CREDIT INTEGER",
          "CLE_OBSERVATION_VERSEMENT INTEGER", "TYPE_PIECE VARCHAR(50)", "NUM_PIECE VARCHAR(50)",
          "REMARQUE VARCHAR(200)"}},
        {"FAMILLE_TIERS",
         {"CLE_FAMILLE_TIERS INTEGER NOT NULL", "COD_FAMI VARCHAR(30)", "NOM_FAMILLE_TIERS VARCHAR(100)"}},
        {"BIB_OBSERVATION_CREDIT",
         {"CLE_OBSERVATION_CREDIT INTEGER NOT NULL", "OBSERVATION1_CREDIT VARCHAR(100)",
          "OBSERVATION2_CREDIT VARCHAR(200)"}},
        {"BIB_OBSERVATION_VERSEMENT",
         {"CLE_OBSERVATION_VERSEMENT INTEGER NOT NULL", "OBSERVATION1_VERSEMENT VARCHAR(100)",
          "OBSERVATION2_VERSEMENT VARCHAR(200)"}},
        {"ENTETE_ENTREPRISE",
         {"CLE_ENTREPRISE INTEGER NOT NULL", "LIBELLE_ENTREPRISE VARCHAR(200)",
          "LIBSELLE2_ENTREPRISE VARCHAR(200)", "ADRESSE_ENTREPRISE VARCHAR(200)",
          "TEL_ENTREPRISE VARCHAR(50)", "TEL1_ENTREPRISE VARCHAR(50)", "FAX_ENTREPRISE VARCHAR(20)",
          "WILAYA_ENTREPRISE VARCHAR(50)", "RC_ENTREPRISE VARCHAR(20)", "IF_ENTREPRISE VARCHAR(20)",
          "NIS_ENTREPRISE VARCHAR(20)", "ART_ENTREPRISE VARCHAR(20)", "RESONSABLE_ENTREPRISE VARCHAR(50)",
          "SIGNATURE_ENTREPRISE VARCHAR(50)", "OBSERVATION_ENTREPRISE VARCHAR(200)"}},
        {"UTILISATEUR", {"CODE_USER_AUTO INTEGER NOT NULL", "NOM_USER VARCHAR(20)", "MOT_PASS VARCHAR(128)"}},
        {"ACTION_UTILISATEUR",
         {"CODE_ACTION_AUTO INTEGER NOT NULL", "CODE_USER_AUTO INTEGER", "ACTION_UTILISATEUR VARCHAR(30)",
          "DATE_ACTION DATE", "TIME_ACTION TIME", "NOM_PRENOM_UTILISATEUR VARCHAR(60)",
          "NOM_CLIENT VARCHAR(60)", "TYPE_ACTION VARCHAR(10)", "UTILISATEUR_BASE VARCHAR(63)"}},
        {"OPTION_KORVAL", {"OPTI VARCHAR(100) NOT NULL", "PARAM VARCHAR(100)"}},
    };
    for (const auto& [table, columns] : expected)
        EXPECT_EQ(catalogueColumns(db.connection(), table), columns) << table.toStdString();
    QStringList view = catalogueColumns(db.connection(), "ACTION_UTILISATEUR_SEL");
    QStringList table = catalogueColumns(db.connection(), "ACTION_UTILISATEUR");
    // A view column need not carry the NOT NULL of the table column under it, so the flag is taken
    // off the key on both sides; names, types and order must still agree.
    table[0].remove(" NOT NULL");
    view[0].remove(" NOT NULL");
    EXPECT_EQ(view, table);
}

TEST(Schema, ProceduresTakeTheColumnsOfTheirTable) {
    TestDatabase db;
    // RDB$PARAMETER_TYPE 0 means input. The condition stands in the ON clause and the count is of
    // a column, so a procedure without inputs stays in the result with 0; in a WHERE clause it
    // would drop out.
    const fb::Rows procs = db.connection().query(QStringLiteral(
        "SELECT TRIM(P.RDB$PROCEDURE_NAME), COUNT(PP.RDB$PARAMETER_NAME) FROM RDB$PROCEDURES P "
        "LEFT JOIN RDB$PROCEDURE_PARAMETERS PP ON PP.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
        "AND PP.RDB$PARAMETER_TYPE = 0 GROUP BY 1 ORDER BY 1"));
    std::map<QString, int> found;
    for (const auto& r : procs.values)
        found[r[0].toString()] = r[1].toInt();
    for (const char* name :
         {"TIERS_INS", "TIERS_UPD", "TIERS_DEL", "CREDIT_INS", "CREDIT_DEL", "ACTION_UTILISATEUR_INS",
          "BIB_OBSERVATION_CREDIT_INS", "BIB_OBSERVATION_CREDIT_UPD", "BIB_OBSERVATION_VERSEMENT_INS",
          "BIB_OBSERVATION_VERSEMENT_UPD", "ENTETE_ENTREPRISE_INS", "ENTETE_ENTREPRISE_UPD",
          "FAMILLE_TIERS_IU", "FAMILLE_TIERS_DEL", "UTILISATEUR_IU"}) {
        // Stops before found[name], since operator[] on a map would insert a missing name with 0
        // and report a wrong count in place of a missing procedure.
        ASSERT_TRUE(found.count(name)) << name;
        EXPECT_EQ(found[name], DataModule1::parameterCount(name)) << name;
    }
    for (const char* absent : {"ACTION_UTILISATEUR_IU", "ACTION_UTILISATEUR_UPD", "ACTION_UTILISATEUR_DEL"})
        EXPECT_FALSE(found.count(absent)) << absent;
    // Parameters are named after the columns, in column order.
    const fb::Rows params =
        db.connection().query(QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS "
                                             "WHERE RDB$PROCEDURE_NAME = 'CREDIT_INS' "
                                             "ORDER BY RDB$PARAMETER_NUMBER"));
    QStringList names;
    for (const auto& r : params.values)
        names << r[0].toString();
    QStringList columns;
    // Keeps the part before the first space: "DATE_CREDIT DATE" gives "DATE_CREDIT". callProcedure
    // is given values without names, so their order decides where each one goes.
    for (const QString& c : catalogueColumns(db.connection(), "CREDIT"))
        columns << c.section(' ', 0, 0);
    EXPECT_EQ(names, columns);
}

TEST(Schema, KeysAscendAndProceduresFollowTheirRules) {
    TestDatabase db;
    auto& dm = db.dm();
    // A null key makes the procedure insert a row under a key drawn by the database.
    dm.callProcedure("FAMILLE_TIERS_IU", {QVariant(), "F1", "Grossistes"});
    dm.callProcedure("FAMILLE_TIERS_IU", {QVariant(), "F2", "Détaillants"});
    fb::Rows rows =
        db.connection().query("SELECT CLE_FAMILLE_TIERS, NOM_FAMILLE_TIERS FROM FAMILLE_TIERS ORDER BY 1");
    ASSERT_EQ(rows.values.size(), 2u);
    const int first = rows.values[0][0].toInt();
    EXPECT_LT(first, rows.values[1][0].toInt());

    // _IU with an existing key updates that row.
    dm.callProcedure("FAMILLE_TIERS_IU", {first, "F1", "Grossistes du centre"});
    rows = db.connection().query("SELECT NOM_FAMILLE_TIERS FROM FAMILLE_TIERS WHERE CLE_FAMILLE_TIERS = ?",
                                 {first});
    EXPECT_EQ(rows.values[0][0].toString(), "Grossistes du centre");
    // Still two rows: the call changed the first family and did not add a third.
    EXPECT_EQ(db.count("FAMILLE_TIERS"), 2);

    // _DEL of a missing key changes nothing.
    dm.callProcedure("FAMILLE_TIERS_DEL", {999999});
    dm.callProcedure("TIERS_DEL", {999999});
    EXPECT_EQ(db.count("FAMILLE_TIERS"), 2);

    // _UPD sets every column, nulls included.
    dm.callProcedure("TIERS_INS", {QVariant(), "C1", "ALI", "0550", 1000.0, QVariant(), QVariant(),
                                   QDate(2026, 1, 5), "1", "CLIENT", QVariant(), QVariant(), QVariant(), 0});
    const int tiers = db.connection().query("SELECT MAX(NUM_CLIENT_AUTO) FROM TIERS").values[0][0].toInt();
    // The fourteen values follow the column order of TIERS. The telephone "0550" and the date
    // 2026-01-05 are replaced by null, which clears the column and does not mean "leave as it
    // was".
    dm.callProcedure("TIERS_UPD", {tiers, "C1", "ALI BEN", QVariant(), QVariant(), QVariant(), QVariant(),
                                   QVariant(), "0", "FOURNISSEUR", QVariant(), QVariant(), QVariant(), 0});
    rows =
        db.connection().query("SELECT NOM_PRENOM, TELEPHONE, DATE_LIMITE_REGLEMENT, TYPE_TIERS FROM TIERS");
    EXPECT_EQ(rows.values[0][0].toString(), "ALI BEN");
    EXPECT_TRUE(rows.values[0][1].isNull());
    EXPECT_TRUE(rows.values[0][2].isNull());
    EXPECT_EQ(rows.values[0][3].toString(), "FOURNISSEUR");
}

TEST(Schema, ATiersWithEntriesIsNotDeletedEvenWhenAskedDirectly) {
    TestDatabase db;
    const int tiers = db.addTiers("ALI");
    // Even an entry of 0.0 holds the tiers back: what counts is that the row exists, not its
    // amount.
    db.addEntry(tiers, "VERSEMENT", 0.0, QDate(2026, 1, 1));
    // A try block in place of EXPECT_THROW, because the message has to be read too: it must be the
    // French refusal, not some other database error.
    try {
        db.dm().callProcedure("TIERS_DEL", {tiers});
        FAIL() << "a tiers with an entry was deleted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("avant de le supprimer")) << e.text().toStdString();
    }
    EXPECT_EQ(db.count("TIERS"), 1);
    db.connection().execute("DELETE FROM CREDIT");
    db.dm().callProcedure("TIERS_DEL", {tiers});
    EXPECT_EQ(db.count("TIERS"), 0);
}

TEST(Schema, ActionLogIsAppendOnlyAndTheViewFiltersByPeriod) {
    TestDatabase db;
    db.dm().callProcedure("ACTION_UTILISATEUR_INS",
                          {QVariant(), QVariant(), "Nouveau Crédit", QDate(2026, 5, 1), QTime(9, 30), "ADMIN",
                           "ALI", "CREDIT"});
    // Plain SQL on the connection goes past the procedures, so the refusal comes from the database
    // itself. The count below shows that the row kept its old name.
    EXPECT_THROW(db.connection().execute("UPDATE ACTION_UTILISATEUR SET NOM_CLIENT = 'X'"), fb::Error);
    EXPECT_THROW(db.connection().execute("DELETE FROM ACTION_UTILISATEUR"), fb::Error);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "NOM_CLIENT = 'ALI'"), 1);

    const QString byPeriod = "SELECT * FROM ACTION_UTILISATEUR_SEL WHERE DATE_ACTION BETWEEN ? AND ?";
    // Comparing with a null bound gives unknown, so BETWEEN matches no row: open bounds mean an
    // empty result, not the whole log.
    EXPECT_EQ(db.connection().query(byPeriod, {QVariant(), QVariant()}).values.size(), 0u);
    const fb::Rows rows = db.connection().query(byPeriod, {QDate(2026, 5, 1), QDate(2026, 5, 31)});
    ASSERT_EQ(rows.values.size(), 1u);
    EXPECT_EQ(rows.columns.size(), 9);
    EXPECT_EQ(rows.values[0][rows.columnIndex("ACTION_UTILISATEUR")].toString(), "Nouveau Crédit");
}

TEST(Schema, UserNamesAreUniqueAndTheFirstUserIsAdmin) {
    TestDatabase db;
    const fb::Rows users = db.connection().query("SELECT NOM_USER, MOT_PASS FROM UTILISATEUR");
    ASSERT_EQ(users.values.size(), 1u);
    EXPECT_EQ(users.values[0][0].toString(), "ADMIN");
    // An argon2id hash carries a salt, so its full text is not fixed; the prefix is enough to show
    // that the password is not stored as typed.
    EXPECT_TRUE(users.values[0][1].toString().startsWith("$argon2id"));
    try {
        db.dm().callProcedure("UTILISATEUR_IU", {QVariant(), "ADMIN", "X"});
        FAIL() << "a second ADMIN was accepted";
    } catch (const fb::Error& e) {
        // Finding the constraint's name in the text ties the error to the duplicate user name and
        // not to the short password "X".
        EXPECT_TRUE(e.text().contains("UQ_UTILISATEUR_NOM_USER")) << e.text().toStdString();
    }
}

TEST(Schema, TextsKeepArabicAndTooLongValuesAreRefusedWithTheEngineText) {
    TestDatabase db;
    // The Arabic name must come back character for character, which fails if a character set on
    // the way lacks these letters.
    const int id = db.addTiers(QStringLiteral("محمد الأمين"));
    const fb::Rows rows =
        db.connection().query("SELECT NOM_PRENOM FROM TIERS WHERE NUM_CLIENT_AUTO = ?", {id});
    EXPECT_EQ(rows.values[0][0].toString(), QStringLiteral("محمد الأمين"));
    try {
        // COD_FAMI holds 30 characters and this is 31, the smallest length over the limit. The
        // value must be refused whole, not cut to 30 and stored.
        db.dm().callProcedure("FAMILLE_TIERS_IU", {QVariant(), QString(31, 'X'), "N"});
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("string right truncation")) << e.text().toStdString();
    }
}

} // namespace
