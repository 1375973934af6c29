#include "data/installation_settings.h"
#include "db/password_reset.h"
#include "platform/firebird/fb_error.h"
#include "tests/support/server_ledger.h"

#include <gtest/gtest.h>

namespace {

// The deletion password lives in each workstation's settings, so it is reset in a workstation's folder;
// that workstation is connected as the ledger's own user, whose role writes no log row of its own. The
// reset is still logged on the server, in the name given and signed by the database user.
TEST(ServerDeletionPassword, AWorkstationOfTheLedgersUserResetsItAndTheServerLogsIt) {
    const std::unique_ptr<ServerLedger> server = ServerLedger::start();
    if (!server)
        GTEST_SKIP() << "no Firebird server started by the test command";
    const QString folder = server->workstationFolder("caisse");

    password_reset::resetDeletionPassword(folder, "5678", "ledger_createdb (caissier)");

    EXPECT_TRUE(InstallationSettings::load(InstallationSettings::fileFor(folder)).isDeletionPassword("5678"));
    const fb::Rows log = server->admin().query(
        "SELECT ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR, TRIM(UTILISATEUR_BASE), DATE_ACTION "
        "FROM ACTION_UTILISATEUR");
    ASSERT_EQ(log.values.size(), 1u);
    EXPECT_EQ(log.values[0][0].toString(), password_reset::kDeletionPasswordLogText);
    EXPECT_EQ(log.values[0][1].toString(), "ledger_createdb (caissier)");
    EXPECT_EQ(log.values[0][2].toString(), server->user());
    EXPECT_EQ(log.values[0][3].toDate(), QDate::currentDate());

    // A password the deletion prompt would not take changes nothing and logs nothing.
    EXPECT_THROW(password_reset::resetDeletionPassword(folder, "12345", "ledger_createdb (caissier)"),
                 fb::Error);
    EXPECT_TRUE(InstallationSettings::load(InstallationSettings::fileFor(folder)).isDeletionPassword("5678"));
    EXPECT_EQ(server->admin().query("SELECT COUNT(*) FROM ACTION_UTILISATEUR").values[0][0].toInt(), 1);
}

} // namespace
