#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class DataModule1;

// The clients to remind at a date, by levels of lateness, and the trace of every reminder made. A client is
// late when it owes something and a due date in force has passed, its balance is past its credit limit, or
// its oldest unpaid credit is older than the first level. Payments pay the oldest credits first, as the age
// of debts counts them: what is still owed is the latest credits.
namespace reminders {

// The days of lateness from which each level starts, kept as the options RELANCE_NIVEAU_1..3.
struct Levels {
    std::array<int, 3> days{30, 60, 90};
};
Levels readLevels(DataModule1& dm);
// Refused (std::invalid_argument) unless 0 < days1 < days2 < days3.
void writeLevels(DataModule1& dm, const Levels& levels);
// 0 under the first level, else 1 to 3.
int levelOfLateness(const Levels& levels, int days);

// A reminder no older than this many days keeps the client at its level.
constexpr int kDaysBeforeNextLevel = 7;

// The columns of the list, in this order:
//   NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, SOLDE, DATE_CREDIT_ANCIEN, AGE_JOURS,
//   DATE_DERNIER_VERSEMENT, DERNIER_VERSEMENT, NIVEAU, DATE_DERNIERE_RELANCE, NIVEAU_DERNIERE_RELANCE
// DATE_CREDIT_ANCIEN and AGE_JOURS are those of the oldest credit not yet paid; DERNIER_VERSEMENT is what
// was paid on the last payment's day. NIVEAU is the level to remind at: the level of the lateness (at
// least 1 for a client past its limit or due date), no higher than the last reminder's while that one is
// less than a week old, and one step above it at most otherwise.
QStringList columns();

// Every late client at `asOf` (entries dated later left out), latest first by age. Throws fb::Error.
fb::Rows lateClients(fb::Connection& connection, const QDate& asOf, const Levels& levels);

struct UnpaidCredit {
    QDate date;
    double amount = 0.0; // the credit as recorded
    double unpaid = 0.0; // what of it is still owed
    int age = 0;         // days at the date
};
struct Debt {
    double balance = 0.0;
    std::vector<UnpaidCredit> credits; // oldest first; what they leave unpaid adds up to the balance
};
// What one client owes at `asOf` and the credits that make it up. Throws fb::Error.
Debt debtOf(fb::Connection& connection, int tiers, const QDate& asOf);

enum class Way { Print, Message, ByHand };
QString wayCode(Way way); // "IMPRESSION", "MESSAGE", "MANUEL" as the table keeps them

// Records that the client was reminded at `level` (1 to 3); the database dates it, signs it with the
// ledger's user and writes its log row. Returns the reminder's key. Throws fb::Error.
int markReminded(fb::Connection& connection, int tiers, int level, Way way, const QString& note = {});

struct LastReminder {
    QDate date;
    int level = 0;
};
// The latest reminder of a client, if any.
std::optional<LastReminder> lastReminder(fb::Connection& connection, int tiers);

// The date of every reminded client's latest reminder (reminders are few: the main window holds them).
QHash<int, QDate> lastReminderDates(fb::Connection& connection);

} // namespace reminders
