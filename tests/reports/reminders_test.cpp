#include "data/data_module.h"
#include "platform/firebird/fb_error.h"
#include "reports/reminders.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Reminders are stamped with the database's date: the tests count from today.
const QDate kToday = QDate::currentDate();

QDate daysAgo(int days) {
    return kToday.addDays(-days);
}

// The line of one client in the list, or an empty one when it is not listed.
QVector<QVariant> lineOf(const fb::Rows& rows, int tiers) {
    for (const auto& row : rows.values)
        if (row[rows.columnIndex("NUM_CLIENT_AUTO")].toInt() == tiers)
            return row;
    return {};
}

QVariant field(const fb::Rows& rows, int tiers, const char* column) {
    const QVector<QVariant> line = lineOf(rows, tiers);
    return line.isEmpty() ? QVariant() : line[rows.columnIndex(column)];
}

// A reminder of another day, as the administrator's load keeps its date.
void remindedOn(TestDatabase& db, int tiers, const QDate& date, int level) {
    db.connection().execute(
        "INSERT INTO RELANCE (NUM_CLIENT_AUTO, DATE_RELANCE, TIME_RELANCE, NIVEAU, MOYEN) "
        "VALUES (?, ?, '10:00:00', ?, 'MANUEL')",
        {tiers, date, level});
}

// The level of a client with one unpaid credit of that age, around each level's first day.
TEST(Reminders, TheLevelFollowsTheAgeOfTheOldestUnpaidCredit) {
    TestDatabase db;
    struct Case {
        int days;
        int level; // 0: not listed
    };
    const std::vector<Case> cases{{29, 0}, {30, 1}, {31, 1}, {59, 1}, {60, 2},
                                  {61, 2}, {89, 2}, {90, 3}, {91, 3}};
    std::vector<int> keys;
    for (const Case& c : cases) {
        keys.push_back(db.addTiers(QStringLiteral("CLIENT %1").arg(c.days)));
        db.addEntry(keys.back(), "CREDIT", 100, daysAgo(c.days));
    }
    const fb::Rows rows = reminders::lateClients(db.connection(), kToday, reminders::Levels{});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].days);
        if (cases[i].level == 0) {
            EXPECT_TRUE(lineOf(rows, keys[i]).isEmpty());
            continue;
        }
        EXPECT_EQ(field(rows, keys[i], "NIVEAU").toInt(), cases[i].level);
        EXPECT_EQ(field(rows, keys[i], "AGE_JOURS").toInt(), cases[i].days);
        EXPECT_EQ(field(rows, keys[i], "DATE_CREDIT_ANCIEN").toDate(), daysAgo(cases[i].days));
    }
    EXPECT_EQ(rows.values.size(), 8u);
    // The longest late first.
    EXPECT_EQ(rows.values.front()[rows.columnIndex("AGE_JOURS")].toInt(), 91);
}

// Payments pay the oldest credits first: a client who paid its old credit is late by its newer one; one
// paid up, or who paid in advance, is not listed however old its credits.
TEST(Reminders, PaymentsPayTheOldestCreditsFirst) {
    TestDatabase db;
    const int partly = db.addTiers("PARTLY");
    db.addEntry(partly, "CREDIT", 100, daysAgo(120));
    db.addEntry(partly, "CREDIT", 50, daysAgo(45));
    db.addEntry(partly, "VERSEMENT", 120, daysAgo(10));
    db.addEntry(partly, "VERSEMENT", 5, daysAgo(10));
    const int paidUp = db.addTiers("PAID UP");
    db.addEntry(paidUp, "CREDIT", 100, daysAgo(200));
    db.addEntry(paidUp, "VERSEMENT", 100, daysAgo(100));
    const int advance = db.addTiers("ADVANCE");
    db.addEntry(advance, "CREDIT", 100, daysAgo(200));
    db.addEntry(advance, "VERSEMENT", 150, daysAgo(100));

    const fb::Rows rows = reminders::lateClients(db.connection(), kToday, reminders::Levels{});
    EXPECT_EQ(rows.values.size(), 1u);
    EXPECT_DOUBLE_EQ(field(rows, partly, "SOLDE").toDouble(), 25.0);
    EXPECT_EQ(field(rows, partly, "DATE_CREDIT_ANCIEN").toDate(), daysAgo(45));
    EXPECT_EQ(field(rows, partly, "NIVEAU").toInt(), 1);
    EXPECT_EQ(field(rows, partly, "DATE_DERNIER_VERSEMENT").toDate(), daysAgo(10));
    EXPECT_DOUBLE_EQ(field(rows, partly, "DERNIER_VERSEMENT").toDouble(), 125.0);

    // At a date before the payments, the oldest credit is owed again; entries after the date are left out.
    const fb::Rows before = reminders::lateClients(db.connection(), daysAgo(20), reminders::Levels{});
    EXPECT_EQ(field(before, partly, "DATE_CREDIT_ANCIEN").toDate(), daysAgo(120));
    EXPECT_EQ(field(before, partly, "NIVEAU").toInt(), 3);
    EXPECT_DOUBLE_EQ(field(before, partly, "SOLDE").toDouble(), 150.0);
    EXPECT_TRUE(field(before, partly, "DATE_DERNIER_VERSEMENT").isNull());
}

// A client with a recent debt is listed at the first level when its balance is past its limit (even with
// no due date), or when its due date in force has passed, then by the days past that date.
TEST(Reminders, PastTheLimitOrTheDueDateIsLateWhateverTheAge) {
    TestDatabase db;
    const int pastLimit = db.addTiers("PAST LIMIT");
    db.addEntry(pastLimit, "CREDIT", 500, daysAgo(3));
    const int underLimit = db.addTiers("UNDER LIMIT");
    db.addEntry(underLimit, "CREDIT", 100, daysAgo(3));
    db.connection().execute(
        "UPDATE TIERS SET SOLDE_MAX = 200, CHOIX_DATE_LIMITE = '0', DATE_LIMITE_REGLEMENT = NULL "
        "WHERE NUM_CLIENT_AUTO IN (?, ?)",
        {pastLimit, underLimit});
    const int pastDue = db.addTiers("PAST DUE");
    db.addEntry(pastDue, "CREDIT", 100, daysAgo(5));
    db.connection().execute(
        "UPDATE TIERS SET CHOIX_DATE_LIMITE = '1', DATE_LIMITE_REGLEMENT = ? WHERE NUM_CLIENT_AUTO = ?",
        {daysAgo(65), pastDue});
    const int dueNotInForce = db.addTiers("DUE NOT IN FORCE");
    db.addEntry(dueNotInForce, "CREDIT", 100, daysAgo(5));
    db.connection().execute(
        "UPDATE TIERS SET CHOIX_DATE_LIMITE = '0', DATE_LIMITE_REGLEMENT = ? WHERE NUM_CLIENT_AUTO = ?",
        {daysAgo(65), dueNotInForce});

    const fb::Rows rows = reminders::lateClients(db.connection(), kToday, reminders::Levels{});
    EXPECT_EQ(field(rows, pastLimit, "NIVEAU").toInt(), 1);
    EXPECT_TRUE(lineOf(rows, underLimit).isEmpty());
    EXPECT_EQ(field(rows, pastDue, "NIVEAU").toInt(), 2);
    EXPECT_TRUE(lineOf(rows, dueNotInForce).isEmpty());
}

// A reminder less than a week old keeps the client at its level; an older one lets it go one level up.
TEST(Reminders, AClientMovesUpALevelOnlyAWeekAfterItsLastReminder) {
    TestDatabase db;
    const auto client = [&](const char* name, int reminderDaysAgo, int reminderLevel) {
        const int key = db.addTiers(name);
        db.addEntry(key, "CREDIT", 100, daysAgo(95));
        remindedOn(db, key, daysAgo(reminderDaysAgo), reminderLevel);
        return key;
    };
    const int sixDays = client("SIX DAYS", 6, 1);
    const int sevenDays = client("SEVEN DAYS", 7, 1);
    const int atThree = client("AT THREE", 2, 3);
    const int never = db.addTiers("NEVER");
    db.addEntry(never, "CREDIT", 100, daysAgo(95));

    const fb::Rows rows = reminders::lateClients(db.connection(), kToday, reminders::Levels{});
    EXPECT_EQ(field(rows, sixDays, "NIVEAU").toInt(), 1);
    EXPECT_EQ(field(rows, sixDays, "DATE_DERNIERE_RELANCE").toDate(), daysAgo(6));
    EXPECT_EQ(field(rows, sixDays, "NIVEAU_DERNIERE_RELANCE").toInt(), 1);
    EXPECT_EQ(field(rows, sevenDays, "NIVEAU").toInt(), 2);
    EXPECT_EQ(field(rows, atThree, "NIVEAU").toInt(), 3);
    EXPECT_EQ(field(rows, never, "NIVEAU").toInt(), 3);
    EXPECT_TRUE(field(rows, never, "DATE_DERNIERE_RELANCE").isNull());
}

// The levels are the shop's, kept in the database; levels out of order are refused.
TEST(Reminders, TheShopsLevelsAreKeptInTheDatabase) {
    TestDatabase db;
    EXPECT_EQ(reminders::readLevels(db.dm()).days, (std::array<int, 3>{30, 60, 90}));
    reminders::writeLevels(db.dm(), {{15, 45, 75}});
    EXPECT_EQ(reminders::readLevels(db.dm()).days, (std::array<int, 3>{15, 45, 75}));
    EXPECT_THROW(reminders::writeLevels(db.dm(), {{45, 45, 75}}), std::invalid_argument);
    EXPECT_EQ(reminders::readLevels(db.dm()).days, (std::array<int, 3>{15, 45, 75}));

    const int key = db.addTiers("ALI");
    db.addEntry(key, "CREDIT", 100, daysAgo(50));
    EXPECT_EQ(
        field(reminders::lateClients(db.connection(), kToday, reminders::readLevels(db.dm())), key, "NIVEAU")
            .toInt(),
        2);
}

// Marking a client reminded keeps the day, the level, the way, the note and both users, and the database
// writes its log row; the table is only added to.
TEST(Reminders, TheTraceAndItsLogRow) {
    TestDatabase db;
    db.dm().setLedgerUser("CAISSIER");
    const int key = db.addTiers("ALI");
    const int logBefore = db.count("ACTION_UTILISATEUR");
    const int reminder =
        reminders::markReminded(db.connection(), key, 2, reminders::Way::ByHand, "  appelé ");
    EXPECT_GT(reminder, 0);
    const auto row =
        db.connection()
            .query("SELECT DATE_RELANCE, NIVEAU, MOYEN, NOTE, NOM_USER, UTILISATEUR_BASE FROM RELANCE "
                   "WHERE CLE_RELANCE = ?",
                   {reminder})
            .values.at(0);
    EXPECT_EQ(row[0].toDate(), kToday);
    EXPECT_EQ(row[1].toInt(), 2);
    EXPECT_EQ(row[2].toString(), "MANUEL");
    EXPECT_EQ(row[3].toString(), QString::fromUtf8("appelé"));
    EXPECT_EQ(row[4].toString(), "CAISSIER");
    EXPECT_EQ(row[5].toString(), "SYSDBA");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logBefore + 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Relance Client' AND NOM_CLIENT = 'ALI' "
                                             "AND NOM_PRENOM_UTILISATEUR = 'CAISSIER'"),
              1);
    const auto last = reminders::lastReminder(db.connection(), key);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->date, kToday);
    EXPECT_EQ(last->level, 2);
    EXPECT_EQ(reminders::markReminded(db.connection(), key, 1, reminders::Way::Print) > reminder, true);
    EXPECT_EQ(reminders::lastReminder(db.connection(), key)->level, 1);

    EXPECT_THROW(reminders::markReminded(db.connection(), key, 4, reminders::Way::Message), fb::Error);
    EXPECT_THROW(reminders::markReminded(db.connection(), key + 1000, 1, reminders::Way::Message), fb::Error);
    EXPECT_EQ(db.count("RELANCE"), 2);
}

// What a letter shows: the balance at the date and the credits that make it up, with their ages.
TEST(Reminders, TheDebtOfOneClientAgainstItsEntries) {
    TestDatabase db;
    const int key = db.addTiers("ALI");
    db.addEntry(key, "CREDIT", 100.25, daysAgo(100));
    db.addEntry(key, "CREDIT", 40, daysAgo(70));
    db.addEntry(key, "CREDIT", 60.5, daysAgo(20));
    db.addEntry(key, "VERSEMENT", 80, daysAgo(15));
    db.addEntry(key, "CREDIT", 999, daysAgo(-2)); // after the date
    const reminders::Debt debt = reminders::debtOf(db.connection(), key, kToday);
    EXPECT_DOUBLE_EQ(debt.balance, 120.75);
    ASSERT_EQ(debt.credits.size(), 3u);
    EXPECT_EQ(debt.credits[0].date, daysAgo(100));
    EXPECT_DOUBLE_EQ(debt.credits[0].amount, 100.25);
    EXPECT_DOUBLE_EQ(debt.credits[0].unpaid, 20.25);
    EXPECT_EQ(debt.credits[0].age, 100);
    EXPECT_DOUBLE_EQ(debt.credits[1].unpaid, 40.0);
    EXPECT_DOUBLE_EQ(debt.credits[2].unpaid, 60.5);
    EXPECT_EQ(debt.credits[2].age, 20);
    double owed = 0;
    for (const auto& c : debt.credits)
        owed += c.unpaid;
    EXPECT_DOUBLE_EQ(owed, debt.balance);
    // The list agrees with the letter.
    const fb::Rows rows = reminders::lateClients(db.connection(), kToday, reminders::Levels{});
    EXPECT_DOUBLE_EQ(field(rows, key, "SOLDE").toDouble(), debt.balance);
    EXPECT_EQ(field(rows, key, "DATE_CREDIT_ANCIEN").toDate(), debt.credits[0].date);
}

// A client's reminders are kept: a client who has some is refused deletion with a sentence, even with no
// entry left.
// The figures the database works out for each late client, against the client's own entries as the
// program reads them (reminders::debtOf): credits of the same day, of no amount or less, paid in part,
// more owed than every credit, nothing but a balance, entries after the date, two payments on the
// last day; clients far apart in the keys, read in ranges at once.
TEST(Reminders, TheDatabasesFiguresAgainstTheEntries) {
    TestDatabase db;
    struct Entry {
        const char* kind;
        double amount;
        int daysAgo;
    };
    struct Client {
        const char* name;
        std::vector<Entry> entries;
    };
    const std::vector<Client> clients{
        {"SAME DAY", {{"CREDIT", 40, 50}, {"CREDIT", 60, 50}, {"CREDIT", 30, 10}, {"VERSEMENT", 50, 5}}},
        {"NO AMOUNT", {{"CREDIT", 100, 70}, {"CREDIT", 0, 20}, {"CREDIT", -30, 15}, {"VERSEMENT", 20, 8}}},
        {"EXACT COVER", {{"CREDIT", 70, 90}, {"CREDIT", 30, 40}, {"VERSEMENT", 70, 30}}},
        {"MORE THAN CREDITS", {{"CREDIT", 25, 33}, {"VERSEMENT", -100, 12}}},
        {"ONLY A BALANCE", {{"VERSEMENT", -80, 12}}},
        {"LATER ENTRIES", {{"CREDIT", 90, 61}, {"CREDIT", 500, -3}, {"VERSEMENT", 40, -1}, {"VERSEMENT", 10, 2}}},
        {"TWO PAYMENTS", {{"CREDIT", 300.25, 120}, {"VERSEMENT", 100, 9}, {"VERSEMENT", 50.5, 4}, {"VERSEMENT", 25, 4}}},
        {"MANY", {{"CREDIT", 10, 400}, {"CREDIT", 10, 300}, {"CREDIT", 10, 200}, {"CREDIT", 10, 100}, {"VERSEMENT", 15, 1}}},
        {"PAID UP", {{"CREDIT", 100, 200}, {"VERSEMENT", 100, 100}}},
        {"ADVANCE", {{"CREDIT", 100, 200}, {"VERSEMENT", 150, 100}}},
    };
    std::vector<int> keys;
    for (size_t i = 0; i < clients.size(); ++i) {
        // Every other client far in the keys: the list is read in several ranges.
        int key = 0;
        if (i % 2 == 0) {
            key = db.addTiers(clients[i].name);
        } else {
            key = 20000 * int(i);
            db.load("INSERT INTO TIERS (NUM_CLIENT_AUTO, NOM_PRENOM, TYPE_TIERS) VALUES (?, ?, 'CLIENT')",
                    {key, clients[i].name});
        }
        // A limit of 0.01: every client who owes anything is listed, whatever its age.
        db.load("UPDATE TIERS SET SOLDE_MAX = 0.01 WHERE NUM_CLIENT_AUTO = ?", {key});
        for (const Entry& e : clients[i].entries)
            db.addEntry(key, e.kind, e.amount, daysAgo(e.daysAgo));
        keys.push_back(key);
    }
    const fb::Rows rows = reminders::lateClients(db.connection(), kToday, reminders::Levels{});
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(clients[i].name);
        const reminders::Debt debt = reminders::debtOf(db.connection(), keys[i], kToday);
        const QVector<QVariant> line = lineOf(rows, keys[i]);
        if (debt.balance < 0.005) {
            EXPECT_TRUE(line.isEmpty());
            continue;
        }
        ASSERT_FALSE(line.isEmpty());
        EXPECT_NEAR(field(rows, keys[i], "SOLDE").toDouble(), debt.balance, 1e-9);
        const QDate oldest = debt.credits.empty() ? QDate() : debt.credits.front().date;
        EXPECT_EQ(field(rows, keys[i], "DATE_CREDIT_ANCIEN").toDate(), oldest);
        EXPECT_EQ(field(rows, keys[i], "AGE_JOURS").toInt(), oldest.isValid() ? oldest.daysTo(kToday) : 0);
        // The last payment up to the date, and what was paid that day.
        const fb::Rows paid = db.connection().query(
            "SELECT DATE_CREDIT, SUM(SOMME_VSERMENT) FROM CREDIT WHERE NUM_CLIENT_AUTO = ? AND "
            "TYPE_VERSEMENT = 'VERSEMENT' AND DATE_CREDIT = (SELECT MAX(DATE_CREDIT) FROM CREDIT WHERE "
            "NUM_CLIENT_AUTO = ? AND TYPE_VERSEMENT = 'VERSEMENT' AND DATE_CREDIT <= ?) GROUP BY 1",
            {keys[i], keys[i], kToday});
        if (paid.values.empty()) {
            EXPECT_TRUE(field(rows, keys[i], "DATE_DERNIER_VERSEMENT").isNull());
            EXPECT_TRUE(field(rows, keys[i], "DERNIER_VERSEMENT").isNull());
        } else {
            EXPECT_EQ(field(rows, keys[i], "DATE_DERNIER_VERSEMENT").toDate(), paid.values[0][0].toDate());
            EXPECT_NEAR(field(rows, keys[i], "DERNIER_VERSEMENT").toDouble(), paid.values[0][1].toDouble(), 1e-9);
        }
    }
    // Spot checks that the comparison is about something.
    EXPECT_EQ(field(rows, keys[0], "DATE_CREDIT_ANCIEN").toDate(), daysAgo(50));
    EXPECT_EQ(field(rows, keys[2], "DATE_CREDIT_ANCIEN").toDate(), daysAgo(40));
    EXPECT_EQ(field(rows, keys[3], "DATE_CREDIT_ANCIEN").toDate(), daysAgo(33));
    EXPECT_TRUE(field(rows, keys[4], "DATE_CREDIT_ANCIEN").isNull());
    EXPECT_EQ(field(rows, keys[5], "SOLDE").toDouble(), 80.0);
    EXPECT_EQ(field(rows, keys[6], "DERNIER_VERSEMENT").toDouble(), 75.5);
    EXPECT_EQ(field(rows, keys[7], "DATE_CREDIT_ANCIEN").toDate(), daysAgo(300));
}

TEST(Reminders, AClientWithRemindersIsNotDeleted) {
    TestDatabase db;
    const int key = db.addTiers("ALI");
    reminders::markReminded(db.connection(), key, 1, reminders::Way::ByHand);
    try {
        db.connection().execute("EXECUTE PROCEDURE TIERS_DEL(?)", {key});
        ADD_FAILURE() << "deleted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("relances sont gardées")) << e.text().toStdString();
    }
    EXPECT_EQ(db.count("TIERS", QStringLiteral("NUM_CLIENT_AUTO = %1").arg(key)), 1);
    EXPECT_EQ(db.count("RELANCE"), 1);
}

} // namespace
