#pragma once

#include "data/data_module.h"
#include "platform/firebird/fb_error.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// Passwords of the template database the tests start from.
namespace test_passwords {
inline const QString kAdmin = QStringLiteral("AB12C");
inline const QString kDeletion = QStringLiteral("4321");
} // namespace test_passwords

// The tests' own Firebird server that the test command started (scripts/test.sh), if any.
struct TestServer {
    QString address;  // "127.0.0.1/PORT", put before ":path" to name a database on it
    QString password; // SYSDBA's
};
std::optional<TestServer> testServer();

// The template database, created once per test run from the schema.
QString testTemplateDatabase();
void makeTestTemplateDatabase();

// A fresh working folder for one test: data/KORVAL.ORL copied from the template, the installation's
// settings beside it, and a DataModule1 connected to it in local-file mode.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    const QString& workingFolder() const { return folder_; }
    QString databaseFile() const;
    DataModule1& dm() { return *dm_; }
    fb::Connection& connection() { return dm_->connection(); }

    // Helpers to set up cases; each writes directly and returns the new key.
    int addTiers(const QString& name, const QString& type = QStringLiteral("CLIENT"), int family = 0);
    int addEntry(int tiers, const QString& kind, double amount, const QDate& date,
                 const QString& tiersType = QStringLiteral("CLIENT"));
    int addFamily(const QString& code, const QString& name);
    // A statement that sets up a case's books, without log rows of its own.
    void load(const QString& sql, const QVariantList& params = {});
    int count(const QString& table, const QString& where = {});

private:
    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<DataModule1> dm_;
};
