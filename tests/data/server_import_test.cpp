#include "data/data_module.h"
#include "ledger/opening_balance.h"
#include "tests/support/server_ledger.h"
#include "tiers/tiers_import.h"
#include "tiers/tiers_import_writer.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// A workstation on the server, as the ledger's user with its role, imports tiers: its role may do
// all of it (the tiers, their balances, the import's own log row), and the rows are logged in the
// name of the user of the ledger and signed by the database user.
TEST(ServerImport, TheWorkstationsRoleImportsTiersAndTheirBalances) {
    const std::unique_ptr<ServerLedger> server = ServerLedger::start();
    if (!server)
        GTEST_SKIP() << "no Firebird server started by the test command";
    DataModule1 dm;
    dm.openDatabase(server->workstation());
    dm.openMainDatasets();
    const QByteArray file("Nom;Type;Solde;Date Solde\r\nOmar;C;150,25;01/12/2026\r\nSonelgaz;F;-40;\r\n");
    const tiers_import::ReadFile read = tiers_import::readFile(file);
    const tiers_import::Preview preview = tiers_import::makePreview(
        read, tiers_import::guessColumns(read.header), tiers_import::readKnownBooks(dm), QDate(2026, 12, 31));
    ASSERT_EQ(preview.goodRows, 2);

    const tiers_import::ImportCounts counts =
        tiers_import::importAll(dm, "CAISSE", preview, openingBalanceEntry);
    EXPECT_EQ(counts.tiers, 2);

    fb::Connection& admin = server->admin();
    EXPECT_EQ(admin.query("SELECT COUNT(*) FROM TIERS").values[0][0].toInt(), 2);
    EXPECT_EQ(admin.query("SELECT COUNT(*) FROM CREDIT WHERE OBSERVATION_CREDIT = 'Solde initial'")
                  .values[0][0]
                  .toInt(),
              2);
    const fb::Rows log =
        admin.query("SELECT ACTION_UTILISATEUR, NOM_CLIENT, NOM_PRENOM_UTILISATEUR, "
                    "TRIM(UTILISATEUR_BASE) FROM ACTION_UTILISATEUR ORDER BY CODE_ACTION_AUTO");
    ASSERT_EQ(log.values.size(), 5u);
    EXPECT_EQ(log.values[4][0].toString(), "Importer des tiers");
    EXPECT_EQ(log.values[4][1].toString(), "2 tiers, 110,25");
    for (const auto& row : log.values) {
        EXPECT_EQ(row[2].toString(), "CAISSE");
        EXPECT_EQ(row[3].toString(), server->user());
    }

    // Rows enough for a full block and one of the last few, each owing its number, in Arabic.
    QString more = QStringLiteral("الاسم;الرصيد\r\n");
    for (int n = 1; n <= 45; ++n)
        more += QStringLiteral("زبون %1;%1\r\n").arg(n);
    const tiers_import::ReadFile moreRead = tiers_import::readFile(more.toUtf8());
    const tiers_import::Preview morePreview =
        tiers_import::makePreview(moreRead, tiers_import::guessColumns(moreRead.header),
                                  tiers_import::readKnownBooks(dm), QDate(2026, 12, 31));
    ASSERT_EQ(morePreview.goodRows, 45);
    EXPECT_EQ(tiers_import::importAll(dm, "CAISSE", morePreview, openingBalanceEntry).credits, 45);
    EXPECT_EQ(
        admin
            .query("SELECT COUNT(*) FROM TIERS T JOIN CREDIT C ON C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO "
                   "WHERE T.NOM_PRENOM = 'زبون ' || CAST(C.SOMME_CREDIT AS INTEGER)")
            .values[0][0]
            .toInt(),
        45);
}

} // namespace
