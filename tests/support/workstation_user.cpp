/*
 * Makes a temporary Firebird user for an existing database file and keeps the settings to connect
 * with it. The admin connection opened in forFile stays open, because the destructor uses it to
 * drop the user.
 */
#include "tests/support/workstation_user.h"

#include "data/data_module.h"
#include "tests/support/test_database.h"

#include <QRandomGenerator>

std::unique_ptr<WorkstationUser> WorkstationUser::forFile(const QString& databaseFile) {
    const std::optional<TestServer> server = testServer();
    if (!server)
        return nullptr;
    std::unique_ptr<WorkstationUser> made(new WorkstationUser);
    // The server opens this path itself, so it must be valid on the server's side.
    const QString file = server->address + ':' + databaseFile;
    made->admin_.open({file, "SYSDBA", server->password});
    made->settings_.database = file;
    made->settings_.user = QStringLiteral("LEDGER_%1").arg(QRandomGenerator::global()->bounded(1000000));
    made->settings_.password = QStringLiteral("P%1").arg(QRandomGenerator::global()->bounded(100000));
    made->settings_.role = kWorkstationRole;
    // The user has to exist before the role can be granted, so the order of the two statements
    // matters.
    made->admin_.executeScript(QStringLiteral("CREATE USER %1 PASSWORD '%2';\nGRANT %3 TO %1;")
                                   .arg(made->settings_.user, made->settings_.password, kWorkstationRole));
    return made;
}

WorkstationUser::~WorkstationUser() {
    try {
        admin_.executeScript("DROP USER " + settings_.user + ";");
    } catch (...) {
        // A user left behind on the tests' server goes with the server's folder.
    }
}
