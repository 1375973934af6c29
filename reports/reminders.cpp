/*
 * Works out which clients are late at a date, what one client owes, and records the reminders
 * made. lateClients reads each client's figures from the database, over several connections for a
 * large ledger, then sets the level here from the lateness, the balance alert and the last
 * reminder. debtOf takes another path: it sums one client's entries itself and unpaidOf spreads
 * the balance over its newest credits. The reminders recorded come back into the list, where the
 * last one limits the next level. Sums are made in whole ten-thousandths and handed out as
 * doubles.
 */
#include "reports/reminders.h"

#include "data/options.h"
#include "reports/balance_alert.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>
#include <unordered_map>

namespace reminders {

namespace {

using Amount = qint64; // ten-thousandths, as the age of debts counts

// Rounds to the nearest ten-thousandth, so that a double lying just under its decimal value is not
// cut down: 12.35 gives 123500. Sums and comparisons of amounts are then exact. A null counts as
// 0.
Amount scaled(const QVariant& v) {
    return v.isNull() ? 0 : std::llround(v.toDouble() * 10000.0);
}
double asDouble(Amount a) {
    return double(a) / 10000.0;
}

const QString kLevelOption = QStringLiteral("RELANCE_NIVEAU_%1");

struct Credit {
    QDate date;
    Amount amount = 0;
};

// What addEntry gathers from a client's rows: the credits in the order read, which unpaidOf sorts,
// and the total paid on the latest payment day.
struct Entries {
    std::vector<Credit> credits;
    QDate lastPaymentDate;
    Amount lastPayment = 0;
};

// The credits still owed out of `balance`, oldest first: the newest credits are what is left unpaid.
std::vector<UnpaidCredit> unpaidOf(std::vector<Credit> credits, Amount balance, const QDate& asOf) {
    // With credits of 100, 50 and 80 from oldest to newest and a balance of 100, the 80 is wholly
    // unpaid, then 20 of the 50, and the loop stops before the 100. Credits of one day keep the
    // order in which they came.
    std::stable_sort(credits.begin(), credits.end(),
                     [](const Credit& a, const Credit& b) { return a.date > b.date; });
    std::vector<UnpaidCredit> unpaid;
    Amount left = balance;
    for (const Credit& c : credits) {
        if (left <= 0)
            break;
        const Amount part = std::min(left, c.amount);
        // A credit of zero or less uses up none of the balance and is left out.
        if (part <= 0)
            continue;
        unpaid.push_back({c.date, asDouble(c.amount), asDouble(part), int(c.date.daysTo(asOf))});
        left -= part;
    }
    std::reverse(unpaid.begin(), unpaid.end());
    return unpaid;
}

void addEntry(Entries& e, const QVector<QVariant>& row) {
    // row: DATE_CREDIT, TYPE_VERSEMENT, SOMME_CREDIT, SOMME_VSERMENT
    const QDate date = row[0].toDate();
    if (row[1].toString() == QLatin1String("CREDIT")) {
        e.credits.push_back({date, scaled(row[2])});
    } else if (row[1].toString() == QLatin1String("VERSEMENT")) {
        // Rows may come in any order: a later day starts the sum again, the same day adds to it,
        // an earlier one is ignored. Payments of 200 on the 10th, then 50 and 30 on the 12th, give
        // 80 on the 12th.
        if (!e.lastPaymentDate.isValid() || date > e.lastPaymentDate) {
            e.lastPaymentDate = date;
            e.lastPayment = scaled(row[3]);
        } else if (date == e.lastPaymentDate) {
            e.lastPayment += scaled(row[3]);
        }
    }
}

// A text of its own for a row that outlives the rows it came from: the other ranges' rows are made on
// threads of their own, and a text still shared with them would keep their whole memory held.
QVariant ownCopy(const QVariant& v) {
    if (v.isNull())
        return v;
    // toString shares the characters of the text held in the variant; detach is what makes the
    // separate copy.
    QString text = v.toString();
    text.detach();
    return text;
}

// An invalid date becomes a null that still has the date type, so the isNull test of whoever shows
// the value catches it.
QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// All or nothing: if one of the three options is not a whole number, or they do not increase from
// above 0, the defaults are returned for all three, never a mix of read and default days.
Levels readLevels(DataModule1& dm) {
    Levels levels;
    Levels read;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        read.days[size_t(i)] = ReadString(dm, kLevelOption.arg(i + 1)).toInt(&ok);
        if (!ok)
            return levels;
    }
    // Levels out of order (an option edited by hand) are not used: the shop's defaults hold.
    if (read.days[0] > 0 && read.days[0] < read.days[1] && read.days[1] < read.days[2])
        return read;
    return levels;
}

// The order is checked before the first write, so a refused set leaves the three options as they
// were.
void writeLevels(DataModule1& dm, const Levels& levels) {
    if (!(levels.days[0] > 0 && levels.days[0] < levels.days[1] && levels.days[1] < levels.days[2]))
        throw std::invalid_argument("reminder levels must increase from more than 0 days");
    for (int i = 0; i < 3; ++i)
        writeString(dm, kLevelOption.arg(i + 1), QString::number(levels.days[size_t(i)]));
}

// The last threshold reached wins, which needs the days in increasing order. With 30, 60 and 90:
// 29 days give 0, 59 give 1, 60 give 2, and 90 or more give 3.
int levelOfLateness(const Levels& levels, int days) {
    int level = 0;
    for (int i = 0; i < 3; ++i)
        if (days >= levels.days[size_t(i)])
            level = i + 1;
    return level;
}

// lateClients fills its rows by position in this order: a column added or moved here must be added
// or moved there too.
QStringList columns() {
    return {QStringLiteral("NUM_CLIENT_AUTO"),
            QStringLiteral("NUM_CLIENT"),
            QStringLiteral("NOM_PRENOM"),
            QStringLiteral("TELEPHONE"),
            QStringLiteral("SOLDE"),
            QStringLiteral("DATE_CREDIT_ANCIEN"),
            QStringLiteral("AGE_JOURS"),
            QStringLiteral("DATE_DERNIER_VERSEMENT"),
            QStringLiteral("DERNIER_VERSEMENT"),
            QStringLiteral("NIVEAU"),
            QStringLiteral("DATE_DERNIERE_RELANCE"),
            QStringLiteral("NIVEAU_DERNIERE_RELANCE")};
}

namespace {

// The clients of keys first..last who owe something, with their figures, as the database works them out.
fb::Rows owingClients(fb::Connection& connection, const QDate& asOf, int first, int last) {
    // The rows are fetched to the end here, so the result can outlive the cursor and, for the
    // other ranges, the connection opened for them.
    fb::Cursor cursor(
        connection,
        QStringLiteral("SELECT NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, SOLDE_MAX, "
                       "CHOIX_DATE_LIMITE, DATE_LIMITE_REGLEMENT, SOLDE, DATE_CREDIT_ANCIEN, "
                       "DATE_DERNIER_VERSEMENT, DERNIER_VERSEMENT FROM RELANCE_CLIENTS(?, ?, ?)"),
        {asOf, first, last});
    fb::Rows rows;
    rows.columns = cursor.columns();
    QVector<QVariant> row;
    while (cursor.fetch(row))
        rows.values.push_back(row);
    return rows;
}

// Keys split in this many ranges, each read on an attachment of its own at once: the engine walks the
// clients' credits on as many threads. A small ledger is read in one.
constexpr int kRanges = 4;
// Compared with the distance between the lowest and highest key, not with the number of clients:
// gaps in the keys count too.
constexpr int kKeysForRanges = 4000;

} // namespace

fb::Rows lateClients(fb::Connection& connection, const QDate& asOf, const Levels& levels) {
    fb::Rows out;
    out.columns = columns();
    if (!asOf.isValid())
        return out;
    // MIN and MAX over an empty table still give one row, holding nulls, hence the isNull test
    // besides the empty one.
    const fb::Rows bounds =
        connection.query(QStringLiteral("SELECT MIN(NUM_CLIENT_AUTO), MAX(NUM_CLIENT_AUTO) FROM TIERS"));
    if (bounds.values.empty() || bounds.values.front()[0].isNull())
        return out;
    const int lowest = bounds.values.front()[0].toInt();
    const int highest = bounds.values.front()[1].toInt();
    const int ranges = highest - lowest >= kKeysForRanges ? kRanges : 1;
    // Rounded up by the + 1 so that the ranges cover every key without overlap. Keys 1 to 10000
    // give 9999 / 4 + 1 = 2500: the ranges are 1-2500, 2501-5000, 5001-7500 and 7501-10000. The
    // last one ends at the highest key whatever the rounding.
    const qint64 span = (qint64(highest) - lowest) / ranges + 1;
    std::vector<std::future<fb::Rows>> others;
    for (int r = 1; r < ranges; ++r) {
        const int first = int(lowest + span * r);
        const int last = r + 1 == ranges ? highest : int(lowest + span * (r + 1) - 1);
        // The settings are copied on the calling thread, and the task opens its own connection
        // from them; the caller's connection is not used by the other threads.
        others.push_back(
            std::async(std::launch::async, [settings = connection.settings(), asOf, first, last] {
                fb::Connection own;
                own.open(settings);
                return owingClients(own, asOf, first, last);
            }));
    }
    // The first range is read on the caller's connection while the others run. An error in one of
    // the threads is thrown again here by get().
    std::vector<fb::Rows> parts;
    parts.push_back(owingClients(connection, asOf, lowest, ranges == 1 ? highest : int(lowest + span - 1)));
    for (auto& other : others)
        parts.push_back(other.get());

    // Rows come in key order and each overwrites the one before, so the entry left is the client's
    // latest reminder recorded, among those dated up to asOf.
    std::unordered_map<int, LastReminder> reminded;
    for (const auto& row :
         connection
             .query(QStringLiteral("SELECT NUM_CLIENT_AUTO, DATE_RELANCE, NIVEAU FROM RELANCE "
                                   "WHERE DATE_RELANCE <= ? ORDER BY CLE_RELANCE"),
                    {asOf})
             .values)
        reminded[row[0].toInt()] = {row[1].toDate(), row[2].toInt()};

    struct Line {
        int age;
        QVector<QVariant> values;
    };
    std::vector<Line> lines;
    for (fb::Rows& part : parts) {
        for (auto& t : part.values) {
            // t: NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, SOLDE_MAX, CHOIX_DATE_LIMITE,
            //    DATE_LIMITE_REGLEMENT, SOLDE, DATE_CREDIT_ANCIEN, DATE_DERNIER_VERSEMENT, DERNIER_VERSEMENT
            const double balance = asDouble(scaled(t[7]));
            const QDate oldest = t[8].toDate();
            const int age = oldest.isValid() ? int(oldest.daysTo(asOf)) : 0;
            const BalanceAlert alert =
                balanceAlert(balance, t[4].toDouble(), t[5].toString(), t[6].toDate(), asOf);
            // The later of two delays counts: a credit 20 days old with a due date passed 40 days
            // ago gives a lateness of 40. AGE_JOURS still shows the 20.
            int lateness = age;
            if (alert.pastDueDate)
                lateness = std::max(lateness, int(t[6].toDate().daysTo(asOf)));
            int level = levelOfLateness(levels, lateness);
            // Under the first level a client stays only for an alert, and is then raised to level
            // 1.
            if (level == 0 && !alert.any())
                continue;
            level = std::max(level, 1);
            const auto last = reminded.find(t[0].toInt());
            if (last != reminded.end()) {
                // The last reminder caps the level. At 95 days late (level 3 by default), a client
                // reminded at level 1 three days ago stays at 1; after seven days or more it goes
                // to 2. One without any reminder goes straight to 3.
                const bool recent = last->second.date.daysTo(asOf) < kDaysBeforeNextLevel;
                level = std::min(level, std::max(1, last->second.level + (recent ? 0 : 1)));
            }
            const QDate paid = t[9].toDate();
            QVector<QVariant> v;
            v.reserve(out.columns.size());
            // Same order as columns(). A client without a payment gets nulls for its date and
            // amount, not a zero.
            v << t[0] << ownCopy(t[1]) << ownCopy(t[2]) << ownCopy(t[3]) << balance << dateOrNull(oldest)
              << age << dateOrNull(paid) << (paid.isValid() ? QVariant(asDouble(scaled(t[10]))) : QVariant())
              << level << (last != reminded.end() ? dateOrNull(last->second.date) : dateOrNull(QDate()))
              << (last != reminded.end() ? QVariant(last->second.level) : QVariant());
            lines.push_back({age, std::move(v)});
        }
    }
    // The database gives the clients in no set order: the oldest debts first, then by key.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.age != b.age ? a.age > b.age : a.values[0].toInt() < b.values[0].toInt();
    });
    out.values.reserve(lines.size());
    for (Line& l : lines)
        out.values.push_back(std::move(l.values));
    return out;
}

// Credits add to the balance, payments subtract, and other types of entry count for nothing. When
// payments cover the credits or exceed them, the balance is zero or negative and the list of
// unpaid credits is empty.
Debt debtOf(fb::Connection& connection, int tiers, const QDate& asOf) {
    Entries e;
    Amount balance = 0;
    // The date is no key (+ 0): a date up to today takes in nearly every entry, and the engine then
    // read the whole date index beside the client's own entries (25 ms a letter at 2,000,000 entries).
    for (const auto& row :
         connection
             .query(QStringLiteral("SELECT DATE_CREDIT, TYPE_VERSEMENT, SOMME_CREDIT, SOMME_VSERMENT "
                                   "FROM CREDIT WHERE NUM_CLIENT_AUTO = ? AND DATE_CREDIT + 0 <= ?"),
                    {tiers, asOf})
             .values) {
        addEntry(e, row);
        if (row[1].toString() == QLatin1String("CREDIT"))
            balance += scaled(row[2]);
        else if (row[1].toString() == QLatin1String("VERSEMENT"))
            balance -= scaled(row[3]);
    }
    Debt debt;
    debt.balance = asDouble(balance);
    debt.credits = unpaidOf(std::move(e.credits), balance, asOf);
    return debt;
}

QString wayCode(Way way) {
    switch (way) {
    case Way::Print:
        return QStringLiteral("IMPRESSION");
    case Way::Message:
        return QStringLiteral("MESSAGE");
    case Way::ByHand:
        break;
    }
    return QStringLiteral("MANUEL");
}

// The note is trimmed before it is cut to 100 characters, so leading spaces use none of them; a
// blank note is passed as null.
int markReminded(fb::Connection& connection, int tiers, int level, Way way, const QString& note) {
    const QVariant noted = note.trimmed().isEmpty() ? QVariant() : QVariant(note.trimmed().left(100));
    return connection
        .execute(QStringLiteral("EXECUTE PROCEDURE RELANCE_INS(?, ?, ?, ?)"),
                 {tiers, level, wayCode(way), noted})
        .value(0)
        .toInt();
}

// The latest is the one with the highest key, as in lateClients, but with no limit of date.
std::optional<LastReminder> lastReminder(fb::Connection& connection, int tiers) {
    const fb::Rows rows = connection.query(
        QStringLiteral("SELECT FIRST 1 DATE_RELANCE, NIVEAU FROM RELANCE WHERE NUM_CLIENT_AUTO = ? "
                       "ORDER BY CLE_RELANCE DESC"),
        {tiers});
    if (rows.values.empty())
        return std::nullopt;
    return LastReminder{rows.values.front()[0].toDate(), rows.values.front()[1].toInt()};
}

// Takes the highest date of each client, not the highest key; a client never reminded has no entry
// in the hash.
QHash<int, QDate> lastReminderDates(fb::Connection& connection) {
    QHash<int, QDate> dates;
    for (const auto& row : connection
                               .query(QStringLiteral("SELECT NUM_CLIENT_AUTO, MAX(DATE_RELANCE) FROM RELANCE "
                                                     "GROUP BY NUM_CLIENT_AUTO"))
                               .values)
        dates.insert(row[0].toInt(), row[1].toDate());
    return dates;
}

} // namespace reminders
