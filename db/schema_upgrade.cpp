/*
 * Brings a database from its recorded schema version to the highest one built into the program.
 * Upgrade scripts are read from the program's resources, numbered by their file names and given
 * their program step if they have one. upgradeSchema then picks those above the recorded version
 * and runs them in two transactions, first the schema parts of all, then for each its data part,
 * its program step and its version row. Because the version is written with the data, a failure
 * there leaves the recorded version unchanged and the whole run is repeated later. Scripts and
 * steps must therefore bear being run twice.
 */
#include "db/schema_upgrade.h"

#include "db/upgrade_steps.h"
#include "platform/firebird/fb_connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// In capitals because Firebird stores unquoted names that way and the lookup compares with the
// stored name.
const QString kVersionTable = QStringLiteral("LEDGER_SCHEMA_VERSION");

// The table exists in every database made by schema.sql; an older database gets it with its first
// upgrade.
const QString kCreateVersionTable = QStringLiteral(
    "EXECUTE BLOCK AS BEGIN "
    "IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LEDGER_SCHEMA_VERSION')) THEN "
    "EXECUTE STATEMENT 'CREATE TABLE LEDGER_SCHEMA_VERSION (VERSION_NUMBER INTEGER NOT NULL, "
    "APPLIED_AT TIMESTAMP, CONSTRAINT PK_LEDGER_SCHEMA_VERSION PRIMARY KEY (VERSION_NUMBER))'; "
    "END");

// The engine makes a table, procedure or column it is asked for only when the transaction commits:
// rows cannot use them before. A script therefore has its schema part, then "COMMIT;", then its data.
struct ScriptParts {
    QString schema;
    QString data;
};

// Cuts at the first COMMIT line: "CREATE ...;", "COMMIT;", "UPDATE ...;" gives the CREATE as
// schema and the UPDATE as data, with the COMMIT itself in neither. One optional character after
// the word lets the line end with whatever terminator is in force. A script without such a line is
// all schema, with empty data.
ScriptParts split(const QString& script) {
    static const QRegularExpression commitLine(
        QStringLiteral("^[ \\t]*COMMIT([ \\t]+WORK)?[ \\t]*\\S?[ \\t]*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = commitLine.match(script);
    if (!m.hasMatch())
        return {script, {}};
    return {script.left(m.capturedStart()), script.mid(m.capturedEnd())};
}

// Puts the upgrade's file name before the engine's text, so an error in a run of several tells
// which one failed. The result is a plain fb::Error, whatever derived type was thrown.
template <class F> void naming(const SchemaUpgrade& upgrade, F&& f) {
    try {
        f();
    } catch (const fb::Error& e) {
        throw fb::Error(QStringLiteral("%1: %2").arg(upgrade.name, e.text()));
    }
}

bool versionTableExists(fb::Connection& c) {
    return !c.query(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                    {kVersionTable})
                .values.empty();
}

} // namespace

DatabaseTooNew::DatabaseTooNew(int databaseVersion, int programVersion)
    : fb::Error(QStringLiteral("The database has schema version %1; this program knows versions up to %2")
                    .arg(databaseVersion)
                    .arg(programVersion)),
      databaseVersion_(databaseVersion), programVersion_(programVersion) {}

// The three leading digits become the number, so 012_name.sql is upgrade 12. A file whose name
// does not fit the pattern is passed over without an error, so a misnamed script never runs.
std::vector<SchemaUpgrade> builtInUpgrades() {
    static const QRegularExpression fileName(QStringLiteral("^(\\d{3})_\\w+\\.sql$"));
    std::vector<SchemaUpgrade> upgrades;
    const QDir folder(QStringLiteral(":/db/upgrades"));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = fileName.match(name);
        if (!m.hasMatch())
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw fb::Error(QStringLiteral("The upgrade %1 cannot be read from the program").arg(name));
        SchemaUpgrade upgrade;
        upgrade.number = m.captured(1).toInt();
        upgrade.name = name;
        upgrade.script = QString::fromUtf8(file.readAll());
        addProgramStep(upgrade);
        upgrades.push_back(std::move(upgrade));
    }
    // programSchemaVersion takes the last element as the highest, so the numeric order must hold.
    std::sort(upgrades.begin(), upgrades.end(),
              [](const SchemaUpgrade& a, const SchemaUpgrade& b) { return a.number < b.number; });
    return upgrades;
}

int programSchemaVersion() {
    const std::vector<SchemaUpgrade> upgrades = builtInUpgrades();
    return upgrades.empty() ? 0 : upgrades.back().number;
}

int recordedSchemaVersion(fb::Connection& c) {
    if (!versionTableExists(c))
        return 0;
    const fb::Rows rows = c.query(QStringLiteral("SELECT MAX(VERSION_NUMBER) FROM LEDGER_SCHEMA_VERSION"));
    // MAX over an empty table still returns one row, holding NULL, which toInt turns into 0, the
    // same answer as for a missing table.
    return rows.values.empty() ? 0 : rows.values.front()[0].toInt();
}

void recordSchemaVersion(fb::Connection& c, int version) {
    if (!versionTableExists(c))
        c.executeScript(kCreateVersionTable);
    // Matching on the number makes a repeat refresh the row's time instead of breaking the primary
    // key.
    c.execute(QStringLiteral("UPDATE OR INSERT INTO LEDGER_SCHEMA_VERSION (VERSION_NUMBER, APPLIED_AT) "
                             "VALUES (?, CURRENT_TIMESTAMP) MATCHING (VERSION_NUMBER)"),
              {version});
}

std::vector<SchemaUpgrade> upgradeSchema(fb::Connection& c, const std::vector<SchemaUpgrade>& upgrades,
                                         const UpgradeProgress& progress) {
    const int recorded = recordedSchemaVersion(c);
    const int known =
        upgrades.empty() ? 0 : std::max_element(upgrades.begin(), upgrades.end(), [](auto& a, auto& b) {
                                   return a.number < b.number;
                               })->number;
    // Stops before anything is written. With version 7 recorded and upgrades known up to 5, this
    // throws; an empty list counts as 0.
    if (recorded > known)
        throw DatabaseTooNew(recorded, known);
    std::vector<SchemaUpgrade> pending;
    // The highest recorded number decides, not the list of rows: at version 4, upgrade 3 is not
    // run even if it was never recorded. A new upgrade therefore needs a number above all those
    // already in use.
    for (const SchemaUpgrade& u : upgrades)
        if (u.number > recorded)
            pending.push_back(u);
    // The caller's list may come in any order, yet an upgrade may build on what a lower one made.
    std::sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a.number < b.number; });
    if (pending.empty())
        return pending;

    if (progress)
        progress(0, int(pending.size()));
    {
        // A scope of its own, so this transaction is over before the data one starts and the new
        // tables and columns can be used there.
        fb::Transaction schema(c);
        c.executeScript(kCreateVersionTable);
        for (const SchemaUpgrade& u : pending)
            naming(u, [&] { c.executeScript(split(u.script).schema); });
        schema.commit();
    }
    {
        fb::Transaction data(c);
        int done = 0;
        for (const SchemaUpgrade& u : pending) {
            // The call for 0 was made before the schema work, so the first upgrade is skipped
            // here. Two pending upgrades give (0, 2) and then (1, 2); there is no closing (2, 2).
            if (progress && done > 0)
                progress(done, int(pending.size()));
            naming(u, [&] {
                c.executeScript(split(u.script).data);
                if (u.programStep)
                    u.programStep(c);
                recordSchemaVersion(c, u.number);
            });
            ++done;
        }
        data.commit();
    }
    return pending;
}
