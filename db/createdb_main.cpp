// Creates a ledger database, or a whole working folder, from the schema.
//   ledger_createdb FILE                 a database file (ADMIN password from LEDGER_ADMIN_PASSWORD)
//   ledger_createdb --working-folder DIR data/KORVAL.ORL and data/settings.ini under DIR
//                                        (LEDGER_ADMIN_PASSWORD, LEDGER_DELETION_PASSWORD)
//   ledger_createdb --restore ARCHIVE --working-folder DIR
//                                        data/KORVAL.ORL under DIR from an archive; a database there is
//                                        kept aside (LEDGER_DELETION_PASSWORD when DIR has no settings)
//   ledger_createdb --templates DIR      the report templates into DIR/etat (a template the shop
//                                        changed is kept)
#include "data/report_templates.h"
#include "db/database_creator.h"
#include "platform/firebird/fb_error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == QLatin1String("--templates")) {
        try {
            for (const QString& name : report_templates::install(args.at(1)))
                QTextStream(stdout) << "etat/" << name << '\n';
        } catch (const std::exception& e) {
            err << e.what() << '\n';
            return 1;
        }
        return 0;
    }
    if (args.size() == 4 && args.at(0) == QLatin1String("--restore") &&
        args.at(2) == QLatin1String("--working-folder")) {
        try {
            const QString kept = restoreWorkingFolder(args.at(1), args.at(3),
                                                      qEnvironmentVariable("LEDGER_DELETION_PASSWORD"));
            if (!kept.isEmpty())
                QTextStream(stdout) << "The database that was there is kept as " << kept << '\n';
        } catch (const fb::Error& e) {
            err << e.text() << '\n';
            return 1;
        }
        return 0;
    }
    const QString admin = qEnvironmentVariable("LEDGER_ADMIN_PASSWORD");
    if (args.isEmpty() || admin.isEmpty()) {
        err << "usage: LEDGER_ADMIN_PASSWORD=... [LEDGER_DELETION_PASSWORD=...] ledger_createdb "
               "FILE | --working-folder DIR\n"
               "       ledger_createdb --restore ARCHIVE --working-folder DIR\n";
        return 2;
    }
    try {
        if (args.first() == QLatin1String("--working-folder") && args.size() == 2)
            createWorkingFolder(args.at(1), admin, qEnvironmentVariable("LEDGER_DELETION_PASSWORD"));
        else
            createLedgerDatabase(args.first(), admin);
    } catch (const fb::Error& e) {
        err << e.text() << '\n';
        return 1;
    }
    return 0;
}
