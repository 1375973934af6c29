#pragma once

#include "data/installation_settings.h"
#include "data/kept_sums_housekeeper.h"
#include "platform/dataset.h"
#include "platform/firebird/fb_connection.h"

#include <QObject>
#include <map>
#include <memory>

// The role of the database that holds the rights a workstation uses (db/schema.sql).
inline const QString kWorkstationRole = QStringLiteral("LEDGER_WORKSTATION");

// The one connection of the application, the datasets several windows share, and the calls of the
// stored procedures. Windows read and write the database only through it.
class DataModule1 : public QObject {
    Q_OBJECT
public:
    explicit DataModule1(QObject* parent = nullptr);
    ~DataModule1() override;

    fb::Connection& connection() { return connection_; }
    const InstallationSettings& settings() const { return settings_; }
    void setSettings(const InstallationSettings& settings) { settings_ = settings; }

    // Start-up: chooses the connection mode from the files of the working folder, opens the
    // connection and the options. Throws fb::Error with the client's text; the connection stays
    // closed and the options unopened on failure.
    void DataModuleCreate(const QString& workingFolder);
    // Opens a given database file in local-file mode (creation command, tests, benchmarks).
    void openDatabase(const fb::ConnectionSettings& settings);
    // Detaches this program from the database, the housekeeping connection included, so that
    // another engine (a server started on the same file) may open it.
    void closeDatabase();
    bool isConnected() const { return connection_.isOpen(); }
    // After the server was lost: attaches again with the same settings and reads the shared datasets
    // that were open again. Throws fb::Error while the server cannot be reached.
    void reconnect();
    // The ledger's user logged in: the database's triggers name it in the log rows of this attachment's
    // changes (context variable LEDGER_USER of the session). Given to the attachment at once when it
    // differs from what it holds, and again after every new attachment. Throws fb::Error.
    void setLedgerUser(const QString& user);
    const QString& ledgerUser() const { return ledgerUser_; }

    // Folds and sweeps the kept sums on a connection of its own, away from the windows; null until
    // the database is open.
    KeptSumsHousekeeper* keptSumsHousekeeper() { return housekeeper_.get(); }

    // The shared datasets, under their names: TIERS_SEL, CREDIT_SEL, FAMILLE_TIERS,
    // BIB_OBSERVATION_CREDIT, BIB_OBSERVATION_VERSEMENT, ENTETE_ENTREPRISE_SEL,
    // ACTION_UTILISATEUR_SEL, OPTION_KORVAL.
    Dataset& dataset(const QString& name);
    Dataset& TIERS_SEL() { return dataset(QStringLiteral("TIERS_SEL")); }
    Dataset& CREDIT_SEL() { return dataset(QStringLiteral("CREDIT_SEL")); }
    Dataset& FAMILLE_TIERS() { return dataset(QStringLiteral("FAMILLE_TIERS")); }
    Dataset& BIB_OBSERVATION_CREDIT() { return dataset(QStringLiteral("BIB_OBSERVATION_CREDIT")); }
    Dataset& BIB_OBSERVATION_VERSEMENT() { return dataset(QStringLiteral("BIB_OBSERVATION_VERSEMENT")); }
    Dataset& ENTETE_ENTREPRISE_SEL() { return dataset(QStringLiteral("ENTETE_ENTREPRISE_SEL")); }
    Dataset& ACTION_UTILISATEUR_SEL() { return dataset(QStringLiteral("ACTION_UTILISATEUR_SEL")); }
    Dataset& OPTION_KORVAL() { return dataset(QStringLiteral("OPTION_KORVAL")); }

    // The statement of TIERS_SEL without a condition; the search adds its WHERE before the ORDER BY.
    static QString tiersSelectSql(const QString& where = {});
    // The name search of TIERS_SEL: names containing the text, compared as stored, "%" and "_" typed
    // acting as wildcards; the one parameter is tiersNamePattern(text).
    static QString tiersByNameSql();
    static QString tiersNamePattern(const QString& text);

    // Opens the datasets the main window shows when it is shown. The tiers list is read in steps: its
    // first rows now, the rest while the application is idle.
    void openMainDatasets();
    static constexpr int kFirstTiersRows = 200;

    // EXECUTE PROCEDURE with every parameter of the procedure, in its order; a parameter the
    // operation does not set is passed as a null QVariant.
    void callProcedure(const QString& procedure, const QVariantList& params);
    static int parameterCount(const QString& procedure);

signals:
    void reconnected();
    // The connection is about to close or to be replaced: connections of the same settings that
    // others hold let go of the database too.
    void detaching();

private:
    void addDataset(const QString& name, const QString& sql, bool lazy = false);

    void giveLedgerUserToTheAttachment();

    fb::Connection connection_;
    InstallationSettings settings_;
    QString ledgerUser_;
    bool attachmentHasLedgerUser_ = false; // false after each new attachment
    std::map<QString, std::unique_ptr<Dataset>> datasets_;
    std::unique_ptr<KeptSumsHousekeeper> housekeeper_; // stops before the connection closes
};
