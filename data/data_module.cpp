#include "data/data_module.h"

#include "data/row_checks.h"
#include "data/working_folder.h"
#include "platform/firebird/fb_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

// Every procedure of the database with the number of its parameters (the columns of its table,
// or the key alone for a deletion).
const std::map<QString, int>& procedures() {
    static const std::map<QString, int> list = {
        {QStringLiteral("IMPORT_TIERS_LOG"), 2},
        {QStringLiteral("DELETION_PASSWORD_RESET_LOG"), 0},
        {QStringLiteral("TIERS_INS"), 14},
        {QStringLiteral("TIERS_UPD"), 14},
        {QStringLiteral("TIERS_IU"), 14},
        {QStringLiteral("TIERS_DEL"), 1},
        {QStringLiteral("CREDIT_INS"), 17},
        {QStringLiteral("CREDIT_UPD"), 17},
        {QStringLiteral("CREDIT_IU"), 17},
        {QStringLiteral("CREDIT_DEL"), 1},
        {QStringLiteral("ACTION_UTILISATEUR_INS"), 8},
        {QStringLiteral("BIB_OBSERVATION_CREDIT_INS"), 3},
        {QStringLiteral("BIB_OBSERVATION_CREDIT_UPD"), 3},
        {QStringLiteral("BIB_OBSERVATION_VERSEMENT_INS"), 3},
        {QStringLiteral("BIB_OBSERVATION_VERSEMENT_UPD"), 3},
        {QStringLiteral("ENTETE_ENTREPRISE_INS"), 15},
        {QStringLiteral("ENTETE_ENTREPRISE_UPD"), 15},
        {QStringLiteral("ENTETE_ENTREPRISE_IU"), 15},
        {QStringLiteral("ENTETE_ENTREPRISE_DEL"), 1},
        {QStringLiteral("FAMILLE_TIERS_IU"), 3},
        {QStringLiteral("FAMILLE_TIERS_DEL"), 1},
        {QStringLiteral("UTILISATEUR_IU"), 3},
        {QStringLiteral("UTILISATEUR_DEL"), 1},
        {QStringLiteral("UTILISATEUR_PASSWORD_SET"), 3},
    };
    return list;
}

// In local-file mode the engine's page cache is part of the workstation's memory. At shop scale
// (100,000 tiers, 2,000,000 entries) 2,048 pages of 16 KB keep the program near 180 MB after login and
// under 400 MB with a year's statistics shown, where 16,384 pages took 275 and 545 MB: the busiest
// tiers's entries lie on as many pages as they have rows. The pages the cache lacks come from the
// system's file cache; a key typed and a selection take the same time with either, only a busy
// tiers's list read whole while idle is slower (100 -> 127 ms).
constexpr int kLocalPageBuffers = 2048;

} // namespace

DataModule1::DataModule1(QObject* parent) : QObject(parent) {
    row_checks::installWording();
    addDataset(QStringLiteral("TIERS_SEL"), tiersSelectSql());
    // No window shows the whole ledger or the whole log: they are read only when asked for.
    addDataset(QStringLiteral("CREDIT_SEL"), QStringLiteral("SELECT * FROM CREDIT ORDER BY NUM_CREDIT_AUTO"),
               true);
    addDataset(QStringLiteral("FAMILLE_TIERS"),
               QStringLiteral("SELECT CLE_FAMILLE_TIERS, COD_FAMI, NOM_FAMILLE_TIERS FROM FAMILLE_TIERS "
                              "ORDER BY CLE_FAMILLE_TIERS"));
    addDataset(QStringLiteral("BIB_OBSERVATION_CREDIT"),
               QStringLiteral("SELECT * FROM BIB_OBSERVATION_CREDIT ORDER BY CLE_OBSERVATION_CREDIT"));
    addDataset(QStringLiteral("BIB_OBSERVATION_VERSEMENT"),
               QStringLiteral("SELECT * FROM BIB_OBSERVATION_VERSEMENT ORDER BY CLE_OBSERVATION_VERSEMENT"));
    addDataset(QStringLiteral("ENTETE_ENTREPRISE_SEL"),
               QStringLiteral("SELECT * FROM ENTETE_ENTREPRISE ORDER BY CLE_ENTREPRISE"));
    addDataset(QStringLiteral("ACTION_UTILISATEUR_SEL"),
               QStringLiteral("SELECT * FROM ACTION_UTILISATEUR_SEL ORDER BY CODE_ACTION_AUTO"), true);
    addDataset(QStringLiteral("OPTION_KORVAL"), QStringLiteral("SELECT * FROM OPTION_KORVAL"));
}

DataModule1::~DataModule1() = default;

void DataModule1::addDataset(const QString& name, const QString& sql, bool lazy) {
    auto ds = std::make_unique<Dataset>(connection_, name, sql, this);
    ds->setLazy(lazy);
    datasets_.emplace(name, std::move(ds));
}

Dataset& DataModule1::dataset(const QString& name) {
    auto it = datasets_.find(name);
    if (it == datasets_.end())
        throw fb::Error(QStringLiteral("Unknown dataset %1").arg(name));
    return *it->second;
}

QString DataModule1::tiersSelectSql(const QString& where) {
    return QStringLiteral("SELECT T.NUM_CLIENT_AUTO, T.NUM_CLIENT, T.NOM_PRENOM, T.TELEPHONE, T.SOLDE_MAX, "
                          "T.SOLDE_ACTUEL, T.OBSERVATION, T.DATE_LIMITE_REGLEMENT, T.CHOIX_DATE_LIMITE, "
                          "T.TYPE_TIERS, T.VALIDER_TIERS, T.TELEPHONE2, T.FAX, T.CLE_FAMILLE_TIERS, "
                          "(SELECT F.NOM_FAMILLE_TIERS FROM FAMILLE_TIERS F "
                          "WHERE F.CLE_FAMILLE_TIERS = T.CLE_FAMILLE_TIERS) AS NOM_FAMILLE_TIERS "
                          "FROM TIERS T ") +
           (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where + ' ') +
           QStringLiteral("ORDER BY T.NUM_CLIENT_AUTO");
}

QString DataModule1::tiersByNameSql() {
    // The cast keeps a pattern longer than the column (the two "%" added) from being refused.
    return tiersSelectSql(QStringLiteral("T.NOM_PRENOM LIKE CAST(? AS VARCHAR(250))"));
}

QString DataModule1::tiersNamePattern(const QString& text) {
    return QStringLiteral("%") + text + QStringLiteral("%");
}

void DataModule1::DataModuleCreate(const QString& workingFolder) {
    for (auto& [name, ds] : datasets_)
        ds->close();
    emit detaching();
    housekeeper_.reset();
    connection_.close();
    fb::ConnectionSettings settings;
    settings.user = settings_.databaseUser.isEmpty() ? QStringLiteral("SYSDBA") : settings_.databaseUser;
    settings.password = settings_.databasePassword;
    // Any other user than the administrator works with the workstation role's rights.
    if (settings.user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) != 0)
        settings.role = kWorkstationRole;
    const ConnectionMode mode = connectionModeOf(workingFolder);
    if (mode.clientLibraryMode) {
        settings.clientLibrary = mode.clientLibrary;
        settings.database = readDatabaseName(workingFolder);
    } else {
        settings.database = mode.localDatabase;
    }
    openDatabase(settings);
}

void DataModule1::closeDatabase() {
    emit detaching();
    housekeeper_.reset();
    attachmentHasLedgerUser_ = false;
    connection_.close();
}

void DataModule1::openDatabase(const fb::ConnectionSettings& given) {
    fb::ConnectionSettings settings = given;
    const QFileInfo localFile(settings.database);
    if (settings.pageBuffers == 0 && settings.clientLibrary.isEmpty() && localFile.exists())
        settings.pageBuffers = kLocalPageBuffers;
    emit detaching();
    housekeeper_.reset();
    attachmentHasLedgerUser_ = false;
    connection_.open(settings);
    housekeeper_ = std::make_unique<KeptSumsHousekeeper>(settings);
    giveLedgerUserToTheAttachment();
    OPTION_KORVAL().open();
}

void DataModule1::setLedgerUser(const QString& user) {
    if (user == ledgerUser_ && attachmentHasLedgerUser_)
        return;
    ledgerUser_ = user;
    attachmentHasLedgerUser_ = false;
    giveLedgerUserToTheAttachment();
}

void DataModule1::giveLedgerUserToTheAttachment() {
    if (ledgerUser_.isEmpty() || !connection_.isOpen())
        return;
    connection_.query(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'LEDGER_USER', ?) FROM RDB$DATABASE"),
                      {ledgerUser_});
    attachmentHasLedgerUser_ = true;
}

void DataModule1::reconnect() {
    const fb::ConnectionSettings settings = connection_.settings();
    attachmentHasLedgerUser_ = false;
    connection_.open(settings);
    giveLedgerUserToTheAttachment();
    for (auto& [name, ds] : datasets_)
        if (ds->isOpen())
            ds->refresh();
    emit reconnected();
}

void DataModule1::openMainDatasets() {
    // At shop scale the tiers list is 100,000 rows, half a second to read: the window shows its first
    // rows at once. Any reader but its grid that asks for the list reads the rest first.
    Dataset& tiers = TIERS_SEL();
    if (!tiers.isOpen())
        tiers.refreshInSteps(kFirstTiersRows, QStringLiteral("NUM_CLIENT_AUTO"));
    for (const char* name :
         {"CREDIT_SEL", "FAMILLE_TIERS", "ENTETE_ENTREPRISE_SEL", "ACTION_UTILISATEUR_SEL"})
        dataset(QString::fromLatin1(name)).open();
}

int DataModule1::parameterCount(const QString& procedure) {
    auto it = procedures().find(procedure);
    return it == procedures().end() ? -1 : it->second;
}

void DataModule1::callProcedure(const QString& procedure, const QVariantList& params) {
    const int count = parameterCount(procedure);
    if (count < 0)
        throw fb::Error(QStringLiteral("Unknown procedure %1").arg(procedure));
    if (params.size() != count)
        throw fb::Error(QStringLiteral("%1 takes %2 parameters, %3 were given")
                            .arg(procedure)
                            .arg(count)
                            .arg(params.size()));
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    // The engine takes no empty parentheses after a procedure without parameters.
    connection_.execute(marks.isEmpty() ? QStringLiteral("EXECUTE PROCEDURE %1").arg(procedure)
                                        : QStringLiteral("EXECUTE PROCEDURE %1(%2)").arg(procedure, marks.join(',')),
                        params);
}
