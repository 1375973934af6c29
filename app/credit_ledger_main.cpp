#include "app/startup.h"
#include "platform/termination_signals.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    // Before the first connection: the client library leaves these signals to a program that has
    // handlers of its own. On either, the windows close and the connection with them, as on "Quitter".
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received,
                     &TerminationSignals::quitApplication);
    const RunningApplication run = startApplication();
    return terminationSignals.requested() ? 0 : QApplication::exec();
}
