#include "data/action_log.h"
#include "tests/support/test_database.h"
#include "tiers/tiers_operations.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Stored {
    fb::Rows rows;
    QVariant at(int row, const char* column) const {
        return rows.values[size_t(row)][rows.columnIndex(column)];
    }
};

Stored tiersRows(TestDatabase& db) {
    return {db.connection().query("SELECT * FROM TIERS ORDER BY NUM_CLIENT_AUTO")};
}
Stored logRows(TestDatabase& db) {
    return {db.connection().query("SELECT * FROM ACTION_UTILISATEUR ORDER BY CODE_ACTION_AUTO")};
}

struct NewTiersCase {
    const char* label;
    TiersRecord typed;
    // What the row must hold.
    QString name;
    QVariant due;
    QString dueSwitch;
    int family;
    double limit;
};

void PrintTo(const NewTiersCase& c, std::ostream* os) {
    *os << c.label;
}

class NewTiers : public ::testing::TestWithParam<NewTiersCase> {};

TEST_P(NewTiers, WritesTheRowAndItsLogTogether) {
    const NewTiersCase& c = GetParam();
    TestDatabase db;
    const int family = db.addFamily("F1", "GROS");
    const int selected = db.addTiers("ALREADY THERE");
    db.dm().TIERS_SEL().open();
    db.dm().TIERS_SEL().locate("NUM_CLIENT_AUTO", selected);
    TiersRecord typed = c.typed;
    if (typed.family == -1)
        typed.family = family;

    saveNewTiers(db.dm(), "ADMIN", typed);

    const Stored t = tiersRows(db);
    ASSERT_EQ(t.rows.values.size(), 2u);
    EXPECT_GT(t.at(1, "NUM_CLIENT_AUTO").toInt(), selected);
    EXPECT_EQ(t.at(1, "NOM_PRENOM").toString(), c.name);
    EXPECT_EQ(t.at(1, "NUM_CLIENT").toString(), typed.code);
    EXPECT_EQ(t.at(1, "TELEPHONE").toString(), typed.telephone);
    EXPECT_EQ(t.at(1, "TELEPHONE2").toString(), typed.telephone2);
    EXPECT_EQ(t.at(1, "FAX").toString(), typed.fax);
    EXPECT_EQ(t.at(1, "TYPE_TIERS").toString(), typed.type);
    EXPECT_DOUBLE_EQ(t.at(1, "SOLDE_MAX").toDouble(), c.limit);
    EXPECT_EQ(t.at(1, "DATE_LIMITE_REGLEMENT"), c.due);
    EXPECT_EQ(t.at(1, "CHOIX_DATE_LIMITE").toString(), c.dueSwitch);
    EXPECT_EQ(t.at(1, "CLE_FAMILLE_TIERS").toInt(), c.family == -1 ? family : c.family);
    EXPECT_FALSE(t.at(1, "CLE_FAMILLE_TIERS").isNull());
    EXPECT_TRUE(t.at(1, "SOLDE_ACTUEL").isNull());
    EXPECT_TRUE(t.at(1, "OBSERVATION").isNull());
    EXPECT_TRUE(t.at(1, "VALIDER_TIERS").isNull());

    // The log names the new tiers as typed, not the tiers selected on the main window.
    const Stored log = logRows(db);
    ASSERT_EQ(log.rows.values.size(), 1u);
    EXPECT_EQ(log.at(0, "ACTION_UTILISATEUR").toString(), "Ajouter Nouveau Client");
    EXPECT_EQ(log.at(0, "NOM_CLIENT").toString(), c.name);
    EXPECT_EQ(log.at(0, "NOM_PRENOM_UTILISATEUR").toString(), "ADMIN");
    EXPECT_TRUE(log.at(0, "TYPE_ACTION").isNull());
    EXPECT_TRUE(log.at(0, "CODE_USER_AUTO").isNull());
    EXPECT_EQ(db.dm().ACTION_UTILISATEUR_SEL().rowCount(), 1);

    // The main window's list is read again and stands on its last row: the new tiers.
    Dataset& list = db.dm().TIERS_SEL();
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.field("NOM_PRENOM").toString(), c.name);
}

TiersRecord typed(QString name, std::optional<QDate> due, bool dueInForce, int family, double limit,
                  QString type = "CLIENT") {
    TiersRecord t;
    t.code = "C-01";
    t.name = std::move(name);
    t.telephone = "0550 11 22 33";
    t.telephone2 = "021 00 00";
    t.fax = "021 11 11";
    t.dueDate = due;
    t.dueDateInForce = dueInForce;
    t.family = family;
    t.creditLimit = limit;
    t.type = std::move(type);
    return t;
}

const QDate kDue(2027, 2, 15);

INSTANTIATE_TEST_SUITE_P(
    Cases, NewTiers,
    ::testing::Values(
        NewTiersCase{"no family, no date, switch off", typed("ALI", std::nullopt, false, 0, 0), "ALI",
                     QVariant(), "0", 0, 0},
        NewTiersCase{"family and date in force", typed("OMAR", kDue, true, -1, 5000.5, "FOURNISSEUR"), "OMAR",
                     QVariant(kDue), "1", -1, 5000.5},
        NewTiersCase{"date kept while the switch is off", typed("SAID", kDue, false, 0, 0), "SAID",
                     QVariant(kDue), "0", 0, 0},
        NewTiersCase{"lower case name stored upper case", typed("karim benali", std::nullopt, false, 0, 0),
                     "KARIM BENALI", QVariant(), "0", 0, 0},
        NewTiersCase{"Arabic name", typed(QString::fromUtf8("محمد"), std::nullopt, false, 0, 10),
                     QString::fromUtf8("محمد"), QVariant(), "0", 0, 10},
        NewTiersCase{"empty texts stored empty", typed("", std::nullopt, false, 0, 0), "", QVariant(), "0", 0,
                     0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NewTiers, EmptyDateAfterASaveWithADateIsNull) {
    TestDatabase db;
    saveNewTiers(db.dm(), "ADMIN", typed("FIRST", kDue, true, 0, 0));
    saveNewTiers(db.dm(), "ADMIN", typed("SECOND", std::nullopt, false, 0, 0));
    const Stored t = tiersRows(db);
    EXPECT_EQ(t.at(0, "DATE_LIMITE_REGLEMENT").toDate(), kDue);
    EXPECT_TRUE(t.at(1, "DATE_LIMITE_REGLEMENT").isNull());
}

TEST(NewTiers, RefusedLogLeavesNoTiersAndTheListUnchanged) {
    TestDatabase db;
    db.addTiers("ONE");
    db.dm().TIERS_SEL().open();
    // A user name longer than its log column makes the log row fail.
    EXPECT_THROW(saveNewTiers(db.dm(), QString(61, 'U'), typed("TWO", std::nullopt, false, 0, 0)), fb::Error);
    EXPECT_EQ(db.count("TIERS"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
    EXPECT_EQ(db.dm().TIERS_SEL().rowCount(), 1);
}

TEST(ModifiedTiers, RewritesThatTiersAndLogsTheTypedName) {
    TestDatabase db;
    const int family = db.addFamily("F1", "GROS");
    const int first = db.addTiers("FIRST", "CLIENT", family);
    const int second = db.addTiers("SECOND");
    db.addTiers("THIRD");
    db.dm().TIERS_SEL().open();
    db.dm().TIERS_SEL().locate("NUM_CLIENT_AUTO", first);

    TiersRecord t = typed("second renamed", kDue, true, 0, 250, "FOURNISSEUR");
    saveModifiedTiers(db.dm(), "ADMIN", second, t);

    const Stored rows = tiersRows(db);
    ASSERT_EQ(rows.rows.values.size(), 3u);
    EXPECT_EQ(rows.at(0, "NOM_PRENOM").toString(), "FIRST");
    EXPECT_EQ(rows.at(0, "CLE_FAMILLE_TIERS").toInt(), family);
    EXPECT_EQ(rows.at(1, "NUM_CLIENT_AUTO").toInt(), second);
    EXPECT_EQ(rows.at(1, "NOM_PRENOM").toString(), "SECOND RENAMED");
    EXPECT_EQ(rows.at(1, "TYPE_TIERS").toString(), "FOURNISSEUR");
    EXPECT_EQ(rows.at(1, "DATE_LIMITE_REGLEMENT").toDate(), kDue);
    EXPECT_EQ(rows.at(1, "CHOIX_DATE_LIMITE").toString(), "1");
    EXPECT_DOUBLE_EQ(rows.at(1, "SOLDE_MAX").toDouble(), 250);
    EXPECT_EQ(rows.at(1, "CLE_FAMILLE_TIERS").toInt(), 0);
    EXPECT_EQ(rows.at(2, "NOM_PRENOM").toString(), "THIRD");

    const Stored log = logRows(db);
    ASSERT_EQ(log.rows.values.size(), 1u);
    EXPECT_EQ(log.at(0, "ACTION_UTILISATEUR").toString(), "Modifier un Client");
    EXPECT_EQ(log.at(0, "NOM_CLIENT").toString(), "SECOND RENAMED");
    EXPECT_TRUE(log.at(0, "TYPE_ACTION").isNull());

    // Whichever tiers was modified, the main window's list stands on its last row.
    EXPECT_EQ(db.dm().TIERS_SEL().field("NOM_PRENOM").toString(), "THIRD");
}

TEST(ModifiedTiers, RowReadBackAndSavedUntouchedKeepsEverything) {
    TestDatabase db;
    const int family = db.addFamily("F1", "GROS");
    saveNewTiers(db.dm(), "ADMIN", typed("ALI", std::nullopt, false, family, 12));
    saveNewTiers(db.dm(), "ADMIN", typed("OMAR", kDue, true, 0, 0));
    Dataset& list = db.dm().TIERS_SEL();
    for (int row = 0; row < 2; ++row) {
        const TiersRecord loaded = tiersFromRow(list, row);
        saveModifiedTiers(db.dm(), "ADMIN", list.value(row, "NUM_CLIENT_AUTO").toInt(), loaded);
    }
    const Stored t = tiersRows(db);
    EXPECT_TRUE(t.at(0, "DATE_LIMITE_REGLEMENT").isNull());
    EXPECT_EQ(t.at(0, "CHOIX_DATE_LIMITE").toString(), "0");
    EXPECT_EQ(t.at(0, "CLE_FAMILLE_TIERS").toInt(), family);
    EXPECT_EQ(t.at(0, "NUM_CLIENT").toString(), "C-01");
    EXPECT_DOUBLE_EQ(t.at(0, "SOLDE_MAX").toDouble(), 12);
    EXPECT_EQ(t.at(1, "DATE_LIMITE_REGLEMENT").toDate(), kDue);
    EXPECT_EQ(t.at(1, "CHOIX_DATE_LIMITE").toString(), "1");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Modifier un Client'"), 2);
}

} // namespace

// The new tiers window lists each tiers's balance as the main window shows it: credits less payments,
// whatever was stored in SOLDE_ACTUEL, and following deletions.
TEST(TiersListWithBalances, GivesEachTiersItsCreditsLessItsPayments) {
    TestDatabase db;
    const int owing = db.addTiers("OWING");
    const int ahead = db.addTiers("AHEAD", "FOURNISSEUR");
    const int none = db.addTiers("NONE");
    db.addEntry(owing, "CREDIT", 100, QDate(2026, 1, 1));
    const int second = db.addEntry(owing, "CREDIT", 50, QDate(2026, 1, 2));
    db.addEntry(owing, "VERSEMENT", 30, QDate(2026, 1, 3));
    db.addEntry(ahead, "VERSEMENT", 40, QDate(2026, 1, 3), "FOURNISSEUR");
    db.load("UPDATE TIERS SET SOLDE_ACTUEL = 999");
    auto balances = [&] {
        std::map<int, double> byTiers;
        for (const auto& row : db.connection().query(tiersListWithBalancesSql()).values)
            byTiers[row[0].toInt()] = row[5].toDouble();
        return byTiers;
    };
    auto listed = balances();
    EXPECT_DOUBLE_EQ(listed[owing], 120.0);
    EXPECT_DOUBLE_EQ(listed[ahead], -40.0);
    EXPECT_DOUBLE_EQ(listed[none], 0.0);
    db.connection().execute("EXECUTE PROCEDURE CREDIT_DEL(?)", {second});
    EXPECT_DOUBLE_EQ(balances()[owing], 70.0);
    EXPECT_EQ(db.count("TIERS", "SOLDE_ACTUEL = 999"), 3); // read, never written
}
