#include "data/action_log.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

fb::Rows logRows(TestDatabase& db) {
    return db.connection().query("SELECT * FROM ACTION_UTILISATEUR ORDER BY CODE_ACTION_AUTO");
}

TEST(ActionLog, RowCarriesTheActionUserTiersKindAndClock) {
    TestDatabase db;
    writeLogRow(db.dm(), "ADMIN", {action_text::kNewCredit, "ALI", entry_kind::kCredit});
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
    EXPECT_EQ(db.dm().ACTION_UTILISATEUR_SEL().rowCount(), 2);
}

TEST(ActionLog, EveryActionTextFitsItsColumn) {
    for (const QString& text :
         {action_text::kNewTiers, action_text::kModifyTiers, action_text::kNewCredit,
          action_text::kNewPayment, action_text::kModifyCredit, action_text::kModifyPayment,
          action_text::kDeleteCredit, action_text::kDeletePayment, action_text::kDeleteTiers})
        EXPECT_LE(text.size(), 30) << text.toStdString();
    EXPECT_TRUE(action_text::kDeleteTiers.endsWith(' '));
}

TEST(ActionLog, ChangeAndLogRowAreCommittedTogether) {
    TestDatabase db;
    const int tiers = db.addTiers("ALI");
    auto insertCredit = [&] {
        db.dm().callProcedure("CREDIT_INS", {QVariant(), tiers, 100.0, QDate(2026, 3, 1), QVariant(),
                                             QVariant(), "ADMIN", QTime(9, 0), 0.0, "CREDIT", "CLIENT",
                                             QVariant(), 0, QVariant(), QVariant(), QVariant(), QVariant()});
    };
    changeWithLog(db.dm(), "ADMIN", {action_text::kNewCredit, "ALI", entry_kind::kCredit}, insertCredit);
    EXPECT_EQ(db.count("CREDIT"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);

    // A log write that the database refuses (a tiers name over 60 characters) takes the change back.
    try {
        changeWithLog(db.dm(), "ADMIN", {action_text::kNewCredit, QString(61, 'N'), entry_kind::kCredit},
                      insertCredit);
        FAIL() << "the over-long log row was accepted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("string right truncation")) << e.text().toStdString();
    }
    EXPECT_EQ(db.count("CREDIT"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);

    // A failing change writes no log row, and the connection works on afterwards.
    EXPECT_THROW(changeWithLog(db.dm(), "ADMIN", {action_text::kNewCredit, "ALI", entry_kind::kCredit},
                               [&] { db.dm().callProcedure("CREDIT_INS", QVariantList(17)); }),
                 fb::Error);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);
    changeWithLog(db.dm(), "ADMIN", {action_text::kNewCredit, "ALI", entry_kind::kCredit}, insertCredit);
    EXPECT_EQ(db.count("CREDIT"), 2);
}

} // namespace
