#include "data/snapshot_archive.h"

#include "data/archive.h"
#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_table_copy.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

// The tables each table's foreign keys name (itself aside).
QMultiMap<QString, QString> parentsOf(fb::Connection& archive) {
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
    return parents;
}

// Writes the tables into the archive on a few attachments at once (the engine writes each on a thread
// of its own), the largest first, each table in one transaction; a table starts once the tables its
// foreign keys name are committed. The rows all come from the one snapshot of `source`.
class Loader {
public:
    Loader(fb::Connection& source, const QString& file, const Columns& tables,
           const QMap<QString, qint64>& counts, QMultiMap<QString, QString> parents,
           const std::function<void(double)>& progress)
        : source_(source), file_(file), tables_(tables), counts_(counts), parents_(std::move(parents)),
          progress_(progress) {
        waiting_ = tables.keys();
        std::stable_sort(waiting_.begin(), waiting_.end(),
                         [&](const QString& a, const QString& b) { return counts_[a] > counts_[b]; });
        for (qint64 n : counts)
            total_ += n;
    }

    void run(int attachments) {
        std::vector<std::thread> workers;
        for (int i = 0; i < attachments; ++i)
            workers.emplace_back([this] { work(); });
        for (std::thread& worker : workers)
            worker.join();
        if (failure_)
            throw *failure_;
    }

private:
    std::optional<QString> next() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (failure_ || waiting_.isEmpty())
                return std::nullopt;
            const auto ready = std::find_if(waiting_.begin(), waiting_.end(), [&](const QString& table) {
                const QStringList named = parents_.values(table);
                return std::all_of(named.begin(), named.end(), [&](const QString& parent) {
                    return committed_.contains(parent) || !tables_.contains(parent);
                });
            });
            // A cycle of foreign keys: the engine judges the rest as they come.
            if (ready != waiting_.end() || running_ == 0) {
                const auto taken = ready != waiting_.end() ? ready : waiting_.begin();
                const QString table = *taken;
                waiting_.erase(taken);
                ++running_;
                return table;
            }
            changed_.wait(lock);
        }
    }

    void ended(const QString& table, std::optional<Error> failure) {
        std::lock_guard lock(mutex_);
        --running_;
        if (failure && !failure_)
            failure_ = std::move(failure);
        else if (!failure)
            committed_.insert(table);
        changed_.notify_all();
    }

    void copied(const QString& table, qint64 rows) {
        std::lock_guard lock(mutex_);
        if (failure_)
            throw Error(Failure::Engine, QStringLiteral("stopped"));
        done_ += rows - written_[table];
        written_[table] = rows;
        progress_(double(done_) / double(std::max<qint64>(total_, 1)));
    }

    void load(fb::Connection& target, const QString& table) {
        QStringList names;
        for (const QString& column : tables_[table])
            names << quoted(column);
        const QString list = names.join(", ");
        const QString marks = QStringList(names.size(), QStringLiteral("?")).join(", ");
        fb::Transaction writing(target);
        const qint64 rows =
            fb::copyRows(source_, QStringLiteral("SELECT %1 FROM %2").arg(list, quoted(table)), target,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), list, marks),
                         [&](qint64 n) { copied(table, n); });
        if (rows != counts_[table])
            throw Error(Failure::CheckFailed,
                        QStringLiteral("%1: %2 rows copied of %3").arg(table).arg(rows).arg(counts_[table]));
        writing.commit();
    }

    void work() {
        fb::Connection target;
        try {
            fb::ConnectionSettings settings;
            settings.database = file_;
            target.open(settings);
        } catch (const fb::Error& e) {
            std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = Error(Failure::Engine, e.text());
            changed_.notify_all();
            return;
        }
        while (const std::optional<QString> table = next()) {
            try {
                load(target, *table);
                ended(*table, std::nullopt);
            } catch (const Error& e) {
                ended(*table, e);
            } catch (const fb::Error& e) {
                ended(*table, Error(Failure::Engine, e.text()));
            } catch (const std::exception& e) {
                ended(*table, Error(Failure::Engine, QString::fromUtf8(e.what())));
            }
        }
    }

    fb::Connection& source_;
    QString file_;
    const Columns& tables_;
    const QMap<QString, qint64>& counts_;
    QMultiMap<QString, QString> parents_;
    const std::function<void(double)>& progress_;

    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList waiting_;
    QSet<QString> committed_;
    int running_ = 0;
    std::optional<Error> failure_;
    QMap<QString, qint64> written_;
    qint64 done_ = 0;
    qint64 total_ = 0;
};

QStringList namesOf(fb::Connection& c, const QString& sql) {
    QStringList names;
    for (const auto& row : c.query(sql).values)
        names << row[0].toString();
    return names;
}

// Where each sequence of the server stands. The workstation's role, which draws no number itself, reads
// them through LEDGER_SEQUENCE_VALUES; a database without it is read with GEN_ID(g, 0) where the role
// still has USAGE; otherwise the sequence is taken to stand at the highest key of the tables whose
// triggers draw from it (or of the table it is named after, GEN_<TABLE>): every key the snapshot holds
// stays below what the archive gives next.
QMap<QString, qint64> sequencesOf(fb::Connection& source, const Columns& tables) {
    QMap<QString, qint64> values;
    try {
        const fb::Rows read = source.query(
            QStringLiteral("SELECT TRIM(SEQUENCE_NAME), SEQUENCE_VALUE FROM LEDGER_SEQUENCE_VALUES"));
        for (const QVector<QVariant>& row : read.values)
            values[row[0].toString()] = row[1].toLongLong();
    } catch (const fb::Error&) {
        // an older database: each sequence below
    }
    for (const QString& sequence : namesOf(source, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM "
                                                                  "RDB$GENERATORS WHERE "
                                                                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
        if (values.contains(sequence))
            continue;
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
    const QMultiMap<QString, QString> parents = parentsOf(archive);
    // Whatever the schema itself wrote goes: the archive holds the server's rows only. A table named
    // by another's foreign key empties after it, at a later pass.
    for (QStringList left = tables.keys(); !left.isEmpty();) {
        QStringList kept;
        for (const QString& table : left) {
            try {
                archive.execute(QStringLiteral("DELETE FROM %1").arg(quoted(table)));
            } catch (const fb::Error& e) {
                if (e.kind() != fb::Error::Kind::ForeignKey)
                    throw;
                kept << table;
            }
        }
        if (kept.size() == left.size())
            throw Error(Failure::Engine,
                        QStringLiteral("The schema's rows in %1 cannot be removed").arg(kept.join(", ")));
        left = kept;
    }
    progress(0.04);

    // Two attachments: the entries load while the log does, each as fast as one thread writes.
    Loader(source, file, tables, counts, parents, [&](double fraction) {
        progress(0.04 + 0.81 * fraction);
    }).run(2);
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
