/*
 * Runs the engine's backup and restore through its service manager and waits for each to end.
 * backupDatabase and restoreDatabase only describe their action; runService does the rest in a
 * fixed order: attach to the service manager, start the action, read its output until it ends,
 * release what was opened. The database string also decides, through serviceName, which service
 * manager is attached. An engine failure while attaching, starting or reading leaves runService as
 * fb::Error, after the clean-up.
 */
#include "platform/firebird/fb_services.h"

#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_library.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace fb {

using namespace Firebird;

namespace {

QString statusText(IUtil* util, IStatus* status) {
    char buffer[2048];
    util->formatStatus(buffer, sizeof buffer, status);
    return QString::fromUtf8(buffer).trimmed();
}

// "host:service_mgr" for a database on a server ("host:/path", "host/port:/path"), the local
// service manager otherwise.
QString serviceName(const QString& database) {
    // The first colon decides: in "srv/3051:/data/a.fdb" it is at 8, which gives
    // "srv/3051:service_mgr"; "C:\a.fdb" has it at 1 and a plain path gives -1, so both use the
    // local manager.
    const int colon = database.indexOf(':');
    // "C:\..." is a local Windows path, not a host.
    if (colon > 1)
        return database.left(colon) + QStringLiteral(":service_mgr");
    return QStringLiteral("service_mgr");
}

QString pathOnServer(const QString& database) {
    // Must split at the same colon as serviceName, so that the path fits the manager it is sent
    // to: "srv:/data/a.fdb" gives "/data/a.fdb".
    const int colon = database.indexOf(':');
    return colon > 1 ? database.mid(colon + 1) : database;
}

// Runs one service action to its end: the engine reports a failure when its output is read.
void runService(const ConnectionSettings& settings,
                const std::function<void(IXpbBuilder*, ThrowStatusWrapper&)>& describeAction) {
    ensureWritableLockFolder();
    IMaster* master = Library::load(settings.clientLibrary).master();
    IUtil* util = master->getUtilInterface();
    ThrowStatusWrapper status(master->getStatus());
    IXpbBuilder* attachSpb = nullptr;
    IXpbBuilder* startSpb = nullptr;
    IService* service = nullptr;
    // Runs after success and after failure, so each pointer is tested: a failure may come before
    // it was set. The detach gets a CheckStatusWrapper, which records an error instead of
    // throwing, so cleaning up cannot replace the first failure.
    auto cleanUp = [&] {
        if (attachSpb)
            attachSpb->dispose();
        if (startSpb)
            startSpb->dispose();
        if (service) {
            CheckStatusWrapper quiet(master->getStatus());
            service->detach(&quiet);
            quiet.dispose();
        }
        status.dispose();
    };
    try {
        attachSpb = util->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        attachSpb->insertString(&status, isc_spb_user_name, settings.user.toUtf8().constData());
        if (!settings.password.isEmpty())
            attachSpb->insertString(&status, isc_spb_password, settings.password.toUtf8().constData());
        IProvider* provider = master->getDispatcher();
        service = provider->attachServiceManager(&status, serviceName(settings.database).toUtf8().constData(),
                                                 attachSpb->getBufferLength(&status),
                                                 attachSpb->getBuffer(&status));
        provider->release();

        startSpb = util->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0);
        describeAction(startSpb, status);
        service->start(&status, startSpb->getBufferLength(&status), startSpb->getBuffer(&status));

        // Without verbose output the engine answers with an empty line when the action has ended.
        const unsigned char request[] = {isc_info_svc_line};
        unsigned char answer[1024];
        for (;;) {
            service->query(&status, 0, nullptr, sizeof request, request, sizeof answer, answer);
            if (answer[0] != isc_info_svc_line)
                break;
            // The line's length follows the tag, low byte first: bytes 5 and 1 mean 5 + 256 = 261.
            // Lines with text are read and dropped; a length of zero ends the loop.
            const unsigned length = unsigned(answer[1]) | (unsigned(answer[2]) << 8);
            if (length == 0)
                break;
        }
    } catch (const FbException& e) {
        const QString text = statusText(util, e.getStatus());
        cleanUp();
        throw Error(text);
    }
    cleanUp();
}

} // namespace

void backupDatabase(const ConnectionSettings& database, const QString& backupFile) {
    runService(database, [&](IXpbBuilder* spb, ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_backup);
        spb->insertString(&st, isc_spb_dbname, pathOnServer(database.database).toUtf8().constData());
        spb->insertString(&st, isc_spb_bkp_file, backupFile.toUtf8().constData());
    });
}

void restoreDatabase(const ConnectionSettings& server, const QString& backupFile,
                     const QString& newDatabase) {
    runService(server, [&](IXpbBuilder* spb, ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_restore);
        spb->insertString(&st, isc_spb_bkp_file, backupFile.toUtf8().constData());
        // Sent as given, unlike the name in backupDatabase: no host prefix is cut off here, so the
        // caller passes the bare path as the server sees it.
        spb->insertString(&st, isc_spb_dbname, newDatabase.toUtf8().constData());
        spb->insertInt(&st, isc_spb_options, isc_spb_res_create);
    });
}

} // namespace fb
