/*
 * Checks the log of user actions along its two ways in: rows written directly with writeLogRow,
 * and rows the database adds itself when the books change. For the second way, the user's name is
 * given beforehand, either by setLedgerUser for the changes that follow or by changeLogged around
 * a single change. Each test works on a TestDatabase of its own, whose log starts empty, so the
 * row counts are exact. Rows are read back in the order of their generated key, which stands for
 * the order of writing.
 */
#include "data/action_log.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Several rows are written within the same day, so the date could not order them; the generated
// key does. Callers find the columns by name, as SELECT * leaves their positions to the table.
fb::Rows logRows(TestDatabase& db) {
    return db.connection().query("SELECT * FROM ACTION_UTILISATEUR ORDER BY CODE_ACTION_AUTO");
}

TEST(ActionLog, RowCarriesTheActionUserTiersKindAndClock) {
    TestDatabase db;
    writeLogRow(db.dm(), "ADMIN", {action_text::kNewCredit, "ALI", entry_kind::kCredit});
    // The kind is an empty QString here, which has to reach the table as null and must not repeat
    // the CREDIT of the call before.
    writeLogRow(db.dm(), "ADMIN", {action_text::kDeletePayment, "OMAR", {}});
    const fb::Rows rows = logRows(db);
    ASSERT_EQ(rows.values.size(), 2u);
    auto at = [&](int r, const char* c) { return rows.values[size_t(r)][rows.columnIndex(c)]; };
    EXPECT_EQ(at(0, "ACTION_UTILISATEUR").toString(), "Nouveau Crédit");
    EXPECT_EQ(at(0, "TYPE_ACTION").toString(), "CREDIT");
    EXPECT_EQ(at(0, "NOM_PRENOM_UTILISATEUR").toString(), "ADMIN");
    EXPECT_EQ(at(0, "NOM_CLIENT").toString(), "ALI");
    EXPECT_EQ(at(0, "DATE_ACTION").toDate(), QDate::currentDate());
    EXPECT_TRUE(at(0, "CODE_USER_AUTO").isNull());
    // A row without a kind right after one with a kind has a null kind.
    EXPECT_EQ(at(1, "ACTION_UTILISATEUR").toString(), "Supprimer Versement ");
    EXPECT_TRUE(at(1, "TYPE_ACTION").isNull());
    EXPECT_LT(at(0, "CODE_ACTION_AUTO").toInt(), at(1, "CODE_ACTION_AUTO").toInt());
    // The data module's own list must show the two rows as well, not only a direct query.
    EXPECT_EQ(db.dm().ACTION_UTILISATEUR_SEL().rowCount(), 2);
}

// Texts are compared at their full length, trailing blank included: "Supprimer Versement " counts
// 20 of the 30 characters. A new action text has to be added to this list to be checked.
TEST(ActionLog, EveryActionTextFitsItsColumn) {
    for (const QString& text :
         {action_text::kNewTiers, action_text::kModifyTiers, action_text::kNewCredit,
          action_text::kNewPayment, action_text::kModifyCredit, action_text::kModifyPayment,
          action_text::kDeleteCredit, action_text::kDeletePayment, action_text::kDeleteTiers,
          action_text::kNewUser, action_text::kRenameUser, action_text::kNewPassword, action_text::kDeleteUser,
          action_text::kNewHeader, action_text::kModifyHeader, action_text::kDeleteHeader})
        EXPECT_LE(text.size(), 30) << text.toStdString();
    // The trailing blank belongs to the logged text, so trimming the constant would make new rows
    // differ from those already stored.
    EXPECT_TRUE(action_text::kDeleteTiers.endsWith(' '));
}

// The database writes each change's row with the texts the windows always logged, the program's user
// given once to the attachment, and its own clock.
TEST(ActionLog, EachChangeOfTheBooksIsLoggedByTheDatabaseWithTheWindowsTexts) {
    TestDatabase db;
    fb::Connection& c = db.connection();
    // Must come before the first change: the statements below name no user, yet each of their rows
    // is expected to carry this one.
    db.dm().setLedgerUser("CAISSIER");
    db.dm().callProcedure("TIERS_INS", {QVariant(), "C1", "ALI", "", 0.0, QVariant(), QVariant(), QVariant(),
                                        "0", "CLIENT", QVariant(), "", "", 0});
    const int tiers = c.query("SELECT NUM_CLIENT_AUTO FROM TIERS").values[0][0].toInt();
    c.execute("UPDATE TIERS SET NOM_PRENOM = 'ALI BEN' WHERE NUM_CLIENT_AUTO = ?", {tiers});
    // Locking the row must log nothing: in the expected rows, the changed tiers is followed
    // directly by the new credit.
    c.execute("SELECT NOM_PRENOM FROM TIERS WHERE NUM_CLIENT_AUTO = ? WITH LOCK", {tiers}); // no change
    // Adds an entry of 10 and returns its generated key. The amount goes in the column of its kind
    // and 0 in the other, so "VERSEMENT" gives SOMME_CREDIT 0 and SOMME_VSERMENT 10.
    const auto entry = [&](const char* kind) {
        const bool credit = QString(kind) == "CREDIT";
        return c.execute("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, TYPE_VERSEMENT) "
                         "VALUES (?, ?, ?, ?) RETURNING NUM_CREDIT_AUTO",
                         {tiers, credit ? 10.0 : 0.0, credit ? 0.0 : 10.0, kind})
            .value(0)
            .toInt();
    };
    const int credit = entry("CREDIT");
    const int payment = entry("VERSEMENT");
    c.execute("UPDATE CREDIT SET SOMME_CREDIT = 12 WHERE NUM_CREDIT_AUTO = ?", {credit});
    c.execute("UPDATE CREDIT SET SOMME_VSERMENT = 12 WHERE NUM_CREDIT_AUTO = ?", {payment});
    // The same procedure deletes both kinds, and the log must still tell them apart as a deleted
    // credit and a deleted payment.
    db.dm().callProcedure("CREDIT_DEL", {credit});
    db.dm().callProcedure("CREDIT_DEL", {payment});
    db.dm().callProcedure("TIERS_DEL", {tiers});
    db.dm().callProcedure("ENTETE_ENTREPRISE_INS", {QVariant(), "Boutique", QVariant(), QVariant(), QVariant(),
                                                    QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                                    QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    c.execute("UPDATE ENTETE_ENTREPRISE SET ADRESSE_ENTREPRISE = 'Oran'");
    c.execute("DELETE FROM ENTETE_ENTREPRISE");

    // One row for each change, in the order made above. The renamed tiers is logged under its new
    // name, and deletions carry no kind even for an entry that had one.
    const std::vector<QVector<QVariant>> expected = {
        {action_text::kNewTiers, "ALI", QVariant()},
        {action_text::kModifyTiers, "ALI BEN", QVariant()},
        {action_text::kNewCredit, "ALI BEN", "CREDIT"},
        {action_text::kNewPayment, "ALI BEN", "VERSEMENT"},
        {action_text::kModifyCredit, "ALI BEN", "CREDIT"},
        {action_text::kModifyPayment, "ALI BEN", "VERSEMENT"},
        {action_text::kDeleteCredit, "ALI BEN", QVariant()},
        {action_text::kDeletePayment, "ALI BEN", QVariant()},
        {action_text::kDeleteTiers, "ALI BEN", QVariant()},
        {action_text::kNewHeader, "Boutique", QVariant()},
        {action_text::kModifyHeader, "Boutique", QVariant()},
        {action_text::kDeleteHeader, "Boutique", QVariant()},
    };
    const fb::Rows rows = c.query("SELECT ACTION_UTILISATEUR, NOM_CLIENT, TYPE_ACTION, NOM_PRENOM_UTILISATEUR, "
                                  "TRIM(UTILISATEUR_BASE), DATE_ACTION FROM ACTION_UTILISATEUR "
                                  "ORDER BY CODE_ACTION_AUTO");
    // Has to stop the test on a mismatch, because the loop indexes the rows read by the positions
    // of the expected ones.
    ASSERT_EQ(rows.values.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(expected[r][0].toString().toStdString());
        EXPECT_EQ(rows.values[r].mid(0, 3), expected[r]);
        EXPECT_EQ(rows.values[r][3].toString(), "CAISSIER");
        // The account of the database connection is logged apart from the program's user: SYSDBA
        // here, beside CAISSIER.
        EXPECT_EQ(rows.values[r][4].toString(), "SYSDBA");
        EXPECT_EQ(rows.values[r][5].toDate(), QDate::currentDate());
    }
}

TEST(ActionLog, AChangeAndItsLogRowsAreCommittedTogether) {
    TestDatabase db;
    const int tiers = db.addTiers("ALI");
    // Passes the 17 arguments of CREDIT_INS. It is used alone for changes that succeed, and as the
    // first half of the one that fails.
    auto insertCredit = [&] {
        db.dm().callProcedure("CREDIT_INS", {QVariant(), tiers, 100.0, QDate(2026, 3, 1), QVariant(),
                                             QVariant(), "ADMIN", QTime(9, 0), 0.0, "CREDIT", "CLIENT",
                                             QVariant(), 0, QVariant(), QVariant(), QVariant(), QVariant()});
    };
    changeLogged(db.dm(), "ADMIN", insertCredit);
    EXPECT_EQ(db.count("CREDIT"), 1);
    // insertCredit writes no log row itself, so this one comes from the insert, under the name
    // given to changeLogged.
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "NOM_PRENOM_UTILISATEUR = 'ADMIN'"), 1);

    // A change that fails half-way takes back what it wrote and its log rows.
    EXPECT_THROW(changeLogged(db.dm(), "ADMIN",
                              [&] {
                                  // The first insert succeeds, then the call with 17 empty values
                                  // raises the error. Both counts must stay at 1 afterwards; a
                                  // commit after the first insert would leave 2.
                                  insertCredit();
                                  db.dm().callProcedure("CREDIT_INS", QVariantList(17));
                              }),
                 fb::Error);
    EXPECT_EQ(db.count("CREDIT"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);
    // The connection works on afterwards, in the name of the user given.
    changeLogged(db.dm(), "VENDEUR", insertCredit);
    EXPECT_EQ(db.count("CREDIT"), 2);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "NOM_PRENOM_UTILISATEUR = 'VENDEUR'"), 1);
    // One row for ADMIN and one for VENDEUR; the failed change left none.
    EXPECT_EQ(db.dm().ACTION_UTILISATEUR_SEL().rowCount(), 2);
}

} // namespace
