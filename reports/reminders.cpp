#include "reports/reminders.h"

#include "data/options.h"
#include "reports/balance_alert.h"
#include "reports/debt_aging.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace reminders {

namespace {

using Amount = qint64; // ten-thousandths, as the age of debts counts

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

struct Entries {
    std::vector<Credit> credits;
    QDate lastPaymentDate;
    Amount lastPayment = 0;
};

// The credits still owed out of `balance`, oldest first: the newest credits are what is left unpaid.
std::vector<UnpaidCredit> unpaidOf(std::vector<Credit> credits, Amount balance, const QDate& asOf) {
    std::stable_sort(credits.begin(), credits.end(),
                     [](const Credit& a, const Credit& b) { return a.date > b.date; });
    std::vector<UnpaidCredit> unpaid;
    Amount left = balance;
    for (const Credit& c : credits) {
        if (left <= 0)
            break;
        const Amount part = std::min(left, c.amount);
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
        if (!e.lastPaymentDate.isValid() || date > e.lastPaymentDate) {
            e.lastPaymentDate = date;
            e.lastPayment = scaled(row[3]);
        } else if (date == e.lastPaymentDate) {
            e.lastPayment += scaled(row[3]);
        }
    }
}

QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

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

void writeLevels(DataModule1& dm, const Levels& levels) {
    if (!(levels.days[0] > 0 && levels.days[0] < levels.days[1] && levels.days[1] < levels.days[2]))
        throw std::invalid_argument("reminder levels must increase from more than 0 days");
    for (int i = 0; i < 3; ++i)
        writeString(dm, kLevelOption.arg(i + 1), QString::number(levels.days[size_t(i)]));
}

int levelOfLateness(const Levels& levels, int days) {
    int level = 0;
    for (int i = 0; i < 3; ++i)
        if (days >= levels.days[size_t(i)])
            level = i + 1;
    return level;
}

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

fb::Rows lateClients(fb::Connection& connection, const QDate& asOf, const Levels& levels) {
    fb::Rows out;
    out.columns = columns();
    if (!asOf.isValid())
        return out;
    const fb::Rows tiers =
        connection.query(QStringLiteral("SELECT NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, TELEPHONE, "
                                        "TYPE_TIERS, SOLDE_MAX, CHOIX_DATE_LIMITE, "
                                        "DATE_LIMITE_REGLEMENT FROM TIERS WHERE TYPE_TIERS = 'CLIENT'"));
    const debt_aging::Aging aging = debt_aging::read(connection, asOf, &tiers);
    const int agingKey = aging.rows.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    const int agingBalance = aging.rows.columnIndex(QStringLiteral("SOLDE"));
    std::unordered_map<int, Amount> owing;
    for (const auto& row : aging.rows.values)
        if (scaled(row[agingBalance]) > 0)
            owing.emplace(row[agingKey].toInt(), scaled(row[agingBalance]));

    std::unordered_map<int, Entries> entries;
    {
        fb::Cursor cursor(connection,
                          QStringLiteral("SELECT NUM_CLIENT_AUTO, DATE_CREDIT, TYPE_VERSEMENT, SOMME_CREDIT, "
                                         "SOMME_VSERMENT FROM CREDIT WHERE DATE_CREDIT <= ?"),
                          {asOf});
        QVector<QVariant> row;
        while (cursor.fetch(row)) {
            const int key = row[0].toInt();
            if (!owing.count(key))
                continue;
            addEntry(entries[key], {row[1], row[2], row[3], row[4]});
        }
    }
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
    const int key = tiers.columnIndex(QStringLiteral("NUM_CLIENT_AUTO"));
    for (const auto& t : tiers.values) {
        const auto debt = owing.find(t[key].toInt());
        if (debt == owing.end())
            continue;
        Entries& e = entries[debt->first];
        const std::vector<UnpaidCredit> unpaid = unpaidOf(std::move(e.credits), debt->second, asOf);
        const int age = unpaid.empty() ? 0 : unpaid.front().age;
        const BalanceAlert alert =
            balanceAlert(asDouble(debt->second), t[5].toDouble(), t[6].toString(), t[7].toDate(), asOf);
        int lateness = age;
        if (alert.pastDueDate)
            lateness = std::max(lateness, int(t[7].toDate().daysTo(asOf)));
        int level = levelOfLateness(levels, lateness);
        if (level == 0 && !alert.any())
            continue;
        level = std::max(level, 1);
        const auto last = reminded.find(debt->first);
        if (last != reminded.end()) {
            const bool recent = last->second.date.daysTo(asOf) < kDaysBeforeNextLevel;
            level = std::min(level, std::max(1, last->second.level + (recent ? 0 : 1)));
        }
        QVector<QVariant> v;
        v.reserve(out.columns.size());
        v << t[0] << t[1] << t[2] << t[3] << asDouble(debt->second)
          << dateOrNull(unpaid.empty() ? QDate() : unpaid.front().date) << age
          << dateOrNull(e.lastPaymentDate)
          << (e.lastPaymentDate.isValid() ? QVariant(asDouble(e.lastPayment)) : QVariant()) << level
          << (last != reminded.end() ? dateOrNull(last->second.date) : dateOrNull(QDate()))
          << (last != reminded.end() ? QVariant(last->second.level) : QVariant());
        lines.push_back({age, std::move(v)});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.age > b.age; });
    out.values.reserve(lines.size());
    for (Line& l : lines)
        out.values.push_back(std::move(l.values));
    return out;
}

Debt debtOf(fb::Connection& connection, int tiers, const QDate& asOf) {
    Entries e;
    Amount balance = 0;
    for (const auto& row :
         connection
             .query(QStringLiteral("SELECT DATE_CREDIT, TYPE_VERSEMENT, SOMME_CREDIT, SOMME_VSERMENT "
                                   "FROM CREDIT WHERE NUM_CLIENT_AUTO = ? AND DATE_CREDIT <= ?"),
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

int markReminded(fb::Connection& connection, int tiers, int level, Way way, const QString& note) {
    const QVariant noted = note.trimmed().isEmpty() ? QVariant() : QVariant(note.trimmed().left(100));
    return connection
        .execute(QStringLiteral("EXECUTE PROCEDURE RELANCE_INS(?, ?, ?, ?)"),
                 {tiers, level, wayCode(way), noted})
        .value(0)
        .toInt();
}

std::optional<LastReminder> lastReminder(fb::Connection& connection, int tiers) {
    const fb::Rows rows = connection.query(
        QStringLiteral("SELECT FIRST 1 DATE_RELANCE, NIVEAU FROM RELANCE WHERE NUM_CLIENT_AUTO = ? "
                       "ORDER BY CLE_RELANCE DESC"),
        {tiers});
    if (rows.values.empty())
        return std::nullopt;
    return LastReminder{rows.values.front()[0].toDate(), rows.values.front()[1].toInt()};
}

} // namespace reminders
