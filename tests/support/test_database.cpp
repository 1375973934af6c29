/*
 * Gives each test its own database by copying a template that is built once, because creating the
 * schema and hashing a password are slow. The template is made under a file lock, and its settings
 * are kept beside it. TestDatabase copies both into a temporary folder and opens a DataModule1
 * there; its helpers then write rows over that module's connection. The server's address and
 * password, when there is one, come from the environment.
 */
#include "tests/support/test_database.h"

#include "data/action_log.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/database_creator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

QString testTemplateDatabase() {
    return QStringLiteral(LEDGER_TEST_TEMPLATE);
}

namespace {
// Hashing the deletion password is slow on purpose: it is done once, with the template.
QString templateSettingsFile() {
    return testTemplateDatabase() + QStringLiteral(".settings.ini");
}
} // namespace

void makeTestTemplateDatabase() {
    const QString file = testTemplateDatabase();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Several test processes may start together: one creates, the others wait on the lock.
    const QByteArray lockPath = (file + QStringLiteral(".lock")).toLocal8Bit();
    const int lock = ::open(lockPath.constData(), O_CREAT | O_RDWR, 0600);
    ::flock(lock, LOCK_EX);
    // Checked only once the lock is held: a process that had to wait finds the template finished
    // and skips the work.
    if (!QFileInfo::exists(file)) {
        // The database is built under another name and renamed last, after the settings are saved.
        // A file with the final name is therefore complete and has its settings, and what an
        // interrupted run left is removed first.
        const QString partial = file + QStringLiteral(".new");
        QFile::remove(partial);
        createLedgerDatabase(partial, test_passwords::kAdmin);
        InstallationSettings settings;
        settings.deletionPasswordHash = password_hash::hash(test_passwords::kDeletion);
        settings.save(templateSettingsFile());
        QFile::rename(partial, file);
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
}

TestDatabase::TestDatabase() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    makeTestTemplateDatabase();
    folder_ = withTrailingSeparator(dir_.path());
    QDir().mkpath(folder_ + QStringLiteral("data"));
    const QString file = databaseFile();
    if (!QFile::copy(testTemplateDatabase(), file))
        throw std::runtime_error("cannot copy the template database");
    // The copy takes over the template's permissions, so the owner's read and write rights are set
    // explicitly.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Loading the template's settings reuses the stored hash of the deletion password, so no test
    // pays for hashing it again.
    const InstallationSettings settings = InstallationSettings::load(templateSettingsFile());
    settings.save(InstallationSettings::fileFor(folder_));
    dm_ = std::make_unique<DataModule1>();
    // The settings and the copied database must be in place before DataModuleCreate is given the
    // folder.
    dm_->setSettings(settings);
    dm_->DataModuleCreate(folder_);
}

TestDatabase::~TestDatabase() {
    // The module goes before the temporary folder, which is deleted with its contents when dir_ is
    // destroyed.
    dm_.reset();
}

QString TestDatabase::databaseFile() const {
    return connectionModeOf(folder_).localDatabase;
}

// The books a case starts from are loaded as they stand, without log rows of their own (the flag of
// loadingWithoutLog, set and cleared in one statement so that it joins a transaction under way).
int TestDatabase::addTiers(const QString& name, const QString& type, int family) {
    // The parameters are bound in the block's header, since its body can only use named variables.
    // RETURNING puts the new key into K and SUSPEND sends it back as the single row read here.
    return connection()
        .execute(QStringLiteral(
                     "EXECUTE BLOCK (N VARCHAR(60) = ?, TT VARCHAR(30) = ?, F INTEGER = ?) RETURNS (K INTEGER) AS "
                     "BEGIN RDB$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', '1'); "
                     "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS, CHOIX_DATE_LIMITE) "
                     "VALUES (:N, :TT, :F, '0') RETURNING NUM_CLIENT_AUTO INTO :K; "
                     "RDB$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', NULL); SUSPEND; END"),
                 {name, type, family})
        .value(0)
        .toInt();
}

int TestDatabase::addEntry(int tiers, const QString& kind, double amount, const QDate& date,
                           const QString& tiersType) {
    // As in a real entry, one of the two sums is zero: CREDIT 80 stores 80 and 0, any other kind 0
    // and 80. The time is fixed at 10:00, so entries of one day do not differ by it.
    const bool credit = kind == QLatin1String("CREDIT");
    return connection()
        .execute(QStringLiteral(
                     "EXECUTE BLOCK (T INTEGER = ?, C DOUBLE PRECISION = ?, V DOUBLE PRECISION = ?, D DATE = ?, "
                     "H TIME = ?, KIND VARCHAR(10) = ?, TT VARCHAR(30) = ?) RETURNS (K INTEGER) AS "
                     "BEGIN RDB$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', '1'); "
                     "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TIME_CREDIT, "
                     "TYPE_VERSEMENT, TYPE_TIERS, NOM_USER) VALUES (:T, :C, :V, :D, :H, :KIND, :TT, 'ADMIN') "
                     "RETURNING NUM_CREDIT_AUTO INTO :K; "
                     "RDB$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', NULL); SUSPEND; END"),
                 {tiers, credit ? amount : 0.0, credit ? 0.0 : amount, date, QTime(10, 0), kind, tiersType})
        .value(0)
        .toInt();
}

void TestDatabase::load(const QString& sql, const QVariantList& params) {
    // The loading flag lives in the transaction's context, so the flag and the statement must
    // share one transaction. If the statement throws, the commit is not reached.
    fb::Transaction transaction(connection());
    loadingWithoutLog(connection());
    connection().execute(sql, params);
    transaction.commit();
}

// A plain insert: unlike the helpers above, it does not set the loading flag.
int TestDatabase::addFamily(const QString& code, const QString& name) {
    return connection()
        .execute(QStringLiteral("INSERT INTO FAMILLE_TIERS (COD_FAMI, NOM_FAMILLE_TIERS) VALUES (?, ?) "
                                "RETURNING CLE_FAMILLE_TIERS"),
                 {code, name})
        .value(0)
        .toInt();
}

int TestDatabase::count(const QString& table, const QString& where) {
    // Both arguments become part of the SQL text, so values in the condition need their own
    // quotes. An empty condition leaves out WHERE and counts the whole table.
    return connection()
        .query(QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                   .arg(table, where.isEmpty() ? QString() : "WHERE " + where))
        .values.front()[0]
        .toInt();
}

std::optional<TestServer> testServer() {
    TestServer server{qEnvironmentVariable("LEDGER_TEST_SERVER"),
                      qEnvironmentVariable("LEDGER_TEST_SERVER_PASSWORD")};
    // Both variables are needed; an address without a password counts as no server.
    if (server.address.isEmpty() || server.password.isEmpty())
        return std::nullopt;
    return server;
}
