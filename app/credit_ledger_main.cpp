#include "app/startup.h"
#include "platform/display_loss_watch.h"
#include "platform/firebird/fb_library.h"
#include "platform/ledger_style.h"
#include "platform/termination_signals.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    useLedgerStyle();
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    // Before the first connection (start-up takes the signals back from the client library once it is
    // loaded). On either signal, the windows close and the connection with them, as on "Quitter".
    TerminationSignals terminationSignals;
    // Whatever the program is doing when its display goes away, it ends within seconds.
    const DisplayLossWatch displayLoss;
    QObject::connect(&terminationSignals, &TerminationSignals::received,
                     &TerminationSignals::quitApplication);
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
