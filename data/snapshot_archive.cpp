#include "data/snapshot_archive.h"

#include "data/archive.h"
#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_table_copy.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace archive {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

// The tables of the books and their columns (computed columns aside: they hold nothing of their own).
using Columns = QMap<QString, QStringList>;

Columns columnsOf(fb::Connection& c) {
    Columns columns;
    for (const auto& row :
         c.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                "AND COALESCE(RDB$RELATION_TYPE, 0) = 0"))
             .values)
        columns[row[0].toString()];
    const fb::Rows rows = c.query(QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE f.RDB$COMPUTED_BLR IS NULL AND COALESCE(rf.RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
    for (const auto& row : rows.values)
        if (auto it = columns.find(row[0].toString()); it != columns.end())
            it->append(row[1].toString());
    return columns;
}

// What differs between the server's tables and those the schema made here: the archive would not
// hold the same books.
QStringList differences(const Columns& server, const Columns& archive) {
    QStringList missing;
    for (auto it = server.begin(); it != server.end(); ++it) {
        if (!archive.contains(it.key())) {
            missing << it.key();
            continue;
        }
        const QStringList& here = archive[it.key()];
        for (const QString& column : it.value())
            if (!here.contains(column))
                missing << it.key() + '.' + column;
        for (const QString& column : here)
            if (!it.value().contains(column))
                missing << it.key() + '.' + column;
    }
    for (auto it = archive.begin(); it != archive.end(); ++it)
        if (!server.contains(it.key()))
            missing << it.key();
    return missing;
}

// The tables in an order where each comes after those its foreign keys name.
QStringList loadingOrder(fb::Connection& archive, const QStringList& tables) {
    QMultiMap<QString, QString> parents;
    for (const auto& row :
         archive
             .query(QStringLiteral(
                 "SELECT TRIM(child.RDB$RELATION_NAME), TRIM(parent.RDB$RELATION_NAME) "
                 "FROM RDB$REF_CONSTRAINTS r "
                 "JOIN RDB$RELATION_CONSTRAINTS child ON child.RDB$CONSTRAINT_NAME = r.RDB$CONSTRAINT_NAME "
                 "JOIN RDB$RELATION_CONSTRAINTS parent ON parent.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ"))
             .values)
        if (row[0] != row[1])
            parents.insert(row[0].toString(), row[1].toString());
    QStringList order;
    QStringList left = tables;
    while (!left.isEmpty()) {
        const auto ready = std::find_if(left.begin(), left.end(), [&](const QString& table) {
            const QStringList named = parents.values(table);
            return std::all_of(named.begin(), named.end(),
                               [&](const QString& parent) { return !left.contains(parent); });
        });
        // A cycle of foreign keys: the rest in name order, which the engine then judges.
        const auto next = ready == left.end() ? left.begin() : ready;
        order << *next;
        left.erase(next);
    }
    return order;
}

QStringList namesOf(fb::Connection& c, const QString& sql) {
    QStringList names;
    for (const auto& row : c.query(sql).values)
        names << row[0].toString();
    return names;
}

// Where each sequence of the server stands. The workstation's role reads a sequence with GEN_ID(g, 0)
// while it has USAGE on it; without, the sequence is taken to stand at the highest key of the tables
// whose triggers draw from it (or of the table it is named after, GEN_<TABLE>): every key the
// snapshot holds stays below what the archive gives next.
QMap<QString, qint64> sequencesOf(fb::Connection& source, const Columns& tables) {
    QMap<QString, qint64> values;
    for (const QString& sequence : namesOf(source, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM "
                                                                  "RDB$GENERATORS WHERE "
                                                                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
        try {
            values[sequence] =
                source.query(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(quoted(sequence)))
                    .values.front()[0]
                    .toLongLong();
            continue;
        } catch (const fb::Error&) {
            // no USAGE: from the keys below
        }
        QStringList users = namesOf(
            source, QStringLiteral("SELECT DISTINCT TRIM(t.RDB$RELATION_NAME) FROM RDB$DEPENDENCIES d "
                                   "JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = d.RDB$DEPENDENT_NAME "
                                   "WHERE d.RDB$DEPENDED_ON_TYPE = 14 AND d.RDB$DEPENDENT_TYPE = 2 "
                                   "AND t.RDB$RELATION_NAME IS NOT NULL AND d.RDB$DEPENDED_ON_NAME = '%1'")
                        .arg(sequence));
        if (sequence.startsWith(QStringLiteral("GEN_")) && tables.contains(sequence.mid(4)))
            users << sequence.mid(4);
        qint64 highest = 0;
        for (const QString& table : users) {
            const QStringList key = namesOf(
                source,
                QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                               "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                               "WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND c.RDB$RELATION_NAME = '%1'")
                    .arg(table));
            if (key.size() != 1)
                continue;
            const QVariant max =
                source.query(QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(key[0]), quoted(table)))
                    .values.front()[0];
            highest = std::max(highest, max.isNull() ? 0 : max.toLongLong());
        }
        values[sequence] = highest;
    }
    return values;
}

void executeEach(fb::Connection& c, const QStringList& statements) {
    for (const QString& statement : statements)
        c.executeScript(statement + ';');
}

} // namespace

SnapshotCopy copyFromSnapshot(const fb::ConnectionSettings& database, const QString& schema,
                              const QString& file, const std::function<void(double)>& progress) {
    if (schema.trimmed().isEmpty())
        throw Error(Failure::Engine, QStringLiteral("No schema to make the archive from"));
    fb::Connection source;
    try {
        fb::ConnectionSettings settings = database;
        settings.pageBuffers = 0;
        source.open(settings);
    } catch (const fb::Error& e) {
        throw Error(Failure::Engine, e.text());
    }
    // One read-only snapshot for every row and every count: the archive is the books as they were when
    // it began, whatever other workstations save meanwhile.
    fb::Transaction snapshot(source, fb::Isolation::ReadOnlySnapshot);
    const Columns tables = columnsOf(source);
    QMap<QString, qint64> counts;
    qint64 total = 0;
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        counts[it.key()] = source.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(it.key())))
                               .values.front()[0]
                               .toLongLong();
        total += counts[it.key()];
    }
    const QMap<QString, qint64> sequences = sequencesOf(source, tables);
    progress(0.02);

    // Made by this workstation's engine, whose owner this program is: the schema's triggers and indexes
    // can be set aside while the rows are written. The disk is waited for once, at the end, not at
    // every page.
    fb::Connection archive;
    fb::ConnectionSettings local;
    local.database = file;
    local.forcedWrites = false;
    archive.create(local);
    archive.executeScript(schema);
    const QStringList mismatch = differences(tables, columnsOf(archive));
    if (!mismatch.isEmpty())
        throw Error(
            Failure::Engine,
            QStringLiteral("The server's tables differ from this program's: %1").arg(mismatch.join(", ")));
    const QStringList triggers =
        namesOf(archive,
                QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                               "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    // Indexes of constraints stay: the engine keeps them active.
    const QStringList indexes =
        namesOf(archive,
                QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i WHERE "
                               "COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(i.RDB$INDEX_INACTIVE, 0) = 0 "
                               "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS c "
                               "WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"));
    QStringList off;
    for (const QString& t : triggers)
        off << QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(quoted(t));
    for (const QString& i : indexes)
        off << QStringLiteral("ALTER INDEX %1 INACTIVE").arg(quoted(i));
    executeEach(archive, off);
    const QStringList order = loadingOrder(archive, tables.keys());
    {
        // Whatever the schema itself wrote goes: the archive holds the server's rows only.
        fb::Transaction emptying(archive);
        for (auto table = order.rbegin(); table != order.rend(); ++table)
            archive.execute(QStringLiteral("DELETE FROM %1").arg(quoted(*table)));
        emptying.commit();
    }
    progress(0.04);

    qint64 done = 0;
    {
        fb::Transaction load(archive);
        for (const QString& table : order) {
            const QStringList& columns = tables[table];
            QStringList names;
            for (const QString& column : columns)
                names << quoted(column);
            const QString list = names.join(", ");
            const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(", ");
            const qint64 copied = fb::copyRows(
                source, QStringLiteral("SELECT %1 FROM %2").arg(list, quoted(table)), archive,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), list, marks),
                [&](qint64 rows) {
                    progress(0.04 + 0.81 * double(done + rows) / double(std::max<qint64>(total, 1)));
                });
            if (copied != counts[table])
                throw Error(
                    Failure::CheckFailed,
                    QStringLiteral("%1: %2 rows copied of %3").arg(table).arg(copied).arg(counts[table]));
            done += copied;
        }
        load.commit();
    }
    snapshot.commit();
    source.close();

    QStringList on;
    for (auto it = sequences.begin(); it != sequences.end(); ++it)
        on << QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(quoted(it.key())).arg(it.value());
    for (const QString& i : indexes)
        on << QStringLiteral("ALTER INDEX %1 ACTIVE").arg(quoted(i));
    for (const QString& t : triggers)
        on << QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(quoted(t));
    executeEach(archive, on);
    archive.close();
    progress(0.97);

    // Written to the disk at once from now on, as a database in use is: a restored archive is one.
    local.forcedWrites = true;
    archive.open(local);
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const qint64 held = archive.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(it.key())))
                                .values.front()[0]
                                .toLongLong();
        if (held != it.value())
            throw Error(
                Failure::CheckFailed,
                QStringLiteral("%1: %2 rows of %3 in %4").arg(it.key()).arg(held).arg(it.value()).arg(file));
    }
    archive.close();
    progress(1.0);
    return {counts.value(QStringLiteral("CREDIT")), total};
}

} // namespace archive
