#include "app/new_installation.h"
#include "app/startup.h"
#include "data/working_folder.h"
#include "platform/display_loss_watch.h"
#include "platform/firebird/fb_library.h"
#include "platform/ledger_style.h"
#include "platform/termination_signals.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Before any display is needed: the package's checks run it where there is none.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("credit_ledger %s\n", LEDGER_VERSION);
            return 0;
        }
    QApplication app(argc, argv);
    useLedgerStyle();
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    QApplication::setDesktopFileName(QStringLiteral("credit-ledger"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/credit-ledger.png")));
    // Whatever the program is doing when its display goes away, it ends within seconds.
    const DisplayLossWatch displayLoss;
    // The installed program's launcher passes it in the user's own folder, the only place where a
    // first start makes a new installation: elsewhere a missing database is a fault to be told.
    if (QApplication::arguments().contains(QLatin1String("--offer-installation")) &&
        !new_installation::offer(currentWorkingFolder()))
        return 0;
    // Before the first connection (start-up takes the signals back from the client library once it is
    // loaded). On either signal, the windows close and the connection with them, as on "Quitter".
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received,
                     &TerminationSignals::quitApplication);
    // Windows ends the process as soon as its window session's end is answered: the engine closes the
    // connection then, its transaction rolled back.
    QObject::connect(&terminationSignals, &TerminationSignals::sessionEnding,
                     [] { fb::shutdownConnections(3000); });
    const RunningApplication run = startApplication();
    // However the process ends from here on, the engine ends within bounds, no connection under it.
    fb::shutdownConnectionsAtExit(2000);
    // A database that did not open was said so: there is nothing to log in to.
    const int result = terminationSignals.requested() ? 0 : run.failed ? 1 : QApplication::exec();
    // Ended by a signal: the engine closes the connection now, whatever waits on it (a server that no
    // longer answers, the last detach of the embedded file).
    if (terminationSignals.requested())
        fb::shutdownConnections(3000);
    return result;
}
