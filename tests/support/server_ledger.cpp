/*
 * Sets up a ledger database on a Firebird server, with a user of its own, and describes how a
 * workstation reaches it. The file is first created by its plain path and then opened as
 * "server:path", so the server must see the same file system. The admin connection stays open for
 * the object's whole life, since the destructor needs it to drop the user.
 */
#include "tests/support/server_ledger.h"

#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {
const QString kClientLibrary = QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
}

std::unique_ptr<ServerLedger> ServerLedger::start() {
    const std::optional<TestServer> server = testServer();
    if (!server)
        return nullptr;
    std::unique_ptr<ServerLedger> ledger(new ServerLedger);
    ledger->folder_ = withTrailingSeparator(ledger->dir_.path());
    QDir().mkpath(ledger->folder_ + "server");
    const QString file = ledger->folder_ + "server/KORVAL.ORL";
    createLedgerDatabase(file, test_passwords::kAdmin);
    ledger->database_ = server->address + ':' + file;
    // Firebird users belong to the server, not to one database, so a random name keeps tests that
    // share the server from clashing.
    ledger->user_ = QStringLiteral("LEDGER_%1").arg(QRandomGenerator::global()->bounded(1000000));
    ledger->password_ = QStringLiteral("Poste%1").arg(QRandomGenerator::global()->bounded(100000));
    ledger->admin_.open({ledger->database_, "SYSDBA", server->password});
    ledger->admin_.executeScript(QStringLiteral("CREATE USER %1 PASSWORD '%2';\nGRANT %3 TO %1;")
                                     .arg(ledger->user_, ledger->password_, kWorkstationRole));
    return ledger;
}

ServerLedger::~ServerLedger() {
    try {
        // An exception must not leave a destructor, so a failed drop is ignored; this also covers
        // a start that threw before the user was made.
        admin_.executeScript("DROP USER " + user_ + ";");
    } catch (...) {
    }
}

fb::ConnectionSettings ServerLedger::workstation() const {
    fb::ConnectionSettings s;
    s.database = database_;
    s.user = user_;
    s.password = password_;
    s.role = kWorkstationRole;
    s.clientLibrary = kClientLibrary;
    return s;
}

// Each name gives a separate folder, so one test can set up several workstations on the same
// database and user.
QString ServerLedger::workstationFolder(const QString& name) const {
    const QString folder = folder_ + name + '/';
    QDir().mkpath(folder);
    QFile::link(kClientLibrary, folder + clientLibraryFileName());
    QFile ch(folder + "Ch.txt");
    // The file holds one line, the "server:path" name of the database.
    if (ch.open(QIODevice::WriteOnly))
        ch.write((database_ + '\n').toUtf8());
    InstallationSettings settings;
    settings.databaseUser = user_;
    settings.databasePassword = password_;
    settings.save(InstallationSettings::fileFor(folder));
    return folder;
}
